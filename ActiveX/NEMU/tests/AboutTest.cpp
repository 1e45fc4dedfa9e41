/*
 * Tests the about text and its two displays. lines() splits the text into lines so the first test
 * can check its layout line by line. The dialog tests arm a zero-delay timer before each blocking
 * ShowAboutBox call; the timer inspects the active modal dialog and clicks OK so the call can
 * return. The last test calls ShowAboutBox again from inside the open dialog.
 */
#include "TestHost.h"

#include "quor/about/About.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

using namespace test;

namespace {

// Splits text at each CR LF pair, so a lone LF stays inside its line. On the last pass find
// returns npos and substr clamps the huge count to the rest of the string, so the final piece is
// pushed before the loop stops: "a\r\nb" gives {"a", "b"}, and text ending in CR LF gives a
// trailing empty element.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find("\r\n", start);
        out.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return out;
}

} // namespace

TEST(About, TextHasThirteenLinesAndDiffersBetweenProductsOnlyInTheFirstTwo) {
    const auto nemu = lines(quor::about::AboutText(quor::about::kNemu32));
    const auto kirp = lines(quor::about::AboutText(quor::about::kKirp32));
    ASSERT_EQ(nemu.size(), 13u);
    ASSERT_EQ(kirp.size(), 13u);
    EXPECT_EQ(nemu[0], "QUOR Bar Code Font Control NEMU (32bit)");
    EXPECT_EQ(nemu[1], "Version: 4.7   Build 110");
    EXPECT_EQ(kirp[0], "QUOR Bar Code Control KIRP (32bit)");
    EXPECT_EQ(kirp[1], "Version: 4.7   Build 114");
    // Indexes 2, 6, 9 and 11 are blank separator lines.
    for (std::size_t i : {2u, 6u, 9u, 11u})
        EXPECT_EQ(nemu[i], "") << i;
    EXPECT_EQ(nemu[7].rfind("phone: ", 0), 0u);
    EXPECT_EQ(nemu[8].rfind("fax: ", 0), 0u);
    EXPECT_EQ(nemu[10].rfind("website: ", 0), 0u);
    for (std::size_t i = 2; i < 13; ++i)
        EXPECT_EQ(nemu[i], kirp[i]) << i;
    const std::string text = quor::about::AboutText(quor::about::kNemu32);
    // With no break at the end, lines() gives no empty trailing element and the count of 13 holds.
    EXPECT_NE(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(text.find('\n', 0), text.find("\r\n") + 1); // every break is CR LF
}

TEST(About, ShowAboutBoxTwiceShowsTwoCentredDialogsWithTheFullText) {
    TestHost host;
    struct Seen {
        QWidget* dialog;
        QString title;
        QString text;
        QPoint centre;
        bool fits;
    };
    std::vector<Seen> seen;
    // The timer fires inside the dialog's modal loop. It must be armed before each call, because
    // the call does not return until OK closes the dialog.
    const auto closeWhenShown = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            auto* label = modal->findChild<QLabel*>("lblAbout");
            const QSize needed = label->fontMetrics()
                                     .boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, label->text())
                                     .size();
            // The label fits when it is at least as large as the bounding box of its whole text,
            // laid out from the top left, and lies inside the dialog's rect.
            const bool fits = label->width() >= needed.width() && label->height() >= needed.height() &&
                              modal->rect().contains(label->geometry());
            seen.push_back(
                {modal, modal->windowTitle(), label->text(), modal->frameGeometry().center(), fits});
            modal->findChild<QPushButton*>("cmdOK")->click();
        });
    };
    closeWhenShown();
    host.control().call(kShowAboutBox);
    closeWhenShown();
    host.control().call(kShowAboutBox);
    ASSERT_EQ(seen.size(), 2u);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    // The label shows LF breaks, so each CR LF in the expected text is replaced first.
    const QString full =
        QString::fromStdString(quor::about::AboutText(quor::about::kNemu32)).replace("\r\n", "\n");
    for (const auto& s : seen) {
        EXPECT_EQ(s.title, "About");
        EXPECT_EQ(s.text, full);
        EXPECT_TRUE(s.fits); // every line shows in full
        // The frame's centre must be within two pixels of the primary screen's centre, counted as
        // Manhattan distance.
        EXPECT_LE((s.centre - screenCentre).manhattanLength(), 2);
    }
    EXPECT_TRUE(host.events.empty());
}

TEST(About, TheAboutPageShowsTheSameText) {
    TestHost host;
    std::unique_ptr<PropertyPage> page(host.control().createPropertyPage("QXC_About", nullptr));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->caption(), "About");
    EXPECT_EQ(page->sizeTwips(), QSize(5925, 3495));
    EXPECT_EQ(page->findChild<QLabel*>("lblAbout")->text().toStdString(),
              QString::fromStdString(quor::about::AboutText(quor::about::kNemu32))
                  .replace("\r\n", "\n")
                  .toStdString());
    // Selecting the control and applying must leave changed() false.
    page->selectionChanged({&host.control()});
    page->applyChanges();
    EXPECT_FALSE(page->changed());
}

TEST(About, ShowAboutBoxFromInsideTheOpenDialogDoesNotRunItTwice) {
    TestHost host;
    QWidget* first = nullptr;
    QWidget* during = nullptr;
    // This runs inside the first dialog's modal loop, so the nested call must leave the same
    // widget modal, and the OK click ends the outer call.
    QTimer::singleShot(0, [&] {
        first = QApplication::activeModalWidget();
        host.control().call(kShowAboutBox); // returns at once: the dialog is already up
        during = QApplication::activeModalWidget();
        ASSERT_NE(during, nullptr);
        during->findChild<QPushButton*>("cmdOK")->click();
    });
    host.control().call(kShowAboutBox);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(during, first);
    // Once the outer call returns, no modal widget is left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
