// SPDX-License-Identifier: GPL-3.0-or-later
// Notices: their texts, where they go, how long they stay, how they look.

#include "Fixtures.h"
#include "SmartMessageBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace tindra::test {
namespace {

// Checks notices from their HTML text to their pixels and their end. The text and placement tests
// call NoticeText and PlaceNotice directly and compare exact results. Most box tests go through
// NoticeFixture, whose clock stands still until a test adds milliseconds to it; an age is set that
// way first, and only then is an event sent or CheckLifetimes called, since nothing ends before
// the box looks again. The look tests read the notice's text document and rendered image. The last
// test uses a running clock and the box's own timer instead.
struct TextCase
{
    const char* title;
    const char* body;
    const char* full;
};

// GoogleTest finds this by the namespace of its argument, so it has to stay beside TextCase;
// without it a failure would print the struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.title;
}

class NoticeTexts : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(NoticeTexts, FrameTitleAndBodyExactly)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(NoticeText(c.title, c.body), QString::fromUtf8(c.full));
}

// The third row pins that markup in a body passes through unescaped, so a user's own bold text
// stays bold. The last row pins that an empty body still leaves its line: the two breaks after the
// title and the closing one meet as three in a row.
INSTANTIATE_TEST_SUITE_P(
    Table, NoticeTexts,
    ::testing::Values(
        TextCase{"Alarm", "Alarm Not Set",
                 "<P align=\"center\"><B><U>Alarm</U></B><br><br>Alarm Not Set<br></P>"},
        TextCase{"Alarm Sound Selected", "bell.mp3",
                 "<P align=\"center\"><B><U>Alarm Sound Selected</U></B><br><br>bell.mp3<br></P>"},
        TextCase{"Alarm Message Entered", "Take <B>pills</B>",
                 "<P align=\"center\"><B><U>Alarm Message Entered</U></B><br><br>Take "
                 "<B>pills</B><br></P>"},
        TextCase{
            "Exiting Program", "Alarms are disabled",
            "<P align=\"center\"><B><U>Exiting Program</U></B><br><br>Alarms are disabled<br></P>"},
        TextCase{"Alarm Set For", "",
                 "<P align=\"center\"><B><U>Alarm Set For</U></B><br><br><br></P>"}));

TEST(NoticePlace, FirstCentredThenEachBelowTheLastWrappingWithinTheMargins)
{
    // The area spans x 100 to 342 and y 200 to 405, so its integer centre is (221, 302). A 200 by
    // 60 notice with that centre starts at (122, 273).
    const QRect client(100, 200, 243, 206);
    const QSize size(200, 60);
    const QRect first = PlaceNotice(client, size, std::nullopt);
    EXPECT_EQ(first.center(), client.center());

    // The second starts where the first ends, at (122, 333). That is still above the limit of 386,
    // so no new column is begun.
    const QRect second = PlaceNotice(client, size, first);
    EXPECT_EQ(second.topLeft(), QPoint(first.x(), first.y() + first.height()));

    // Further ones: a notice that would start below 406 - 20 starts a new
    // column right of the last, and a column that would start past 343 - 10
    // starts again at the left margin.
    std::vector<QPoint> places;
    // Each result is fed back as the last place. From 333 the next start would be 393, past 386,
    // so a column opens at x 322. After 340 comes 400, again too low, and x 522 is past 333, so
    // the row returns to x 110. Only the starting corner is tested: the column at 322 is allowed
    // although its notices reach beyond the area's right edge.
    QRect last = second;
    for (int i = 0; i < 5; ++i) {
        last = PlaceNotice(client, size, last);
        places.push_back(last.topLeft());
    }
    EXPECT_EQ(places,
              (std::vector<QPoint>{{322, 220}, {322, 280}, {322, 340}, {110, 220}, {110, 280}}));

    // On a wide area the new column sits right of the last one.
    const QRect wide(0, 0, 1000, 206);
    // The last notice ends at 200, below the limit of 206 - 20 = 186, so the next moves right by
    // one width, from 300 to 500, and back up to the top margin.
    EXPECT_EQ(PlaceNotice(wide, size, QRect(300, 140, 200, 60)).topLeft(),
              QPoint(500, NoticeMarginY));
    // Starting exactly at the margin still fits.
    EXPECT_EQ(PlaceNotice(wide, size, QRect(300, 126, 200, 60)).topLeft(), QPoint(300, 186));
}

struct NoticeFixture
{
    FakeMonotonicClock clock;
    QWidget anchor;
    // Declared after the clock and the anchor because it is built from both, and so is destroyed
    // before either of them.
    TAdvSmartMessageBox box{&anchor, clock};

