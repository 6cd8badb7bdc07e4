// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarsPanel.h"

#include "AlarmFileSource.h"
#include "CalendarSync.h"
#include "ServerCalendarDialog.h"
#include "SyncState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tindra {

// Shows the calendars of the list file in a dialog and carries out what the user does there:
// adding, removing, choosing how DISPLAY alarms are treated, syncing, exporting and importing. A
// change is made on a copy of entries_, Write stores it, and Refresh reads the file back into
// entries_ and the rows. Row i of the tree stands for entries_[i], on which removal, the choice
// boxes and syncing rely. What concerns servers needs the CalendarSync that UseSync hands over.
// Export and import work on the alarm file instead of the list.
CalendarsPanel::CalendarsPanel(std::string alarmFile, const Clock& clock, ErrorBox& errors,
                               QWidget* parent)
    : QDialog(parent), alarmFile_(std::move(alarmFile)), listPath_(CalendarListBeside(alarmFile_)),
      clock_(clock), errors_(errors)
{
    setObjectName(QStringLiteral("TindraCalendars"));
    setWindowTitle(tr("Calendars"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("The alarms of these calendars ring as Tindra's own. AUDIO alarms always ring; "
           "EMAIL and PROCEDURE alarms are never sent or run."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    list_ = new QTreeWidget(this);
    list_->setHeaderLabels(
        {tr("Calendar"), tr("DISPLAY Alarms"), tr("File, Folder or Server"), tr("Last Sync")});
    list_->setRootIsDecorated(false);
    list_->header()->setStretchLastSection(true);
    layout->addWidget(list_);

    auto* buttons = new QHBoxLayout;
    addFile_ = new QPushButton(tr("Add &File..."), this);
    addFolder_ = new QPushButton(tr("Add F&older..."), this);
    remove_ = new QPushButton(tr("&Remove"), this);
    addFile_->setToolTip(tr("Ring the alarms of an .ics file"));
    addFolder_->setToolTip(
        tr("Ring the alarms of a folder of .ics files, as vdirsyncer and khal keep them"));
    remove_->setToolTip(tr("Stop ringing the chosen calendar; its files stay as they are"));
    export_ = new QPushButton(tr("&Export..."), this);
    import_ = new QPushButton(tr("&Import..."), this);
    export_->setToolTip(tr("Write every alarm as an iCalendar file"));
    import_->setToolTip(tr("Set the events of an iCalendar file as alarms"));
    addServer_ = new QPushButton(tr("Add &Server..."), this);
    addServer_->setToolTip(tr("Ring the alarms of calendars on a CalDAV server"));
    syncNow_ = new QPushButton(tr("Sync &Now"), this);
    syncNow_->setToolTip(tr("Bring the chosen calendars of servers, or all of them, up to date"));
    // Hidden until UseSync brings a CalendarSync: the click handler of Add Server dereferences
    // sync_ without a check.
    addServer_->hide();
    syncNow_->hide();
    for (QPushButton* b : {addFile_, addFolder_, addServer_, remove_, syncNow_, export_, import_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addWidget(close);
    // Floating times by default, as the alarms' own are; some calendars want a zone.
    const QString zone = QString::fromStdString(SystemZoneName());
    zone_ = new QCheckBox(tr("Export in this computer's time &zone"), this);
    // Without a zone name the box cannot be checked, and ExportTo then passes an empty zone.
    zone_->setEnabled(!zone.isEmpty());
    zone_->setToolTip(zone.isEmpty()
                          ? tr("The system names no time zone that iCalendar files know")
                          : tr("Write the times in %1, with its definition, rather than as local "
                               "times wherever the file is read")
                                .arg(zone));
    layout->addWidget(zone_);
    layout->addLayout(buttons);
    resize(560, 300);

    // The Close button has the reject role, so the button box reports it as rejected.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(addFile_, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("Add a Calendar File"), {},
                                                          tr("iCalendar files (*.ics)"));
        if (!file.isEmpty())
            AddCalendar(file);
    });
    connect(addFolder_, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, tr("Add a Calendar Folder"));
        if (!folder.isEmpty())
            AddCalendar(folder);
    });
    connect(remove_, &QPushButton::clicked, this, &CalendarsPanel::RemoveSelected);
    connect(syncNow_, &QPushButton::clicked, this, &CalendarsPanel::SyncNow);
    connect(addServer_, &QPushButton::clicked, this, [this] {
        auto* dialog = new ServerCalendarDialog(*sync_, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The dialog is shown without blocking, so its fields are read in this handler, while it
        // still exists; it deletes itself on closing.
        connect(dialog, &QDialog::accepted, this, [this, dialog] {
            AddServerCalendars(dialog->User()->text(), dialog->AllowHttp()->isChecked(),
                               dialog->Password()->text(), dialog->ChosenUrls(),
                               dialog->ChosenNames());
        });
        dialog->show();
    });
    connect(export_, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getSaveFileName(this, tr("Export the Alarms"),
                                                          QStringLiteral("Tindra.ics"),
                                                          tr("iCalendar files (*.ics)"));
        if (!file.isEmpty())
            ExportTo(file);
    });
    connect(import_, &QPushButton::clicked, this, &CalendarsPanel::ImportChosenFile);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &CalendarsPanel::UpdateButtons);
    Refresh();
}

