// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An alarm window made, shown idle and active, with ways to use its controls as
// a user does: clicks, the wheel over the spinner, keys in the date field.

#include "AdvDateTimePicker.h"
#include "AdvGlassButton.h"
#include "AdvSmoothSlider.h"
#include "AdvSmoothSpinner.h"
#include "AlarmFile.h"
#include "CurvyEdit.h"
#include "Fixtures.h"
#include "HTMLCheckList.h"

#include <QDateEdit>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <vector>

namespace tindra::test {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

struct ShownWindow : WindowFixture
{
    const AlarmControls& c;

    // With the settings file's bytes, when given, as the program finds them at start.
    explicit ShownWindow(const QByteArray& settings = {}) : c(alarm->Controls())
    {
        if (!settings.isEmpty())
            WriteSettings(settings);
        MakeAlarmFile();
        alarm->FormCreate();
        alarm->SetAnAlarm1Click();
        EXPECT_TRUE(QTest::qWaitForWindowActive(alarm.get()));
    }

    // Opens the window idle from hidden, as the tray's menu does.
    void Reopen()
    {
        alarm->hide();
        alarm->SetAnAlarm1Click();
        // The offscreen platform keeps the window focused through the hide, so it
        // never tells the application that the window is active again.
        QApplication::setActiveWindow(alarm.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(alarm.get()));
    }

    void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Moves the pointer onto the spinner's column and turns the wheel there;
    // -120 is one notch towards the user.
    void Wheel(int column, int delta, int notches = 1)
    {
        TAdvSmoothSpinner* spinner = c.AdvSmoothSpinner1;
        const QPoint at = spinner->columnRect(column).center();
        QTest::mouseMove(spinner, at);
        for (int i = 0; i < notches; ++i) {
            QWheelEvent event(spinner->mapTo(alarm.get(), QPointF(at)),
                              spinner->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(alarm->windowHandle(), &event);
        }
    }

    // Sets the spinner by wheel from where it stands.
    void SetTime(int hours, int minutes, int seconds)
    {
        const int wanted[] = {hours, minutes, seconds};
        for (int column = 0; column < 3; ++column) {
            const int steps = wanted[column] - c.AdvSmoothSpinner1->selectedValue(column);
            if (steps != 0)
                Wheel(column, steps > 0 ? -120 : 120, std::abs(steps));
        }
    }

    void Tick(int day)
    {
        QTest::mouseClick(c.HTMLCheckList1, Qt::LeftButton, {},
                          c.HTMLCheckList1->checkBoxRect(day).center());
    }

    // One step of the date field's day, month or year up: a change by the user.
    void StepDate() { QTest::keyClick(c.AdvDateTimePicker1->editor(), Qt::Key_Up); }

    void Ok() { Click(c.AdvGlassButtonOK); }

    std::vector<TAlarms> Records() const
    {
        std::vector<TAlarms> records;
        ScanRecords(QFile::encodeName(AlarmPath()).toStdString(), ScanOpen::ReadOnly,
                    [&](const TAlarms& r, std::size_t) { records.push_back(r); });
        return records;
    }

    QStringList NoticeTexts()
    {
        QStringList texts;
        for (TSmartMessage* m : alarm->AdvSmartMessageBox1().Showing())
            texts << m->Text();
        return texts;
    }

    bool Grey(const TAdvSmoothSlider* slider) const
    {
        return slider->offCaptionColor() == QColor(128, 128, 128);
    }
};

} // namespace tindra::test
