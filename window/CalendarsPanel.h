// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Calendars part of "Tindra Alarms": the calendars whose alarms ring, each
// with what its DISPLAY alarms do; add a file or a folder, remove one. It
// writes the list beside the alarm file, which the program follows as the
// companion's changes.

#include "CalendarSource.h"
#include "ErrorBox.h"

#include <QDialog>
#include <QTreeWidget>
#include <string>
#include <vector>

class QPushButton;

namespace tindra {

class CalendarsPanel final : public QDialog
{
    Q_OBJECT
public:
    CalendarsPanel(std::string listPath, ErrorBox& errors, QWidget* parent = nullptr);

    // Reads the list again.
    void Refresh();
    // Adds the calendar at this path, named as the companion names it.
    bool AddCalendar(const QString& path);
    void RemoveSelected();
    void SetDisplay(int row, DisplayAlarms display);

    QTreeWidget* List() const { return list_; }
    const std::vector<CalendarEntry>& Entries() const { return entries_; }
    QPushButton* AddFileButton() const { return addFile_; }
    QPushButton* AddFolderButton() const { return addFolder_; }
    QPushButton* RemoveButton() const { return remove_; }

private:
    bool Write(const std::vector<CalendarEntry>& entries);
    void UpdateButtons();

    std::string listPath_;
    ErrorBox& errors_;
    std::vector<CalendarEntry> entries_;
    QTreeWidget* list_;
    QPushButton* addFile_;
    QPushButton* addFolder_;
    QPushButton* remove_;
};

// Opens the panel for the calendars beside the alarm file among these sources.
void ShowCalendarsPanel(const AlarmSources& sources, ErrorBox& errors, QWidget* parent);

} // namespace tindra
