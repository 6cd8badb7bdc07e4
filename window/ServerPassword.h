// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question for a server calendar's password, when its server refused the
// one it had or none is known: a small window of the program's own that asks
// and does not wait (the program goes on answering its channel meanwhile). It
// never takes the focus from a ringing alarm: CalendarSync asks only between rings.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace tindra {

class CalendarSync;

class ServerPassword final : public QDialog
{
    Q_OBJECT
public:
    explicit ServerPassword(QWidget* parent = nullptr);

    // Shows the question for this calendar; the answer is Answered.
    void Ask(const QString& name, const QString& user, const QString& server, const QString& error);

signals:
    // The password given, empty when the user declined.
    void Answered(const QString& name, const QString& password);

private:
    void Answer(bool given);

    QString name_;
    QLabel* text_;
    QLineEdit* password_;
};

// Answers the sync's password questions with the question above, made once.
void AskPasswordsFor(CalendarSync& sync, QWidget* parent);

} // namespace tindra
