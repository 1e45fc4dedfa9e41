// A host for tests: a form that records every event, change notification and message box of its
// controls, at run time or at design time, shown on Qt's offscreen platform.
#pragma once

#include "quor/host/Form.h"

#include "quor/RuntimeError.h"

#include <QApplication>
#include <QVariant>

#include <functional>
#include <string>
#include <vector>

namespace test {

using namespace quor::host;

// Dispatch ids the control's interface is expected to report for its properties and methods;
// TypeInformationListsTheInterface checks two of them against idOfName.
inline constexpr DispId kValue = 0x6803000B, kSymbology = 0x6803000A, kResolution = 0x68030009,
                        kSize = 0x68030008, kCaption = 0x68030007, kCheckDigit = 0x68030006,
                        kAutoSize = 0x68030005, kForeColor = 0x68030004, kBackColor = 0x68030003,
                        kErrDesc = 0x68030002, kErrNum = 0x68030001, kAllowRefresh = 0x68030000,
                        kGetFontFaceName = 0x60030021, kGetTranslatedString = 0x60030022,
                        kRefreshNow = 0x60030023, kShowAboutBox = 0x60030024;
// Event ids, as RecordedEvent::id carries them.
inline constexpr DispId kChange = 1, kClick = 2, kDblClick = 3, kMouseDown = 4, kMouseMove = 5, kMouseUp = 6,
                        kErrorEvent = 7;

struct RecordedEvent {
    DispId id;
    std::vector<Variant> args;
};

class TestHost {
  public:
    // runTime sets user mode, where errors go to events and ErrNum; false is design time, with
    // message boxes. placeControl false leaves the form empty for tests that load or add their own
    // controls.
    explicit TestHost(bool runTime = true, bool placeControl = true) : form("frmTest") {
        form.setMessageBoxes(&boxes);
        form.setUserMode(runTime);
        // The hooks are installed on each site as it is created, so controls added later or made
        // by loading a form are recorded too.
        form.onSiteCreated = [this](Site& site) {
            site.onEvent = [this](DispId id, std::span<Variant> args) {
                // The arguments are copied before being overwritten, so the recorded values are
                // the control's own.
                events.push_back({id, std::vector<Variant>(args.begin(), args.end())});
                // A handler may change its by-reference arguments; the control must not care.
                for (auto& arg : args)
                    arg = Variant("changed by the handler");
            };
            site.onPropertyChanged = [this](std::string_view name) { changes.emplace_back(name); };
            // Returning false refuses the edit; only Value is refused, and only while vetoValue is
            // set.
            site.onRequestEdit = [this](std::string_view name) { return !(vetoValue && name == "Value"); };
        };
        form.widget()->resize(800, 600);
        // The form is shown and events are processed so that widgets have real geometry before
        // tests measure them.
        form.widget()->show();
        if (placeControl) form.addControl("NEMU32.ZuvEzev", "ZuvEzev1");
        QApplication::processEvents();
    }

    Control& control(const char* name = "ZuvEzev1") { return form.site(name)->control(); }
    QWidget* widget(const char* name = "ZuvEzev1") { return control(name).widget(); }
    QWidget* label(const char* name = "ZuvEzev1") { return widget(name)->findChild<QWidget*>("lblValue"); }
    QString caption(const char* name = "ZuvEzev1") { return label(name)->property("caption").toString(); }

    Variant get(DispId id) { return control().get(id); }
    void put(DispId id, Variant v) { control().put(id, std::move(v)); }
    std::int32_t errNum() { return control().get(kErrNum).toInt32(); }
    std::string errDesc() { return control().get(kErrDesc).toString(); }

    int count(DispId id) const {
        int n = 0;
        for (const auto& e : events)
            n += e.id == id ? 1 : 0;
        return n;
    }
    // vetoValue and the controls' properties are left as they are.
    void clear() {
        events.clear();
        changes.clear();
        boxes.shown.clear();
    }

    Form form;
    RecordingMessageBoxes boxes;
    std::vector<RecordedEvent> events;
    std::vector<std::string> changes;
    bool vetoValue = false;
};

// Returns the RuntimeError number, or 0 when f returns normally; any other exception passes
// through.
inline int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const quor::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace test