    NoticeFixture()
    {
        anchor.setGeometry(300, 300, TAlarm::NarrowWidth, TAlarm::ClientHeight); // never shown
        // With no roll-in time the tests need not wait for an animation before they look at a
        // notice's place or age.
        box.SetRollDurationMs(0);
    }
    void Move() { Send(QEvent::MouseMove); }
    // Sends activity straight to the anchor. sendEvent delivers before it returns, so a test can
    // count the notices on the very next line without running an event loop.
    void Send(QEvent::Type type)
    {
        if (type == QEvent::KeyPress) {
            QKeyEvent key(type, Qt::Key_A, Qt::NoModifier);
            QCoreApplication::sendEvent(&anchor, &key);
            return;
        }
        // A move carries no button, as in a real hover; other mouse types are sent as a left
        // button press.
        QMouseEvent mouse(type, QPointF(5, 5), QPointF(305, 305),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&anchor, &mouse);
    }
    std::size_t Count() const { return box.Showing().size(); }
};

// The anchor has a geometry although it is never shown, and that is enough to place notices by.
// Showing one must not bring the hidden window up with it.
TEST(NoticeBox, TwoNoticesOverAHiddenWindowStackDirectlyBelowEachOther)
{
    NoticeFixture f;
    TSmartMessage* a = f.box.Show(NoticeText("Alarm", "Alarm Not Set"));
    TSmartMessage* b = f.box.Show(NoticeText("Alarm", "Alarm Not Set"));
    EXPECT_EQ(a->geometry().center().x(), f.anchor.geometry().center().x());
    EXPECT_EQ(a->geometry().center().y(), f.anchor.geometry().center().y());
    EXPECT_EQ(b->pos(), QPoint(a->x(), a->y() + a->height()));
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(f.anchor.isVisible());
}

