// Automatic sizing: the container probe, the resize through the extender in inches with its
// 0.01-inch tolerance, and the one repaint the timer makes after a resize. A container of the test's
// own measures exactly, so the tolerance is seen without the rounding of a real form.
#include "KirpHost.h"

#include "quor/host/ControlFactory.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace kirptest;

namespace {

class FakeContainer final : public Dispatch {
  public:
    FakeContainer() : table_(info()) {
        table_.property(
            1, [this] { return Variant(scaleMode); }, [this](const Variant& v) { scaleMode = v.toInt16(); });
        table_.method(2, [this](std::span<Variant>) {
            ++refreshes;
            return Variant();
        });
    }
    static const TypeInfo& info() {
        static const TypeInfo t = [] {
            TypeInfo i;
            i.progId = "Test.Container";
            i.properties = {{1, "ScaleMode", VarType::Int16, "", "", kNoFlags, false}};
            i.methods = {{2, "Refresh", VarType::Empty, {}, "", kNoFlags}};
            return i;
        }();
        return t;
    }
    const TypeInfo& typeInfo() const override { return info(); }
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override {
        return table_.invoke(id, kind, args);
    }
    std::int16_t scaleMode = 1;
    int refreshes = 0;

  private:
    DispatchTable table_;
};

// The extender, measuring in inches exactly (twips in scale mode 1).
class FakeExtender final : public Dispatch {
  public:
    explicit FakeExtender(FakeContainer& container, bool withSize)
        : container_(container), withSize_(withSize), table_(info(withSize)) {
        const auto side = [this](double& inches) {
            return std::pair{[this, &inches] { return Variant(static_cast<float>(inches * unit())); },
                             [this, &inches](const Variant& v) {
                                 inches = v.toDouble() / unit();
                                 ++sizePuts;
                             }};
        };
        auto [gw, pw] = side(width);
        table_.property(1, gw, pw);
        auto [gh, ph] = side(height);
        table_.property(2, gh, ph);
        table_.property(
            3, [this] { return Variant(static_cast<Dispatch*>(&container_)); }, nullptr);
    }
    static const TypeInfo& info(bool withSize) {
        static const TypeInfo full = make(true), partial = make(false);
        return withSize ? full : partial;
    }
    const TypeInfo& typeInfo() const override { return info(withSize_); }
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override {
        return table_.invoke(id, kind, args);
    }
    double width = 2.0, height = 1.0; // inches
    int sizePuts = 0;

  private:
    static TypeInfo make(bool withSize) {
        TypeInfo i;
        i.progId = "Test.Extender";
        if (withSize)
            i.properties = {{1, "Width", VarType::Float, "", "", kNoFlags, false},
                            {2, "Height", VarType::Float, "", "", kNoFlags, false}};
        i.properties.push_back({3, "Container", VarType::Object, "", "", kNoFlags, true});
        return i;
    }
    double unit() const { return container_.scaleMode == 5 ? 1.0 : 1440.0; }
    FakeContainer& container_;
    bool withSize_;
    DispatchTable table_;
};

class FakeSite final : public ControlSite {
  public:
    explicit FakeSite(bool withSize) : extender_(container, withSize) {}
    bool userMode() const override { return true; }
    void propertyChanged(std::string_view name) override { changes.emplace_back(name); }
    bool canPropertyChange(std::string_view) override { return true; }
    void raiseEvent(DispId, std::span<Variant>) override {}
    Dispatch& extender() override { return extender_; }
    MessageBoxService& messageBoxes() override { return boxes; }
    int drawings() const { return static_cast<int>(std::count(changes.begin(), changes.end(), "ErrNum")); }

    FakeContainer container;
    FakeExtender extender_;
    RecordingMessageBoxes boxes;
    std::vector<std::string> changes;
};

struct Placed {
    explicit Placed(bool withSize) : site(withSize) {
        parent.resize(800, 600);
        parent.show();
        control = createControl("KIRP32.BarCode", site, &parent);
        control->widget()->show();
        QApplication::processEvents();
    }
    QWidget parent;
    FakeSite site;
    std::unique_ptr<Control> control;
};

} // namespace

TEST(BarCodeSizing, AutoSizeFollowsTheDrawnSizeOutsideTheToleranceAndRepaintsOnceAfterTheTimer) {
    Placed p(true);
    Control& c = *p.control;
    c.call(kRefreshNow);
    const double w = c.get(kDrawnWidth).toDouble() / 1000.0, h = c.get(kDrawnHeight).toDouble() / 1000.0;
    ASSERT_GT(w, 0.5);
    QTimer* timer = c.widget()->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    struct Case {
        double width;
        bool resized;
    };
    for (const Case k :
         {Case{w + 0.005, false}, Case{w - 0.0099, false}, Case{w + 0.02, true}, Case{w - 0.3, true}}) {
        SCOPED_TRACE(k.width - w);
        p.site.extender_.width = k.width;
        p.site.extender_.height = h;
        p.site.extender_.sizePuts = 0;
        p.site.container.refreshes = 0;
        c.put(kAutoSize, Variant(true));
        EXPECT_EQ(c.get(kAutoSize), Variant(true));
        EXPECT_EQ(p.site.container.scaleMode, 1); // put back after the resize
        EXPECT_EQ(p.site.extender_.sizePuts, k.resized ? 1 : 0);
        EXPECT_NEAR(p.site.extender_.width, k.resized ? w : k.width, 1e-6);
        EXPECT_EQ(timer->isActive(), k.resized);
        if (k.resized) {
            EXPECT_EQ(p.site.container.refreshes, 1);
            EXPECT_EQ(timer->interval(), 10);
            p.site.changes.clear();
            QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 1000);
            EXPECT_GE(p.site.drawings(), 1); // the repaint in the new size
            // ... after which nothing moves: the size is within the tolerance now.
            const int drawn = p.site.drawings();
            QTest::qWait(60);
            EXPECT_FALSE(timer->isActive());
            EXPECT_EQ(p.site.drawings(), drawn);
        }
        c.put(kAutoSize, Variant(false));
    }
}

TEST(BarCodeSizing, AContainerThatFailsTheProbeNeverGetsAutoSize) {
    Placed p(false);
    Control& c = *p.control;
    c.put(kAutoSize, Variant(true));
    EXPECT_EQ(c.get(kAutoSize), Variant(false));
    EXPECT_EQ(c.get(kErrNum), Variant(std::int16_t{0}));
    // Nor from a saved form that had it on.
    Placed loaded(false);
    PropertyBag bag;
    bag.write("AutoSize", Variant(true));
    loaded.control->readProperties(bag);
    EXPECT_EQ(loaded.control->get(kAutoSize), Variant(false));
    EXPECT_EQ(loaded.control->get(kErrNum), Variant(std::int16_t{0}));
}

TEST(BarCodeSizing, OnAFormTheControlTakesTheSymbolsSizeAndTheFormLearnsInches) {
    KirpHost host;
    Control& c = host.control();
    c.put(kAutoSize, Variant(true));
    ASSERT_EQ(c.get(kAutoSize), Variant(true));
    QWidget* widget = host.widget();
    const double dpi = widget->logicalDpiX();
    EXPECT_NEAR(widget->width(), c.get(kDrawnWidth).toDouble() * dpi / 1000.0, 1.0);
    EXPECT_NEAR(widget->height(), c.get(kDrawnHeight).toDouble() * dpi / 1000.0, 1.0);
    EXPECT_EQ(host.form.scaleMode(), 1);
}
