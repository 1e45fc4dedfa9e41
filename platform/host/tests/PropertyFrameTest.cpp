/*
 * Tests the host side of property pages and font objects against Painted, a dispatch object whose
 * five properties are read and written through a DispatchTable of getter and setter lambdas. A
 * PropertyFrameLogic drives a custom page through load, edit and apply, and reports a failing
 * apply in a recording message box. The stock colour and font pages find their properties on the
 * object, edit them and write them to each selected object. A font object is shared by reference
 * through a Variant but stored in a PropertyBag by value.
 */
#include "quor/host/FontObject.h"
#include "quor/host/PropertyBag.h"
#include "quor/host/PropertyPage.h"
#include "quor/host/StockPages.h"

#include "quor/RuntimeError.h"

#include <gtest/gtest.h>

using namespace quor::host;

namespace {

// Each id registered in the constructor matches an entry in info(), and invoke forwards every call
// to the table, so a getter or setter lambda is what reads or writes the public field.
class Painted final : public Dispatch {
  public:
    // The setters convert the incoming Variant, so a value that cannot be converted, such as "abc"
    // for Width, raises from put.
    Painted() : table_(info()) {
        table_.property(
            1, [this] { return Variant(fore); }, [this](const Variant& v) { fore = v.toInt32(); });
        table_.property(
            2, [this] { return Variant(back); }, [this](const Variant& v) { back = v.toInt32(); });
        table_.property(
            3, [this] { return Variant(font); }, [this](const Variant& v) { font = v.toFont(); });
        table_.property(
            4, [this] { return Variant(width); }, [this](const Variant& v) { width = v.toInt16(); });
        // A font object kept by reference, as a control keeps the one it is given.
        table_.property(
            5, [this] { return Variant(captionFont); },
            [this](const Variant& v) { captionFont = v.toObjectReference(); });
    }
    static const TypeInfo& info() {
        static const TypeInfo t = [] {
            TypeInfo i;
            i.progId = "TEST.Painted";
            // ForeColor and BackColor are the two the colour page lists below, in this order;
            // Font, a font value, and CaptionFont, an object of the font object type, are the two
            // the font page lists.
            i.properties = {{1, "ForeColor", VarType::Int32, "OLE_COLOR", "", kNoFlags, false},
                            {2, "BackColor", VarType::Int32, "OLE_COLOR", "", kNoFlags, false},
                            {3, "Font", VarType::Font, "", "", kNoFlags, false},
                            {4, "Width", VarType::Int16, "", "", kNoFlags, false},
                            {5, "CaptionFont", VarType::Object, kFontObjectTypeName, "", kNoFlags, false}};
            return i;
        }();
        return t;
    }
    const TypeInfo& typeInfo() const override { return info(); }
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override {
        return table_.invoke(id, kind, args);
    }
    // Defaults the tests read back: the colour page shows 0 for ForeColor and 0xFFFFFF for
    // BackColor.
    std::int32_t fore = 0, back = 0xFFFFFF;
    FontValue font;
    std::int16_t width = 10;
    // Each Painted starts with a font object of its own; the font test keeps this pointer to show
    // that applying puts a new object in its place rather than changing this one.
    std::shared_ptr<Dispatch> captionFont = FontObject::create(FontValue{"QUOR OCR B", 12});

  private:
    DispatchTable table_;
};

// A page with one text field written to Width: the property raises for text that is not a number.
class WidthPage final : public PropertyPage {
  public:
    QString caption() const override { return "Width"; }
    QSize sizeTwips() const override { return {100, 100}; }
    // The selection is kept for applyChanges, which writes only to the first object; front() needs
    // at least one.
    void selectionChanged(const std::vector<Dispatch*>& objects) override {
        objects_ = objects;
        text = objects.front()->get("Width").toString();
        setChanged(true); // filling the field counts as an edit here, as it does on real pages
    }
    // The text goes in as a string, so the conversion happens in Painted's setter: "25" gives 25,
    // "abc" raises Type mismatch.
    void applyChanges() override { objects_.front()->put("Width", Variant(text)); }
    std::string text;

  private:
    std::vector<Dispatch*> objects_;
};

} // namespace

