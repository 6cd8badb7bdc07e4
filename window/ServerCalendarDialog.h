// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Adding the calendars of a CalDAV server in the Calendars part: the server's
// address (or a calendar's own), the user name and password, plain HTTP where
// the user allows it; then the account's calendars, found by the helper, to
// tick those that ring. The search runs in the helper: the window stays live.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tindra {

class CalendarSync;

class ServerCalendarDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit ServerCalendarDialog(CalendarSync& sync, QWidget* parent = nullptr);

    QLineEdit* Address() const { return address_; }
    QLineEdit* User() const { return user_; }
    QLineEdit* Password() const { return password_; }
    QCheckBox* AllowHttp() const { return allowHttp_; }
    QPushButton* FindButton() const { return find_; }
    QPushButton* AddButton() const { return add_; }
    QListWidget* Found() const { return found_; }
    QLabel* Status() const { return status_; }

    // The ticked calendars' addresses and names.
    QStringList ChosenUrls() const;
    QStringList ChosenNames() const;

private:
    void Find();
    void Show(const QStringList& urls, const QStringList& names, const QString& error);
    void UpdateButtons();

    CalendarSync& sync_;
    QLineEdit* address_;
    QLineEdit* user_;
    QLineEdit* password_;
    QCheckBox* allowHttp_;
    QPushButton* find_;
    QPushButton* add_;
    QListWidget* found_;
    QLabel* status_;
    bool finding_ = false;
};

} // namespace tindra
