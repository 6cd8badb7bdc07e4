// SPDX-License-Identifier: GPL-3.0-or-later
#include "HTMLCheckList.h"

#include "AlarmControls.h"
#include "Artefacts.h"
#include "Fixture.h"
#include "Look.h"

#include <QFontMetrics>
#include <QSignalSpy>

namespace {

using tindra::AlarmControls;
using tindra::THTMLCheckList;
namespace Look = tindra::Look;
namespace L = tindra::AlarmLayout;

// Works a list of seven weekdays by mouse and keyboard and checks the ticks, the selected item and
// the reports of changes. Ticks and selection are separate: a click on a box does both, a click on
// the text only selects, and a double click on the text ticks. Changes made by the user are
// reported with item and new tick, while setChecked() stays silent.
class CheckListTest : public WidgetFixture
{
protected:
    THTMLCheckList* list = show(AlarmControls::WeekdayList(nullptr), QRect(20, 20, 84, 123));
    QSignalSpy changes{list, &THTMLCheckList::checkChangedByUser};

    std::vector<bool> ticks() const
    {
        std::vector<bool> out;
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->checked(i));
        return out;
    }
    // An x of 50 lies to the right of the tick box, over the caption.
    QPoint textOf(int i) const { return QPoint(50, list->itemRect(i).center().y()); }
};

TEST_F(CheckListTest, ClickOnABoxTicksAndUnticks)
{
    QTest::mouseClick(list, Qt::LeftButton, {}, list->checkBoxRect(2).center());
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false, true, false, false, false, false}));
    EXPECT_EQ(list->itemIndex(), 2);
    QTest::mouseClick(list, Qt::LeftButton, {}, list->checkBoxRect(2).center());
    EXPECT_FALSE(list->checked(2));
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(0), (QList<QVariant>{2, true}));
    EXPECT_EQ(changes.at(1), (QList<QVariant>{2, false}));
}

TEST_F(CheckListTest, ClickOnTheTextSelectsAndDoubleClickTicks)
{
    QTest::mouseClick(list, Qt::LeftButton, {}, textOf(4));
    EXPECT_EQ(list->itemIndex(), 4);
    EXPECT_EQ(changes.count(), 0);
    QTest::mouseDClick(list, Qt::LeftButton, {}, textOf(5));
    EXPECT_TRUE(list->checked(5));
    // A double click is delivered as two presses, yet it must tick once and not tick and untick.
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(CheckListTest, KeysMoveTheSelectionAndSpaceTicks)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Down); // stays on the last
    QTest::keyClick(list, Qt::Key_Space);
    // The first Down selects item 0 and the second item 1, which Space ticks. End goes to item 6,
    // where the further Down changes nothing, so the second Space ticks that one.
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true, false, false, false, false, true}));
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(CheckListTest, ProgramTicksAreSilent)
{
    for (int i = 0; i < 7; ++i)
        list->setChecked(i, i % 2 == 0);
    list->setChecked(0, false);
    // The loop ticks 0, 2, 4 and 6, and the call after it clears 0 again.
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false, true, false, true, false, true}));
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(CheckListTest, DisabledListIgnoresTheUser)
{
    list->setEnabled(false);
    QTest::mouseClick(list, Qt::LeftButton, {}, list->checkBoxRect(0).center());
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(list->checked(0));
}

TEST_F(CheckListTest, SevenItemsOfSeventeenPixelsFitWithTheirTexts)
{
    EXPECT_EQ(list->itemHeight(), 17);
    // Seven rows of 17 take 119 of the 123 pixels. If they start at y 2, the last row ends at 2 +
    // 119 - 1 = 120, just the limit here.
    EXPECT_LE(list->itemRect(6).bottom(), list->height() - 3); // inside the sunken edge
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_LE(QFontMetrics(Look::captionFont()).horizontalAdvance(list->items()[i]),
                  list->textRect(i).width())
            << list->items()[i].toStdString();
    }
    EXPECT_TRUE(list->items()[3].startsWith(QStringLiteral("  W")));
}

TEST_F(CheckListTest, Pictures)
{
    Artefacts::shoot(list, QStringLiteral("weekdays-plain"));
    list->setChecked(1, true);
    list->setChecked(3, true);
    list->setItemIndex(3);
    list->setFocus();
    Artefacts::shoot(list, QStringLiteral("weekdays-ticked-focused"));
    // Grabbed while still enabled, to compare with the disabled look below; ticks and selection
    // stay the same in between.
    const QImage ticked = list->grab().toImage();
    list->setEnabled(false);
    Artefacts::shoot(list, QStringLiteral("weekdays-disabled"));
    EXPECT_GT(DifferingPixels(list->grab().toImage(), ticked), 50);
}

} // namespace
