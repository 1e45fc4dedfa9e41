// The control's Qt properties and signals against its property table and dispatch interface.
#include "TestHost.h"

#include "quor/host/QtBridge.h"
#include "quor/nemu/ZuvEzev.h"
#include "quor/testing/QtPropertyChecks.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace test;

namespace {

// The Qt properties follow the property table: names, writability, change signals, what a designer
// shows and stores, enumerations key for key, values.
TEST(ZuvEzevQt, EveryTablePropertyIsAQtPropertyWithItsChangeSignal) {
    TestHost host;
    auto& control = dynamic_cast<quor::nemu::ZuvEzev&>(host.control());
    quor::testing::expectQtPropertiesFollowTable(control, control.properties());
}

// The same value put through dispatch on one control and through setProperty on another leaves
// both controls in the same state: the same values, errors, notifications and message boxes.
TEST(ZuvEzevQt, SetPropertyBehavesAsTheDispatchPut) {
    struct Case {
        const char* property;
        Variant value;
    };
    const std::vector<Case> cases = {
        {"Value", Variant("4711")},      {"Value", Variant("ABC")},
        {"Symbology", Variant(11)},      {"Symbology", Variant(13)},
        {"Symbology", Variant("5")},     {"Resolution", Variant(2)},
        {"Size", Variant(24)},           {"Size", Variant(70000)},
        {"Caption", Variant(0)},         {"CheckDigit", Variant(true)},
        {"AutoSize", Variant(false)},    {"ForeColor", Variant(0xFF)},
        {"BackColor", Variant(0xFFFF)},  {"ErrDesc", Variant("text")},
        {"ErrNum", Variant(5)},          {"AllowRefresh", Variant(false)},
        {"Symbology", Variant("seven")},
    };
    for (const bool runTime : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.property) + (runTime ? " at run time" : " at design time"));
            TestHost viaDispatch(runTime), viaQt(runTime);
            viaDispatch.clear();
            viaQt.clear();
            const DispId id = viaDispatch.control().idOfName(c.property);
            const int dispatchError = errorOf([&] { viaDispatch.put(id, c.value); });
            viaQt.widget()->setProperty(c.property, toQVariant(c.value));
            for (const PropertyInfo& info : viaDispatch.control().typeInfo().properties)
                EXPECT_EQ(viaQt.get(info.id), viaDispatch.get(info.id)) << info.name;
            EXPECT_EQ(viaQt.changes, viaDispatch.changes);
            EXPECT_EQ(viaQt.boxes.shown, viaDispatch.boxes.shown);
            EXPECT_EQ(viaQt.events.size(), viaDispatch.events.size());
            EXPECT_EQ(viaQt.caption(), viaDispatch.caption());
            (void)dispatchError; // a refused conversion leaves both controls as they were
        }
    }
}

TEST(ZuvEzevQt, ChangeAndEventSignalsCarryTheEventArguments) {
    TestHost host;
    QObject* control = host.widget();
    QSignalSpy symbologyChanged(control, SIGNAL(symbologyChanged()));
    QSignalSpy errNumChanged(control, SIGNAL(errNumChanged()));
    QSignalSpy errorOccurred(control, SIGNAL(errorOccurred(int, QString)));
    control->setProperty("Symbology", 13); // not a symbology the library knows
    EXPECT_EQ(symbologyChanged.count(), 1);
    EXPECT_EQ(errNumChanged.count(), 1);
    ASSERT_EQ(errorOccurred.count(), 1);
    EXPECT_EQ(errorOccurred[0][0].toInt(), 32511);
    EXPECT_EQ(errorOccurred[0][1].toString().toStdString(), host.errDesc());
    EXPECT_FALSE(errorOccurred[0][1].toString().isEmpty());

    QSignalSpy valueChanged(control, SIGNAL(valueChanged()));
    host.put(kValue, Variant("99")); // a dispatch put notifies Qt's listeners too
    EXPECT_EQ(valueChanged.count(), 1);

    host.clear();
    QSignalSpy clicked(control, SIGNAL(clicked()));
    QSignalSpy pressed(control, SIGNAL(mousePressed(int, int, float, float)));
    QTest::mouseClick(host.widget(), Qt::LeftButton, Qt::ShiftModifier, QPoint(3, 2));
    EXPECT_EQ(clicked.count(), 1);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toInt(), 1); // left button
    EXPECT_EQ(pressed[0][1].toInt(), 1); // Shift
    ASSERT_EQ(host.count(kMouseDown), 1);
    EXPECT_EQ(Variant(pressed[0][2].toFloat()), host.events[0].args[2]);
}

} // namespace
