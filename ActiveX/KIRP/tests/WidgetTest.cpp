// Both controls as ordinary Qt widgets, made in code as a form compiled by uic makes them: in a
// plain layout, set up through their Qt setters, with their own site (no host form around them).
#include "KirpHost.h"

#include "quor/kirp/BarCode.h"
#include "quor/nemu/ZuvEzev.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace kirptest;
using quor::kirp::BarCode;
using quor::nemu::ZuvEzev;

namespace {

TEST(ControlsAsWidgets, MadeInCodeInAPlainLayoutTheyDrawWhatTheirSettersSay) {
    auto window = std::make_unique<QWidget>();
    window->setObjectName("MainWindow");
    auto* layout = new QVBoxLayout(window.get());
    auto* drawn = new BarCode(window.get());
    auto* font = new ZuvEzev(window.get());
    drawn->setObjectName("shipping");
    layout->addWidget(drawn);
    layout->addWidget(font);

    QSignalSpy valueChanged(drawn, &BarCode::valueChanged);
    drawn->setSymbology(BarCode::symCode128);
    drawn->setValue(QStringLiteral("WIDGET-128"));
    drawn->setAutoSize(true);
    font->setSymbology(ZuvEzev::symCode39);
    font->setValue(QStringLiteral("FONT39"));
    font->setResolution(ZuvEzev::resLow); // the widest bars of the face, a few pixels on this screen
    font->setSize(72);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The layout settles once the symbols are drawn and the controls' size hints are known.
    const auto settled = [&] {
        return drawn->width() >= drawn->sizeHint().width() && drawn->height() >= drawn->sizeHint().height() &&
               font->width() >= font->sizeHint().width() && font->height() >= font->sizeHint().height();
    };
    EXPECT_TRUE(QTest::qWaitFor(settled, 5000));
    QTest::qWait(20);

    EXPECT_EQ(valueChanged.count(), 1);
    EXPECT_EQ(drawn->errNum(), 0) << drawn->errDesc();
    EXPECT_EQ(font->errNum(), 0) << font->errDesc();
    EXPECT_EQ(decode(shownSymbol(*drawn), ZXing::BarcodeFormat::Code128), "WIDGET-128");
    // The label in the window, with the layout's margin as the quiet zone.
    const QImage label = window->grab(font->geometry().adjusted(-8, -8, 8, 8)).toImage();
    EXPECT_EQ(decode(label, ZXing::BarcodeFormat::Code39), "FONT39");

    // The site around a control on its own: its name, its Qt parent as container, in twips.
    Dispatch& extender = drawn->ownSite()->extender();
    EXPECT_EQ(extender.get("Name").toString(), "shipping");
    Dispatch* container = extender.get("Container").toObject();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->get("Name").toString(), "MainWindow");
    EXPECT_EQ(container->get("ScaleMode").toInt32(), 1);
    EXPECT_NEAR(extender.get("Width").toDouble(), drawn->width() * 1440.0 / drawn->logicalDpiX(), 1.0);

    // The Qt parent frees the controls, once.
    QPointer<BarCode> watch(drawn);
    window.reset();
    EXPECT_TRUE(watch.isNull());
}

// A control put in design mode by its designer reports a refused edit in a message box (the
// design-time road); at run time the same put only records the error.
TEST(ControlsAsWidgets, DesignModeComesFromTheOwnSite) {
    RecordingMessageBoxes boxes;
    BarCode control;
    control.ownSite()->setMessageBoxes(&boxes);
    EXPECT_TRUE(control.ownSite()->userMode());
    control.setErrNum(5);
    EXPECT_TRUE(boxes.shown.empty());

    control.ownSite()->setUserMode(false);
    EXPECT_FALSE(control.designBorder()->isHidden());
    control.setErrNum(5);
    ASSERT_EQ(boxes.shown.size(), 1U);
    EXPECT_EQ(boxes.shown[0].text, "Error, the 'ErrNum' property is read-only");

    control.ownSite()->setUserMode(true);
    EXPECT_TRUE(control.designBorder()->isHidden());
}

// The caption font as a Qt property: a QFont in, the control's own font object changed.
TEST(ControlsAsWidgets, CaptionFontIsAQFontProperty) {
    BarCode control;
    QFont wanted(QStringLiteral("DejaVu Sans"));
    wanted.setPointSizeF(14);
    wanted.setBold(true);
    QSignalSpy fontChanged(&control, &BarCode::captionFontChanged);
    ASSERT_TRUE(control.setProperty("CaptionFont", wanted));
    const QFont got = control.property("CaptionFont").value<QFont>();
    EXPECT_EQ(got.family(), wanted.family());
    EXPECT_DOUBLE_EQ(got.pointSizeF(), 14);
    EXPECT_TRUE(got.bold());
    EXPECT_FALSE(got.italic());
    EXPECT_GE(fontChanged.count(), 1);
    Dispatch* font = control.get(control.idOfName("CaptionFont")).toObject();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->get("Name").toString(), "DejaVu Sans");
    EXPECT_TRUE(font->get("Bold").toBool());
}

} // namespace
