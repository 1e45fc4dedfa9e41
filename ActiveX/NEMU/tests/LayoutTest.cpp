// The control and the form's window in ordinary Qt layouts: size hints and who frees what.
#include "TestHost.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace test;

namespace {

TEST(ZuvEzevLayout, ControlAndFormGiveSizeHintsALayoutHonours) {
    TestHost host;
    QWidget* control = host.widget();
    const QSize hint = control->sizeHint();
    EXPECT_GE(hint.width(), 40);
    EXPECT_GE(hint.height(), 16);
    // The form asks for room for its controls where they stand.
    const QSize formHint = host.form.widget()->sizeHint();
    EXPECT_GE(formHint.width(), control->geometry().right());
    EXPECT_GE(formHint.height(), control->geometry().bottom());

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(control);
    window.show();
    QApplication::processEvents();
    EXPECT_GE(control->width(), hint.width());
    EXPECT_GE(control->height(), std::min(hint.height(), window.height()));
}

// A control moved into a plain layout dies with that layout's widget when it goes first: the form
// forgets the control and frees nothing twice at exit.
TEST(ZuvEzevLayout, AControlFreedByItsQtParentLeavesTheForm) {
    auto host = std::make_unique<TestHost>();
    host->form.addControl("NEMU32.ZuvEzev", "ZuvEzev2");
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(host->widget("ZuvEzev1"));
        window.show();
        QApplication::processEvents();
    } // the window frees the control
    EXPECT_EQ(host->form.site("ZuvEzev1"), nullptr);
    ASSERT_EQ(host->form.sites().size(), 1u);
    Control& remaining = host->form.site("ZuvEzev2")->control();
    remaining.put(kValue, Variant("7"));
    EXPECT_EQ(remaining.get(kValue), Variant("7"));
    host.reset(); // the form frees the control it still owns, once
}

// The form's window adopted by a Qt window that is freed first takes the controls with it.
TEST(ZuvEzevLayout, AFormWindowFreedByItsQtParentTakesItsControls) {
    auto host = std::make_unique<TestHost>();
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(host->form.widget());
        window.show();
        QApplication::processEvents();
    }
    EXPECT_EQ(host->form.widget(), nullptr);
    EXPECT_TRUE(host->form.sites().empty());
    host.reset();
}

} // namespace
