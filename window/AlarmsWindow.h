// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Tindra Alarms": every alarm that can still ring, in the order they will
// ring. Chosen alarms are removed from the file at once (Delete), the last
// removal is put back while the window stays open (Undo), and records that can
// never ring again are dropped together ("Remove Past Alarms"). After each
// change AlarmsChanged tells the program to re-arm. The program refreshes it
// whenever a source changes. A list of any length opens at once: its rows are
// a few bytes each, read off the event loop when long, and their texts made
// for the rows in view.
//
// The window is also where the user decides whether Tindra starts with the
// session ("Start With The Session"): it is the program's one window of its own
// beside the alarm window, and the tray menu keeps exactly its items.

#include "AlarmRows.h"
#include "AlarmRowsModel.h"
#include "AlarmSource.h"
#include "Clock.h"
#include "ErrorBox.h"
#include "ListWindow.h"

#include <QCheckBox>
#include <QFutureWatcher>
#include <QSpinBox>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

namespace tindra {

class CalendarSync;

class AlarmsWindow final : public ListWindow
{
    Q_OBJECT
public:
    AlarmsWindow(AlarmSources& sources, const Clock& clock, ErrorBox& errors,
                 QWidget* parent = nullptr);

    // Where the Calendars part adds and syncs the calendars of servers.
    void UseSync(CalendarSync* sync) { sync_ = sync; }
    // Asks the sources again; the chosen alarms stay chosen. A long list is
    // read off the event loop and shown when it is ready.
    void Refresh();
    // The same, unless no file of the sources changed since the list was read
    // and none of its alarms has fallen due.
    void RefreshIfChanged();
    // Whether a long list is being read.
    bool Reading() const { return reading_; }
    // What the 30 s timer does: the time until each alarm moves on, and the
    // list is read again only when one of its alarms has fallen due.
    void Tick();
    void DeleteSelected();
    void Undo();
    void RemovePastAlarms();
    // The current row's alarm into the alarm window (ChangeRequested), its
    // next occurrence skipped or let ring again.
    void ChangeCurrent();
    void SkipCurrent();

    // Every row's alarm, top to bottom, read now (for a short list).
    std::vector<Occurrence> Shown() const;
    const AlarmRowsModel* Rows() const { return model_; }
    QPushButton* DeleteButton() const { return delete_; }
    QPushButton* UndoButton() const { return undo_; }
    QPushButton* RemovePastButton() const { return removePast_; }
    QPushButton* ChangeButton() const { return change_; }
    QPushButton* SkipButton() const { return skip_; }
    QCheckBox* StartWithSessionBox() const { return startWithSession_; }
    QSpinBox* RingMinutesBox() const { return ringMinutes_; }
    // How long a ring goes on unanswered, as the settings say now.
    void ShowRingMinutes(int minutes);

    // The autostart entry the switch copies into the user's folder; beside the
    // program unless told otherwise.
    void SetShippedAutostartEntry(const QString& path);
    // Shows whether the session starts the program, as its entry says now.
    void ShowAutostart();

signals:
    void AlarmsChanged();
    // A list read has been shown.
    void Listed();
    // The user closed the window (not only minimised it).
    void Closed();
    void ChangeRequested(const tindra::Occurrence& alarm);
    // The user chose how long a ring goes on unanswered; 0: until stopped.
    void RingMinutesChosen(int minutes);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Removes these alarms, wherever their sources hold them now, and keeps
    // them for Undo.
    void Remove(const std::vector<AlarmId>& alarms);
    void UpdateButtons();
    void StartWithSessionClicked(bool on);
    void RowChecked(int row, bool on);
    std::optional<Occurrence> Current() const;
    // RefreshIfChanged's look, now.
    void LookAgain();
    // What the sources' files are now, to tell whether they changed.
    std::vector<std::int64_t> SourcesStamp() const;
    void ShowRows(std::shared_ptr<AlarmRows> rows);
    // The rows chosen, top to bottom.
    std::vector<int> ChosenRows() const;

    AlarmSources& sources_;
    const Clock& clock_;
    ErrorBox& errors_;
    AlarmRowsModel* model_;
    std::vector<std::int64_t> stamp_; // of the files the rows were read from
    bool reading_ = false;
    bool readAgain_ = false;   // the sources changed while they were read
    bool chooseFirst_ = false; // the list has just opened
    bool lookPending_ = false; // a long list looks again soon
    std::shared_ptr<AlarmRows> read_;
    QFutureWatcher<void> reader_;
    CalendarSync* sync_ = nullptr;
    std::vector<AlarmId> removed_; // the last removal, in each source's order
    QPushButton* delete_;
    QPushButton* undo_;
    QPushButton* removePast_;
    QPushButton* change_;
    QPushButton* skip_;
    bool filling_ = false; // the rows' check boxes are being set, not clicked
    QCheckBox* startWithSession_;
    QSpinBox* ringMinutes_;
    QString shippedAutostart_;
    QTimer tick_; // keeps "how long until" current
};

} // namespace tindra