TEST(NoticeBox, NeverTakesTheFocus)
{
    NoticeFixture f;
    TSmartMessage* m = f.box.Show(NoticeText("Alarm", "x"));
    EXPECT_TRUE(m->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(m->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(m->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(m->focusPolicy(), Qt::NoFocus);
    // The rounded shape keeps the whole box, where the shadow overlaps it too.
    EXPECT_TRUE(m->mask().contains(QRect(QPoint(0, 0), m->size()).center()));
    // The corner pixel lies outside the mask while the centre lies inside, which together show
    // that the window is cut to a rounded shape rather than left rectangular or masked away.
    EXPECT_FALSE(m->mask().contains(QPoint(0, 0)));
}

// Activity (or a lifetime check) at the given age, and whether the notice is gone after it.
struct LifetimeCase
{
    const char* name;
    int minMs, maxMs;
    QEvent::Type activity; // QEvent::None: only the lifetime check
    qint64 age;
    bool gone;
};

void PrintTo(const LifetimeCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoticeLifetime : public ::testing::TestWithParam<LifetimeCase>
{
};

TEST_P(NoticeLifetime, StaysTheMinimumGoesOnActivityOrAtTheMaximum)
{
    const LifetimeCase& c = GetParam();
    NoticeFixture f;
    f.box.DefaultMessage().MinDurationMs = c.minMs;
    f.box.DefaultMessage().MaxDurationMs = c.maxMs;
    f.box.Show(NoticeText("Alarm", "x"));
    // The age is added after Show, because a notice's lifetime counts from the moment it was
    // shown.
    f.clock.ms += c.age;
    if (c.activity == QEvent::None)
        f.box.CheckLifetimes();
    else
        f.Send(c.activity);
    EXPECT_EQ(f.Count(), c.gone ? 0u : 1u);
}

// Both limits are inclusive: with a minimum of 2000, a move at 1999 leaves the notice and one at
// 2000 ends it. Where minimum and maximum are both 4000, activity has no window in which to act.
// The lambda's names become part of the test names, so they must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoticeLifetime,
    ::testing::Values(
        LifetimeCase{"MoveBeforeMinimum", 2000, 4000, QEvent::MouseMove, 1999, false},
        LifetimeCase{"MoveAtMinimum", 2000, 4000, QEvent::MouseMove, 2000, true},
        LifetimeCase{"ClickAfterMinimum", 2000, 4000, QEvent::MouseButtonPress, 2500, true},
        LifetimeCase{"KeyAfterMinimum", 2000, 4000, QEvent::KeyPress, 3000, true},
        LifetimeCase{"NoActivityBeforeMaximum", 2000, 4000, QEvent::None, 3999, false},
        LifetimeCase{"NoActivityAtMaximum", 2000, 4000, QEvent::None, 4000, true},
        LifetimeCase{"LongNoticeIgnoresActivity", 4000, 4000, QEvent::MouseMove, 3999, false},
        LifetimeCase{"LongNoticeGoesAtFourSeconds", 4000, 4000, QEvent::None, 4000, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NoticeBox, EachNoticeKeepsTheDurationsItWasAddedWith)
{
    NoticeFixture f;
    f.box.Show(NoticeText("Alarm", "short"));
    f.box.DefaultMessage().MinDurationMs = 4000;
    f.box.Show(NoticeText("Alarm", "long"));
    // At 2500 the first notice is past its default minimum while the second still has 1500 to go.
    // Had the second change to the defaults reached the first notice, both would survive the move.
    f.clock.ms += 2500;
    f.Move();
    ASSERT_EQ(f.Count(), 1u);
    EXPECT_TRUE(f.box.Showing()[0]->Text().contains("long"));
}

TEST(NoticeBox, ReturnsOnceRolledIn)
{
    NoticeFixture f;
    f.box.SetRollDurationMs(60);
    TSmartMessage* m = f.box.Show(NoticeText("Alarm", "x"));
    EXPECT_EQ(m->size(), m->FullSize());
}

// The char format at the first occurrence of word in the notice's document.
QTextCharFormat FormatOf(const QTextDocument& doc, const QString& word)
{
    // find selects the match and leaves the cursor at its end, so charFormat describes the word's
    // last letter. A word that is not found gives an empty format, which would satisfy the "not
    // bold" checks; the plain text comparison below rules that out.
    QTextCursor c = doc.find(word);
    return c.charFormat();
}

TEST(NoticeLook, CentredBoldUnderlinedTitleBodyMarkupAndTheGradient)
{
    NoticeFixture f;
    TSmartMessage* m = f.box.Show(NoticeText("Alarm Message Entered", "Take <B>pills</B><br>now"));
    const QTextDocument& doc = m->Document();
    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(FormatOf(doc, "Entered").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(doc, "Entered").fontUnderline());
    EXPECT_EQ(FormatOf(doc, "pills").fontWeight(), QFont::Bold);
    EXPECT_NE(FormatOf(doc, "Take").fontWeight(), QFont::Bold);
    EXPECT_FALSE(FormatOf(doc, "Take").fontUnderline());
    // Each break becomes one newline: two after the title, one inside the body and one at the end.
    EXPECT_EQ(doc.toPlainText(), QString("Alarm Message Entered\n\nTake pills\nnow\n"));

    const QImage image = m->Render();
    test::SaveArtefact(image, "notice.png");
    // Light blue at the top, lighter at the bottom, the border between them and the outside.
    const QColor top = image.pixelColor(image.width() / 2, 2);
    // Taken near the left edge, where the centred text does not reach, so that a letter's ink
    // cannot be mistaken for the background.
    const QColor bottom = image.pixelColor(5, image.height() - 8);
    EXPECT_NEAR(top.red(), 227, 3);
    EXPECT_NEAR(top.green(), 244, 3);
    EXPECT_NEAR(bottom.red(), 240, 4);
    EXPECT_EQ(image.pixelColor(image.width() / 2, 0), QColor(175, 210, 255));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "rounded corner";
}

// The title's ink: bold letters are heavier than the same title without <B>.
TEST(NoticeLook, TheTitleIsDrawnBold)
{
    const SmartMessageLook look;
    const auto titleInk = [&look](const QString& text) {
        // Only the top 20 rows are kept, so that the title is measured and the body adds as little
        // as possible.
        const QImage image = TSmartMessage(text, look, 0).Render().copy(0, 0, look.Width, 20);
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        }
        return ink;
    };
    const QString bold = NoticeText("Alarm Sound Selected", "Bell.wav");
    QString plain = bold;
    plain.remove("<B>").remove("</B>");
    // If the tags were ever written differently, nothing would be removed and a text would be
    // compared with itself; this stops the test first. The underline stays in both versions.
    ASSERT_NE(plain, bold);
    // The bold title must have more than a fifth more dark pixels. Multiplying before dividing
    // keeps the integer rounding small: 101 plain pixels give 606 / 5 = 121, so 122 are needed.
    EXPECT_GT(titleInk(bold), titleInk(plain) * 6 / 5);
}

// Left alone, a notice is ended by the box's own timer at its maximum duration.
TEST(NoticeBox, ItsTimerEndsANoticeLeftAloneAtTheMaximum)
{
    SteadyClock clock;
    QWidget anchor;
    anchor.setGeometry(300, 300, TAlarm::NarrowWidth, TAlarm::ClientHeight);
    TAdvSmartMessageBox box(&anchor, clock);
    box.SetRollDurationMs(0);
    box.DefaultMessage().MinDurationMs = 300;
    box.DefaultMessage().MaxDurationMs = 600;
    // The box destroys the notice, so a plain pointer would dangle; this one turns null, which is
    // what the wait below looks for.
    QPointer<TSmartMessage> notice = box.Show(NoticeText("Alarm", "x"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(box.Showing().size(), 1u);
    // Ten seconds is only the upper bound for a slow machine; the wait ends as soon as the notice
    // is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice.isNull(); }, 10000))
        << "still showing long after its maximum duration";
    EXPECT_TRUE(box.Showing().empty());
}

} // namespace
} // namespace tindra::test
