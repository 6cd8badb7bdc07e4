// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A date field with a calendar that drops down from its arrow.

#include <QColor>
#include <QDate>
#include <QWidget>
#include <functional>

class QCalendarWidget;
class QDateEdit;

namespace tindra {

class TAdvDateTimePicker : public QWidget
{
    Q_OBJECT
public:
    explicit TAdvDateTimePicker(QWidget* parent = nullptr);

    // The program's own assignment: shown at once, announced to nobody.
    QDate date() const;
    void setDate(const QDate& date);

    // The accent of the drop-down calendar (its title bar and chosen day).
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    QDateEdit* editor() const { return editor_; }
    QCalendarWidget* calendar() const;

    // A date as the field shows it: the user's short date, so that every text
    // naming a date reads as the field does.
    QString dateText(const QDate& date) const;
    // The chosen date as a screen reader speaks it: the user's long date, the
    // weekday and the month in words.
    QString spokenDate() const;

    // Where the calendar learns today's date, which it marks and before which it
    // greys the days out; the system's date unless told otherwise.
    void setToday(std::function<QDate()> today);
    QDate today() const { return today_(); }
    // Marks today and greys the past on the calendar's page; done again whenever
    // the calendar drops down or turns a page.
    void markDays();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Only for the user's own typing, stepping or choice in the calendar.
    void dateChangedByUser(const QDate& date);

private:
    QDateEdit* editor_;
    std::function<QDate()> today_ = [] { return QDate::currentDate(); };
    QColor color_;
    bool assigning_ = false;
};

} // namespace tindra
