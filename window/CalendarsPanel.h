// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Calendars part of "Tindra Alarms": the calendars whose alarms ring, each
// with what its DISPLAY alarms do; add a file or a folder, remove one. It
// writes the list beside the alarm file, which the program follows as the
// companion's changes. Export and Import carry the alarm file's records to
// iCalendar and back, as the companion's commands do.

#include "CalendarExchange.h"
#include "CalendarSource.h"
#include "Clock.h"
#include "ErrorBox.h"

#include <QDialog>
#include <QTreeWidget>
#include <string>
#include <vector>

class QCheckBox;
class QPushButton;

namespace tindra {

class CalendarSync;

class CalendarsPanel final : public QDialog
{
    Q_OBJECT
public:
    CalendarsPanel(std::string alarmFile, const Clock& clock, ErrorBox& errors,
                   QWidget* parent = nullptr);

    // Where the calendars of servers are added and synced; without it the
    // panel only lists them.
    void UseSync(CalendarSync* sync);
    // Reads the list again.
    void Refresh();
    // Adds these calendars of a server, and syncs each with the password given.
    bool AddServerCalendars(const QString& user, bool allowHttp, const QString& password,
                            const QStringList& urls, const QStringList& names);
    // Syncs the chosen server calendars now, all of them where none is chosen.
    void SyncNow();
    // Adds the calendar at this path, named as the companion names it.
    bool AddCalendar(const QString& path);
    void RemoveSelected();
    void SetDisplay(int row, DisplayAlarms display);
    // Writes every record as iCalendar, in the system's zone when ZoneBox is
    // ticked; false, having said why, when it cannot.
    bool ExportTo(const QString& path);
    // Adds the file's events to the alarm file, all of them or none; returns
    // what was refused (then nothing was added).
    std::vector<ImportedItem> ImportFrom(const QString& path, std::size_t asOneTime = 0);

    QTreeWidget* List() const { return list_; }
    const std::vector<CalendarEntry>& Entries() const { return entries_; }
    QPushButton* AddFileButton() const { return addFile_; }
    QPushButton* AddFolderButton() const { return addFolder_; }
    QPushButton* RemoveButton() const { return remove_; }
    QPushButton* ExportButton() const { return export_; }
    QPushButton* ImportButton() const { return import_; }
    QCheckBox* ZoneBox() const { return zone_; }
    QPushButton* AddServerButton() const { return addServer_; }
    QPushButton* SyncNowButton() const { return syncNow_; }

signals:
    // Records were added to the alarm file.
    void Imported();

private:
    bool Write(const std::vector<CalendarEntry>& entries);
    void UpdateButtons();
    void ImportChosenFile();

    std::string alarmFile_;
    std::string listPath_;
    const Clock& clock_;
    ErrorBox& errors_;
    std::vector<CalendarEntry> entries_;
    QTreeWidget* list_;
    QPushButton* addFile_;
    QPushButton* addFolder_;
    QPushButton* remove_;
    QPushButton* export_;
    QPushButton* import_;
    QCheckBox* zone_;
    QPushButton* addServer_;
    QPushButton* syncNow_;
    CalendarSync* sync_ = nullptr;
};

// Opens the panel for the calendars beside the alarm file among these sources.
void ShowCalendarsPanel(const AlarmSources& sources, const Clock& clock, ErrorBox& errors,
                        CalendarSync* sync, QWidget* parent);

} // namespace tindra