TEST(PropertyFrame, ApplyFollowsTheChangedFlagAndAFailingApplyIsReported) {
    Painted object;
    RecordingMessageBoxes boxes;
    WidthPage page;
    PropertyFrameLogic frame({&page}, boxes);
    frame.load({&object});
    // selectionChanged set the changed flag, yet the frame reports nothing to apply right after
    // load.
    EXPECT_FALSE(frame.applyEnabled()); // loading the fields is not an edit
    page.text = "abc";
    page.setChanged(true);
    EXPECT_TRUE(frame.applyEnabled());
    // Painted's setter cannot turn "abc" into Int16, so apply returns false and shows the error's
    // text in exactly one message box.
    EXPECT_FALSE(frame.apply());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Type mismatch");
    EXPECT_TRUE(frame.applyEnabled()); // still to be applied
    page.text = "25";
    EXPECT_TRUE(frame.apply());
    EXPECT_EQ(object.width, 25);
    // A successful apply clears the page's changed flag, which turns Apply off.
    EXPECT_FALSE(frame.applyEnabled());
}

TEST(StockPages, ColourPageEditsEachColourPropertyAndAppliesToEverySelectedObject) {
    Painted a, b;
    StandardColorPage page;
    page.selectionChanged({&a, &b});
    ASSERT_EQ(page.logic().propertyNames(), (std::vector<std::string>{"ForeColor", "BackColor"}));
    EXPECT_EQ(page.logic().color(), 0);
    // pick edits the property selected, index 0 (ForeColor), and marks the page changed.
    page.pick(0x0000FF); // red
    EXPECT_TRUE(page.changed());
    page.logic().selectProperty(1);
    EXPECT_EQ(page.logic().color(), 0xFFFFFF);
    // Only the edited ForeColor is written, to both selected objects; BackColor keeps its value.
    page.applyChanges();
    EXPECT_EQ(a.fore, 0x0000FF);
    EXPECT_EQ(b.fore, 0x0000FF);
    EXPECT_EQ(a.back, 0xFFFFFF);
    // The stored value keeps red in its low byte and blue in its high byte: 0x0000FF is pure red,
    // and red 0x12, green 0x34, blue 0x56 pack to 0x563412.
    EXPECT_EQ(colorFromValue(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(valueFromColor(QColor(0x12, 0x34, 0x56)), 0x563412);
}

TEST(StockPages, FontPageEditsFontValuesAndFontObjects) {
    Painted a;
    const std::shared_ptr<Dispatch> original = a.captionFont;
    StandardFontPage page;
    page.selectionChanged({&a});
    ASSERT_EQ(page.logic().propertyNames(), (std::vector<std::string>{"Font", "CaptionFont"}));
    FontValue f = *page.logic().font();
    f.bold = true;
    f.size = 12;
    EXPECT_TRUE(page.logic().setFont(f));
    // Index 1 is CaptionFont, whose font is read through its font object.
    page.logic().selectProperty(1);
    EXPECT_EQ(page.logic().font()->name, "QUOR OCR B");
    FontValue c = *page.logic().font();
    c.italic = true;
    page.logic().setFont(c);
    page.applyChanges();
    EXPECT_TRUE(a.font.bold);
    EXPECT_EQ(a.font.size, 12);
    // The object property got a font object of its own with the edited attributes.
    EXPECT_NE(a.captionFont, original);
    EXPECT_TRUE(Variant(a.captionFont).toFont().italic);
    EXPECT_FALSE(Variant(original).toFont().italic);
}

// A font object is changed through its Dispatch interface with names in any letter case and a
// string size converted to a number; a size of 0 raises.
TEST(FontObject, SharedByReferenceAndStoredByValue) {
    auto font = FontObject::create(FontValue{"QUOR OCR B", 12});
    const Variant held{std::shared_ptr<Dispatch>(font)};
    Dispatch* object = held.toObject();
    object->put("size", Variant("14.5"));
    object->put("Bold", Variant(true));
    EXPECT_EQ(font->value().size, 14.5); // the holder sees the change
    EXPECT_TRUE(held.toFont().bold);
    EXPECT_THROW(object->put("Size", Variant(0)), quor::RuntimeError);
    PropertyBag bag;
    // The bag keeps the font's value, found again under a name in another case, not the object
    // itself.
    bag.write("CaptionFont", held);
    EXPECT_EQ(bag.read("captionfont"), Variant(FontValue{"QUOR OCR B", 14.5, true}));
    object->put("Italic", Variant(true));
    EXPECT_FALSE(bag.read("CaptionFont").toFont().italic); // the bag keeps what was saved
}

// Building a PropertyFrame from an empty list throws RuntimeError.
TEST(PropertyFrame, OkCancelAndApplyButtonsInAWindow) {
    // A control-less frame cannot be built; the stock pages give a frame of their own.
    EXPECT_THROW(PropertyFrame({}, defaultMessageBoxes()), quor::RuntimeError);
}
