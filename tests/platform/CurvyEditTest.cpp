// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurvyEdit.h"

#include "AdvGlassButton.h"
#include "Artefacts.h"
#include "Fixture.h"
#include "Look.h"

#include <QSignalSpy>

namespace {

using tindra::TAdvGlassButton;
using tindra::TCurvyEdit;
namespace Look = tindra::Look;

// Checks when an edit box counts its entry as ended, which it announces with exited, and how its
// rim is drawn. Moving the focus inside the window, by mouse or Tab, is an exit; switching to
// another window and back is not. Every test starts with the focus in the edit box, since there is
// nothing to leave otherwise.
class CurvyEditTest : public WidgetFixture
{
protected:
    TCurvyEdit* edit = show(new TCurvyEdit, QRect(20, 20, 195, 22));
    QSignalSpy exits{edit, &TCurvyEdit::exited};

    void SetUp() override
    {
        edit->setFocus();
        // A fatal failure in SetUp makes GoogleTest skip the test body.
        ASSERT_TRUE(edit->hasFocus());
    }
};

TEST_F(CurvyEditTest, ClickingAnotherControlIsAnExit)
{
    QTest::keyClicks(edit, QStringLiteral("Tea is ready"));
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("Tea is ready"));
}

TEST_F(CurvyEditTest, PressingAGlassButtonEndsTheEntryBeforeTheButtonsClick)
{
    auto* button = new TAdvGlassButton(&host);
    button->setGeometry(20, 90, 75, 26);
    button->show();
    QStringList order;
    QObject::connect(edit, &TCurvyEdit::exited, [&order] { order << QStringLiteral("exit"); });
    QObject::connect(button, &QAbstractButton::clicked,
                     [&order] { order << QStringLiteral("click"); });
    // The press moves the focus and so ends the entry, while clicked comes with the release. A
    // handler of the click can therefore rely on the exit having been handled.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(order, (QStringList{QStringLiteral("exit"), QStringLiteral("click")}));
}

TEST_F(CurvyEditTest, TabbingAwayIsAnExit)
{
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(exits.count(), 1);
}

TEST_F(CurvyEditTest, SwitchingToAnotherWindowIsNoExit)
{
    QWidget elsewhere;
    elsewhere.resize(100, 100);
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    // The host must be active again before the check, because hasFocus() is false for widgets of
    // an inactive window.
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(exits.count(), 0);
}

TEST_F(CurvyEditTest, RimIsSkyBlueAndRounded)
{
    const QImage image = edit->grab().toImage();
    // Halfway along the top edge, clear of the rounded corners, and one row in from the outermost
    // pixels.
    const QColor rim = image.pixelColor(edit->width() / 2, 1);
    EXPECT_NEAR(rim.red(), Look::skyBlue.red(), 30);
    EXPECT_NEAR(rim.blue(), Look::skyBlue.blue(), 20);
    // The corner lies outside the rounding: the window shows through.
    EXPECT_EQ(image.pixelColor(0, 0), host.palette().color(QPalette::Window));
    Artefacts::shoot(edit, QStringLiteral("edit-focused-empty"));
    edit->setText(QStringLiteral("Tea is ready"));
    other->setFocus();
    Artefacts::shoot(edit, QStringLiteral("edit-with-text"));
}

} // namespace