// Rebuilds the rows from the list file, in its order; a list that cannot be read is told and shown
// as empty. It runs after a change made here and whenever a sync ends. The selection goes with the
// old rows, which is why the buttons are set again at the end.
void CalendarsPanel::Refresh()
{
    try {
        entries_ = ReadCalendarList(listPath_);
    } catch (const std::exception& e) {
        errors_.Show(QString::fromStdString(e.what()));
        entries_.clear();
    }
    list_->clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const CalendarEntry& e = entries_[i];
        auto* item = new QTreeWidgetItem(
            list_, {QString::fromStdString(e.Name), QString(), QString::fromStdString(e.Path)});
        // For a server's calendar the path is that of its cache, so the account and address are
        // shown in its place.
        if (e.FromServer()) {
            item->setText(
                2, tr("%1 at %2")
                       .arg(QString::fromStdString(e.User), QString::fromStdString(e.Server)));
            const caldav::SyncState state = caldav::ReadSyncState(CalendarSyncStateOf(e.Path));
            QString last = state.LastSync.empty() ? tr("never synced")
                                                  : QString::fromStdString(state.LastSync);
            // What is going on now takes the place of the last sync's time. A stored error is
            // added to whichever text stands, as in "never synced: " and the reason.
            if (sync_ && sync_->Running(e.Name))
                last = tr("syncing...");
            else if (sync_ && sync_->Paused(e.Name))
                last = tr("paused: waiting for the password");
            if (!state.Error.empty())
                last += QStringLiteral(": ") + QString::fromStdString(state.Error);
            item->setText(3, last);
            item->setToolTip(3, last);
        }
        auto* choice = new QComboBox(list_);
        // In the order of DisplayAlarms.
        choice->addItems({tr("Ring"), tr("Ignore"), tr("Only Notify")});
        // The enum's value serves as the index here, and the handler below casts the index back,
        // so the texts and DisplayAlarms must change together.
        choice->setCurrentIndex(static_cast<int>(e.Display));
        choice->setAccessibleName(tr("DISPLAY alarms of %1").arg(QString::fromStdString(e.Name)));
        list_->setItemWidget(item, 1, choice);
        // activated comes from the user's choice and not from setCurrentIndex, so filling the rows
        // writes nothing. The captured i stays right because a refresh replaces the boxes along
        // with entries_.
        connect(choice, &QComboBox::activated, this, [this, i](int index) {
            SetDisplay(static_cast<int>(i), static_cast<DisplayAlarms>(index));
        });
    }
    list_->resizeColumnToContents(0);
    UpdateButtons();
}

// Refreshes on success and failure alike: after a failed write the rows, and a choice box just
// changed, go back to what the file says. This replaces entries_, so no reference or index into it
// may be used past the call.
bool CalendarsPanel::Write(const std::vector<CalendarEntry>& entries)
{
    try {
        WriteCalendarList(listPath_, entries);
    } catch (const std::exception& e) {
        errors_.Show(QString::fromStdString(e.what()));
        Refresh();
        return false;
    }
    Refresh();
    return true;
}

bool CalendarsPanel::AddCalendar(const QString& path)
{
    std::vector<CalendarEntry> entries = entries_;
    // Made absolute, because a relative path in the list would mean another file to a program
    // started in another folder.
    const std::string absolute = QFileInfo(path).absoluteFilePath().toStdString();
    entries.push_back({NewCalendarName(absolute, entries), absolute, DisplayAlarms::Ring});
    return Write(entries);
}

