// The control's Qt properties and signals against its property table and dispatch interface.
#include "KirpHost.h"

#include "quor/host/QtBridge.h"
#include "quor/kirp/BarCode.h"
#include "quor/testing/QtPropertyChecks.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kirptest;

namespace {

// The Qt properties follow the property table: names, writability, change signals, what a designer
// shows and stores, enumerations key for key, values.
TEST(BarCodeQt, EveryTablePropertyIsAQtPropertyWithItsChangeSignal) {
    KirpHost host;
    auto& control = dynamic_cast<quor::kirp::BarCode&>(host.control());
    quor::testing::expectQtPropertiesFollowTable(control, control.properties());
}

// The same value put through dispatch on one control and through setProperty on another leaves
// both controls in the same state: the same values, notifications, events and message boxes.
TEST(BarCodeQt, SetPropertyBehavesAsTheDispatchPut) {
    struct Case {
        const char* property;
        Variant value;
    };
    const std::vector<Case> cases = {
        {"Value", Variant("ABC-42")},
        {"Symbology", Variant(11)},
        {"Symbology", Variant(99)},
        {"Symbology", Variant("13")},
        {"Ratio", Variant(2.5f)},
        {"Ratio", Variant(7.0f)},
        {"BarWidth", Variant(0.02)},
        {"BarHeight", Variant(0.8f)},
        {"Rotation", Variant(1)},
        {"Alignment", Variant(2)},
        {"UPC_PercentNominal", Variant(120)},
        {"UPC_PercentNominal", Variant(70000)},
        {"CheckDigit", Variant(true)},
        {"AutoSize", Variant(false)},
        {"CaptionSameAsBC", Variant(false)},
        {"CaptionValue", Variant("shown")},
        {"BarColor", Variant(0xFF)},
        {"PDF417_Rows", Variant(12)},
        {"PDF417_Truncate", Variant(true)},
        {"MaxiCode_Mode", Variant(3)},
        {"MaxiCode_PostalCode", Variant("B1050")},
        {"ErrNum", Variant(5)},
        {"DrawnWidth", Variant(2.0f)},
        {"Ratio", Variant("not a number")},
    };
    for (const bool runTime : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.property) + (runTime ? " at run time" : " at design time"));
            KirpHost viaDispatch(runTime), viaQt(runTime);
            QTest::qWait(30); // both controls settle (their first refresh and resize) before the puts
            viaDispatch.clear();
            viaQt.clear();
            const DispId id = viaDispatch.control().idOfName(c.property);
            errorOf([&] { viaDispatch.put(id, c.value); }); // a refused conversion changes nothing
            viaQt.widget()->setProperty(c.property, toQVariant(c.value));
            for (const PropertyInfo& info : viaDispatch.control().typeInfo().properties) {
                if (info.type == VarType::Object) continue;
                EXPECT_EQ(viaQt.get(info.id), viaDispatch.get(info.id)) << info.name;
            }
            EXPECT_EQ(viaQt.changes, viaDispatch.changes);
            EXPECT_EQ(viaQt.boxes.shown, viaDispatch.boxes.shown);
            EXPECT_EQ(viaQt.events.size(), viaDispatch.events.size());
            EXPECT_EQ(viaQt.widget()->grab().toImage(), viaDispatch.widget()->grab().toImage());
        }
    }
}

TEST(BarCodeQt, PropertiesSetThroughQtChangeWhatTheControlDraws) {
    KirpHost host;
    QObject* control = host.widget();
    QSignalSpy valueChanged(control, SIGNAL(valueChanged()));
    control->setProperty("Symbology", 11); // Code 128
    control->setProperty("Value", QStringLiteral("QT-4711"));
    control->setProperty("AutoSize", true); // the control fits the symbol
    EXPECT_EQ(valueChanged.count(), 1);
    EXPECT_EQ(control->property("ErrNum").toInt(), 0) << host.errDesc();
    EXPECT_EQ(decode(shownSymbol(host.control()), ZXing::BarcodeFormat::Code128), "QT-4711");
    // A layout gets the drawn symbol's size as the control's size hint.
    const QSize hint = host.widget()->sizeHint();
    EXPECT_NEAR(hint.width(), host.widget()->width(), 2);
    EXPECT_NEAR(hint.height(), host.widget()->height(), 2);
}

TEST(BarCodeQt, EventSignalsCarryTheEventArguments) {
    KirpHost host;
    QObject* control = host.widget();
    QSignalSpy clicked(control, SIGNAL(clicked()));
    QSignalSpy pressed(control, SIGNAL(mousePressed(int, int, float, float)));
    QSignalSpy keyPressed(control, SIGNAL(keyPressed(int, int)));
    QSignalSpy typed(control, SIGNAL(characterTyped(int)));
    host.clear();
    QTest::mouseClick(host.widget(), Qt::LeftButton, Qt::ControlModifier, QPoint(4, 3));
    EXPECT_EQ(clicked.count(), 1);
    ASSERT_EQ(pressed.count(), 1);
    ASSERT_EQ(host.count(kMouseDown), 1);
    EXPECT_EQ(pressed[0][0].toInt(), host.events[0].args[0].toInt32());
    EXPECT_EQ(pressed[0][1].toInt(), 2); // Ctrl
    EXPECT_EQ(Variant(pressed[0][2].toFloat()), host.events[0].args[2]);
    host.clear();
    QTest::keyClick(host.widget(), Qt::Key_A);
    ASSERT_EQ(keyPressed.count(), 1);
    ASSERT_EQ(host.count(kKeyDown), 1);
    EXPECT_EQ(keyPressed[0][0].toInt(), host.events[0].args[0].toInt32());
    ASSERT_EQ(typed.count(), 1);
    ASSERT_EQ(host.count(kKeyPress), 1);
    EXPECT_EQ(typed[0][0].toInt(), host.events[1].args[0].toInt32());

    // An engine error: the symbology takes digits only.
    QSignalSpy errorOccurred(control, SIGNAL(errorOccurred(int, QString)));
    control->setProperty("Symbology", 6);
    control->setProperty("Value", QStringLiteral("12AB"));
    ASSERT_GE(errorOccurred.count(), 1);
    EXPECT_EQ(errorOccurred.back()[0].toInt(), host.errNum());
    EXPECT_EQ(errorOccurred.back()[1].toString().toStdString(), host.errDesc());
}

} // namespace
