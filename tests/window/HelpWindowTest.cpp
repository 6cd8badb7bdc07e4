// SPDX-License-Identifier: GPL-3.0-or-later
// The help page in the program's own window: F1 on the alarm window, every
// feature's section on the page, its anchors and links.

#include "HelpWindow.h"

#include "Fixtures.h"
#include "Pictures.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace tindra::test {
namespace {

// Opens the real help page, whose path the build supplies as a string macro, in a HelpWindow and
// checks where it scrolls, what it says, where its links lead and how it closes. The anchor tests
// find an anchor's place in the laid-out document on their own and compare it with the scroll bar.
// Links are followed by emitting the browser's signal, and outside addresses end up in a list
// instead of a real browser.
const QString Page = QStringLiteral(TINDRA_HELP_PAGE);

// Where the document puts the anchor's text, from the page's top.
std::optional<qreal> AnchorTop(QTextBrowser& browser, const QString& anchor)
{
    QTextDocument* doc = browser.document();
    // Anchor names sit in the character format of text fragments, so each block's fragments are
    // searched. The result is the top of the whole block, even if the anchor stands in its middle,
    // and is empty if the page lacks the anchor.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        bool here = false;
        for (auto it = block.begin(); !here && !it.atEnd(); ++it)
            here = it.fragment().charFormat().anchorNames().contains(anchor);
        if (here)
            return doc->documentLayout()->blockBoundingRect(block).top();
    }
    return std::nullopt;
}

struct AnchorCase
{
    const char* anchor;
    const char* heading; // text that must show at the window's top
};

class HelpAnchors : public ::testing::TestWithParam<AnchorCase>
{
};

TEST_P(HelpAnchors, ThePageOpensAtTheAnchorAskedFor)
{
    const AnchorCase& c = GetParam();
    HelpWindow help({});
    help.ShowPage(Page, QString::fromLatin1(c.anchor));
    // Positions and the scroll range are read only once the window is on screen and has its real
    // size.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    QTextBrowser& b = *help.Browser();
    const std::optional<qreal> top = AnchorTop(b, QString::fromLatin1(c.anchor));
    ASSERT_TRUE(top) << "the page has no anchor " << c.anchor;
    QScrollBar* bar = b.verticalScrollBar();
    // At the anchor, or as near as the page's end lets it come.
    EXPECT_NEAR(bar->value(), std::min<qreal>(*top, bar->maximum()), 2.0) << c.anchor;
    const QTextCursor atTop = b.cursorForPosition(QPoint(10, 10));
    const QTextCursor atBottom = b.cursorForPosition(b.viewport()->rect().bottomLeft());
    QTextCursor shown(b.document());
    // Selects from near the viewport's top to its bottom left, which is roughly the text on
    // screen. The heading must stand within one paragraph, since selectedText puts a separator
    // character between paragraphs.
    shown.setPosition(atTop.position());
    shown.setPosition(atBottom.position(), QTextCursor::KeepAnchor);
    EXPECT_TRUE(shown.selectedText().contains(QString::fromUtf8(c.heading)))
        << c.anchor << ": " << shown.selectedText().left(200).toStdString();
    SaveArtefact(help.grab().toImage(), QStringLiteral("help/%1.png").arg(c.anchor));
}

INSTANTIATE_TEST_SUITE_P(
    Sections, HelpAnchors,
    ::testing::Values(AnchorCase{"10", "Tindra is an alarm clock"},
                      AnchorCase{"alarms", "Tindra Alarms"}, AnchorCase{"snooze", "Snooze"},
                      AnchorCase{"missed", "Missed Alarms"},
                      AnchorCase{"wake", "Waking the computer"},
                      AnchorCase{"companion", "tindra-alarms"}, AnchorCase{"keys", "Ctrl"}),
    [](const auto& info) {
        // Test names must be unique within the suite, so only one anchor may begin with 1.
        return std::string(info.param.anchor[0] == '1' ? "context10" : info.param.anchor);
    });

TEST(Help, ThePageTellsOfEveryFeature)
{
    HelpWindow help({});
    help.ShowPage(Page, QStringLiteral("10"));
    const QString text = help.Browser()->toPlainText();
    for (const char* words :
         {"Show Alarms", "Tindra Alarms", "Delete", "Undo", "Remove Past Alarms",
          "Start With The Session", "Snooze", "Snooze Minutes", "Missed Alarms",
          "Waking the computer", "Wake Computer", "tindra-alarms", "tindra-alarms wake",
          "Time Left", "Ctrl+L", "Ctrl+S"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(words))) << words;
}

TEST(Help, ALinkWithinThePageMovesInItAndOneOutsideGoesToTheBrowser)
{
    QList<QUrl> opened;
    HelpWindow help([&opened](const QUrl& url) { opened << url; });
    help.ShowPage(Page, QStringLiteral("10"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    QScrollBar* bar = help.Browser()->verticalScrollBar();
    const int start = bar->value();
    emit help.Browser()->anchorClicked(QUrl(QStringLiteral("#missed")));
    // Moving by more than a whole viewport shows a real jump, not a small shift.
    EXPECT_GT(bar->value(), start + help.Browser()->viewport()->height())
        << "to Missed Alarms, below the first screen";
    EXPECT_TRUE(opened.isEmpty());
    const QUrl outside(QStringLiteral("https://example.org/tindra"));
    emit help.Browser()->anchorClicked(outside);
    // The list holds the outside address alone, so the link within the page was never handed on.
    EXPECT_EQ(opened, QList<QUrl>({outside}));
}

TEST(Help, APageThatCannotBeReadIsNamedInTheWindow)
{
    HelpWindow help({});
    help.ShowPage(QStringLiteral("/nonexistent/TindraHelp.html"), QStringLiteral("10"));
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(help.Browser()->toPlainText().contains("/nonexistent/TindraHelp.html"));
}

TEST(Help, EscapeClosesTheWindow)
{
    HelpWindow help({});
    help.ShowPage(Page, QStringLiteral("10"));
    // The key goes to the browser, which fills the role of the focused child, so Escape must work
    // from there too.
    QTest::keyClick(help.Browser(), Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
}

} // namespace
} // namespace tindra::test
