// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Tindra Alarms": every alarm that can still ring, in the order they will
// ring. Chosen alarms are removed from the file at once (Delete), the last
// removal is put back while the window stays open (Undo), and records that can
// never ring again are dropped together ("Remove Past Alarms"). After each
// change AlarmsChanged tells the program to re-arm. While it shows, it follows
// every change of the file.
//
// The window is also where the user decides whether Tindra starts with the
// session ("Start With The Session"): it is the program's one window of its own
// beside the alarm window, and the tray menu keeps exactly its items.

#include "AlarmList.h"
#include "Clock.h"
#include "ErrorBox.h"
#include "ListWindow.h"

#include <QCheckBox>
#include <QFileSystemWatcher>
#include <QTimer>
#include <string>
#include <vector>

namespace tindra {

class AlarmsWindow final : public ListWindow
{
    Q_OBJECT
public:
    // alarmFile: the alarm file's path as the file calls take it.
    AlarmsWindow(std::string alarmFile, const Clock& clock, ErrorBox& errors,
                 QWidget* parent = nullptr);

    // Reads the file again; the chosen alarms stay chosen.
    void Refresh();
    void DeleteSelected();
    void Undo();
    void RemovePastAlarms();

    // The rows, top to bottom.
    const std::vector<ListedAlarm>& Shown() const { return shown_; }
    QPushButton* DeleteButton() const { return delete_; }
    QPushButton* UndoButton() const { return undo_; }
    QPushButton* RemovePastButton() const { return removePast_; }
    QCheckBox* StartWithSessionBox() const { return startWithSession_; }

    // The autostart entry the switch copies into the user's folder; beside the
    // program unless told otherwise.
    void SetShippedAutostartEntry(const QString& path);
    // Shows whether the session starts the program, as its entry says now.
    void ShowAutostart();

signals:
    void AlarmsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Removes these records, wherever the file holds them now, and keeps them for Undo.
    void Remove(const std::vector<TAlarms>& records);
    void UpdateButtons();
    void StartWithSessionClicked(bool on);

    std::string alarmFile_;
    const Clock& clock_;
    ErrorBox& errors_;
    std::vector<ListedAlarm> shown_;
    std::vector<TAlarms> removed_; // the last removal, in file order
    QPushButton* delete_;
    QPushButton* undo_;
    QPushButton* removePast_;
    QCheckBox* startWithSession_;
    QString shippedAutostart_;
    QTimer tick_; // keeps "how long until" current
    // The list follows the file, whoever changes it: the program, the companion,
    // another program. The folder is watched too, since a rewrite replaces the file.
    QFileSystemWatcher watcher_;
    QTimer changed_; // one refresh for a burst of changes
    void Watch();
};

} // namespace tindra