void CalendarsPanel::RemoveSelected()
{
    std::vector<CalendarEntry> kept;
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        if (!list_->topLevelItem(row)->isSelected())
            kept.push_back(entries_[static_cast<std::size_t>(row)]);
    // No row was selected, so the file is not written.
    if (kept.size() == entries_.size())
        return;
    // Copied before Write, whose refresh replaces entries_.
    const std::vector<CalendarEntry> gone = entries_;
    // Forget deletes caches and passwords, so it must not run unless the list was written without
    // the calendar. The end of a sync that Forget kills looks in that list as well.
    if (!Write(kept) || !sync_)
        return;
    // gone holds all the former entries, and those whose names are among the kept ones are passed
    // over. Forget gets the kept ones to see whether the password is still in use.
    for (const CalendarEntry& e : gone)
        if (e.FromServer() && std::none_of(kept.begin(), kept.end(), [&](const CalendarEntry& k) {
                return k.Name == e.Name;
            }))
            sync_->Forget(e, kept);
}

void CalendarsPanel::SetDisplay(int row, DisplayAlarms display)
{
    // An index outside the list is ignored, since it would reach past the end of the copy below.
    if (row < 0 || static_cast<std::size_t>(row) >= entries_.size())
        return;
    std::vector<CalendarEntry> entries = entries_;
    entries[static_cast<std::size_t>(row)].Display = display;
    Write(entries);
}

// Gathers the records, converts them and opens the target last, since opening truncates it: an
// alarm file that cannot be read, or a conversion that throws, leaves an existing file as it was.
bool CalendarsPanel::ExportTo(const QString& path)
{
    std::vector<std::pair<std::size_t, TAlarms>> records;
    try {
        // The record's index goes along, so that a refused alarm can be named by it in the
        // message.
        AlarmFileSource(alarmFile_, ScanOpen::ReadOnly)
            .ForEachRecord([&](const TAlarms& r, std::size_t i) { records.emplace_back(i, r); });
    } catch (const std::exception& e) {
        errors_.Show(QString::fromStdString(e.what()));
        return false;
    }
    ExportedCalendar exported;
    try {
        exported =
            ExportRecords(records, clock_, zone_->isChecked() ? SystemZoneName() : std::string());
    } catch (const std::exception& e) {
        errors_.Show(QString::fromStdString(e.what()));
        return false;
    }
    QFile file(path);
    // A write that took fewer bytes than it was given counts as a failure, just as one that
    // returns -1.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(exported.Text.data(), static_cast<qint64>(exported.Text.size())) !=
            static_cast<qint64>(exported.Text.size())) {
        errors_.Show(tr("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    // Refused alarms do not undo the export: the file is written by now, they are told together in
    // one box, and the result is still true.
    if (!exported.Refused.empty()) {
        QStringList lines;
        for (const auto& [index, reason] : exported.Refused)
            lines << tr("Alarm %1 was not exported: %2")
                         .arg(index)
                         .arg(QString::fromStdString(reason));
        errors_.Show(lines.join(QLatin1Char('\n')));
    }
    return true;
}

// Returns the items that kept the file from being imported. An empty result can mean success, a
// file with nothing to set or an error already shown; the Imported signal is what tells that
// alarms were added.
std::vector<ImportedItem> CalendarsPanel::ImportFrom(const QString& path, std::size_t asOneTime)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errors_.Show(tr("Cannot read %1: %2").arg(path, file.errorString()));
        return {};
    }
    const QByteArray bytes = file.readAll();
    ImportPlan plan;
    try {
        plan =
            PlanImport(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       clock_, asOneTime);
        // A single refused item ends the import before the first Append, so the user can choose
        // another way for the whole file without alarms being set twice.
        if (!plan.Refused.empty())
            return plan.Refused;
        AlarmFileSource alarms(alarmFile_, ScanOpen::ReadOnly);
        for (const TAlarms& r : plan.Records)
            alarms.Append(r);
    } catch (const std::exception& e) {
        errors_.Show(QString::fromStdString(e.what()));
        return {};
    }
    // A file with nothing to set is no error, but no alarm changed, so no signal is sent.
    if (!plan.Records.empty())
        emit Imported();
    return {};
}

