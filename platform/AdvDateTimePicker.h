#pragma once
// A date field with a calendar that drops down from its arrow.

#include <QColor>
#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QDateEdit;

class TAdvDateTimePicker : public QWidget
{
    Q_OBJECT
public:
    explicit TAdvDateTimePicker(QWidget* parent = nullptr);

    // The program's own assignment: shown at once, announced to nobody.
    QDate date() const;
    void setDate(const QDate& date);

    // The accent of the drop-down calendar (its title bar and chosen day).
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    QDateEdit* editor() const { return m_editor; }
    QCalendarWidget* calendar() const;

signals:
    // Only for the user's own typing, stepping or choice in the calendar.
    void dateChangedByUser(const QDate& date);

private:
    QDateEdit* m_editor;
    QColor m_color;
    bool m_assigning = false;
};