void CalendarsPanel::ImportChosenFile()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Import Alarms"), {}, tr("iCalendar files (*.ics)"));
    if (path.isEmpty())
        return;
    const std::vector<ImportedItem> refused = ImportFrom(path);
    if (refused.empty())
        return;
    QStringList lines;
    for (const ImportedItem& item : refused)
        lines << tr("%1: %2").arg(QString::fromStdString(item.Item),
                                  QString::fromStdString(item.Reason));
    QMessageBox box(QMessageBox::Warning, tr("Import Alarms"),
                    tr("Nothing was imported: the alarm window cannot set these.\n\n%1")
                        .arg(lines.join(QLatin1Char('\n'))),
                    QMessageBox::Cancel, this);
    // This choice puts the file's path into the list instead of copying its alarms, so the file
    // has to stay where it is.
    QPushButton* subscribe = box.addButton(tr("Add as a &Calendar"), QMessageBox::AcceptRole);
    QPushButton* oneTime = box.addButton(tr("Import the Next &10 Times"), QMessageBox::ActionRole);
    box.exec();
    // The result of exec() names no standard button for those added by text, so the clicked button
    // itself is compared. Cancel and Escape match neither, and nothing is changed.
    if (box.clickedButton() == subscribe)
        AddCalendar(path);
    else if (box.clickedButton() == oneTime)
        ImportFrom(path, 10);
}

void CalendarsPanel::UpdateButtons()
{
    remove_->setEnabled(!list_->selectedItems().isEmpty());
    // Depends on the list and not on the selection: with no row chosen, SyncNow syncs all
    // calendars of servers.
    syncNow_->setEnabled(std::any_of(entries_.begin(), entries_.end(),
                                     [](const CalendarEntry& e) { return e.FromServer(); }));
}

// Takes the CalendarSync without owning it, so it must outlive the panel; null keeps the two
// server buttons hidden. The refresh at the end is needed because the Last Sync column asks sync_
// what is running or paused.
void CalendarsPanel::UseSync(CalendarSync* sync)
{
    sync_ = sync;
    addServer_->setVisible(sync_ != nullptr);
    syncNow_->setVisible(sync_ != nullptr);
    if (sync_)
        connect(sync_, &CalendarSync::Finished, this, &CalendarsPanel::Refresh);
    Refresh();
}

bool CalendarsPanel::AddServerCalendars(const QString& user, bool allowHttp,
                                        const QString& password, const QStringList& urls,
                                        const QStringList& names)
{
    std::vector<CalendarEntry> entries = entries_;
    std::vector<std::string> added;
    for (qsizetype i = 0; i < urls.size(); ++i) {
        // entries grows within the loop, so an address that comes twice in urls is added once. The
        // same address under another user is a calendar of its own.
        if (std::any_of(entries.begin(), entries.end(), [&](const CalendarEntry& e) {
                return e.Server == urls[i].toStdString() && e.User == user.toStdString();
            }))
            continue; // already rings
        // The name is settled first, as the cache's path is made from it. names must be at least
        // as long as urls.
        CalendarEntry e{NewCalendarName(names[i].toStdString(), entries), ""};
        e.Path = CalendarCacheBeside(alarmFile_, e.Name);
        e.Server = urls[i].toStdString();
        e.User = user.toStdString();
        e.AllowHttp = allowHttp;
        entries.push_back(e);
        added.push_back(e.Name);
    }
    // Written before a sync starts: SyncWith looks its calendar up in the list file and would
    // start nothing for a name not yet there.
    if (!Write(entries))
        return false;
    if (sync_)
        for (const std::string& name : added)
            sync_->SyncWith(name, password);
    // The refresh within Write came before the syncs began; this one lets the rows show them as
    // running.
    Refresh();
    return true;
}

void CalendarsPanel::SyncNow()
{
    if (!sync_)
        return;
    const QList<QTreeWidgetItem*> chosen = list_->selectedItems();
    // No selection means all of them, and the loop below then has nothing to do. A selection of
    // local calendars alone syncs nothing.
    if (chosen.isEmpty())
        sync_->SyncNow();
    for (QTreeWidgetItem* item : chosen) {
        const CalendarEntry& e =
            entries_[static_cast<std::size_t>(list_->indexOfTopLevelItem(item))];
        if (e.FromServer())
            sync_->SyncNow(e.Name);
    }
    // Left until after the loop, since a refresh deletes the items that chosen points to.
    Refresh();
}

// Opens a panel for the first alarm file among the sources, whose path also says where the list
// and the caches lie; without such a source nothing opens. The panel deletes itself on closing, so
// its pointer is not kept.
void ShowCalendarsPanel(const AlarmSources& sources, const Clock& clock, ErrorBox& errors,
                        CalendarSync* sync, QWidget* parent)
{
    for (const auto& s : sources.All())
        if (const auto* file = dynamic_cast<const AlarmFileSource*>(s.get())) {
            auto* panel = new CalendarsPanel(file->Path(), clock, errors, parent);
            panel->setAttribute(Qt::WA_DeleteOnClose);
            panel->UseSync(sync);
            panel->show();
            return;
        }
}

} // namespace tindra
