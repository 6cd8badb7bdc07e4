// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmsWindow.h"

#include "AlarmFile.h"
#include "UserAutostart.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QShowEvent>
#include <algorithm>
#include <set>

namespace tindra {

namespace {

QString WhenText(const ListedAlarm& a)
{
    if (!a.Record.Recurring)
        return MomentText(a.When);
    return QString::fromStdString(WeekdaysText(a.Record.Days)) + QLatin1Char(' ') +
           ClockTimeText(a.When);
}

} // namespace

AlarmsWindow::AlarmsWindow(std::string alarmFile, const Clock& clock, ErrorBox& errors,
                           QWidget* parent)
    : ListWindow(tr("Tindra Alarms"), {tr("When"), tr("Message"), tr("Sound"), tr("Rings In")},
                 parent),
      alarmFile_(std::move(alarmFile)), clock_(clock), errors_(errors)
{
    setObjectName(QStringLiteral("TindraAlarms"));
    List()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SetElidedColumn(1); // the message
    delete_ = AddButton(tr("&Delete"));
    undo_ = AddButton(tr("&Undo"));
    removePast_ = AddButton(tr("Remove &Past Alarms"));
    delete_->setToolTip(tr("Delete the chosen alarms (Delete)"));
    undo_->setToolTip(tr("Put the last deleted alarms back (Ctrl+Z)"));
    removePast_->setToolTip(tr("Remove every alarm that can never ring again"));
    connect(delete_, &QPushButton::clicked, this, &AlarmsWindow::DeleteSelected);
    connect(undo_, &QPushButton::clicked, this, &AlarmsWindow::Undo);
    connect(removePast_, &QPushButton::clicked, this, &AlarmsWindow::RemovePastAlarms);
    connect(List(), &QTreeWidget::itemSelectionChanged, this, &AlarmsWindow::UpdateButtons);

    startWithSession_ = new QCheckBox(tr("Start With The &Session"), this);
    startWithSession_->setToolTip(
        tr("Start Tindra when you log in, so that your alarms ring after a restart"));
    AddLeading(startWithSession_);
    connect(startWithSession_, &QCheckBox::clicked, this, &AlarmsWindow::StartWithSessionClicked);
    shippedAutostart_ = ShippedAutostartEntry();

    const auto shortcut = [this](QKeySequence::StandardKey key, void (AlarmsWindow::*slot)()) {
        auto* action = new QAction(this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    shortcut(QKeySequence::Delete, &AlarmsWindow::DeleteSelected);
    shortcut(QKeySequence::Undo, &AlarmsWindow::Undo);

    tick_.setInterval(30'000);
    connect(&tick_, &QTimer::timeout, this, &AlarmsWindow::Refresh);
    changed_.setSingleShot(true);
    changed_.setInterval(100);
    connect(&changed_, &QTimer::timeout, this, [this] {
        Watch();
        if (isVisible())
            Refresh();
    });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &changed_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &changed_,
            qOverload<>(&QTimer::start));
    UpdateButtons();
}

// A file replaced by a rename is a new file to the watcher: it is watched again.
void AlarmsWindow::Watch()
{
    const QString file = QFile::decodeName(QByteArray::fromStdString(alarmFile_));
    const QString folder = QFileInfo(file).absolutePath();
    if (!watcher_.directories().contains(folder))
        watcher_.addPath(folder);
    if (!watcher_.files().contains(file) && QFileInfo::exists(file))
        watcher_.addPath(file);
}

void AlarmsWindow::Refresh()
{
    // Known again by their bytes: a removal moves the records after it.
    std::set<RecordBytes> chosen;
    std::optional<RecordBytes> current;
    for (int row = 0; row < List()->topLevelItemCount(); ++row) {
        const RecordBytes bytes = EncodeRecord(shown_[static_cast<std::size_t>(row)].Record);
        if (List()->topLevelItem(row)->isSelected())
            chosen.insert(bytes);
        if (List()->currentItem() == List()->topLevelItem(row))
            current = bytes;
    }

    std::vector<TAlarms> records;
    ExceptionGuard(errors_).Run([&] { records = ReadAlarmFile(alarmFile_); });
    const TDateTime now = clock_.Now();
    shown_ = UpcomingAlarms(records, now);

    List()->clear();
    for (const ListedAlarm& a : shown_) {
        QTreeWidgetItem* item =
            AddRow({WhenText(a), QString::fromStdString(a.Record.MessageText()),
                    QFileInfo(QString::fromStdString(a.Record.SoundText())).fileName(),
                    QString::fromStdString(TimeUntilText(a.When, now))});
        const RecordBytes bytes = EncodeRecord(a.Record);
        item->setSelected(chosen.count(bytes) > 0);
        if (current == bytes)
            List()->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
    FitColumns();
    UpdateButtons();
}

void AlarmsWindow::DeleteSelected()
{
    std::vector<TAlarms> records;
    int firstRow = -1;
    for (int row = 0; row < List()->topLevelItemCount(); ++row) {
        if (!List()->topLevelItem(row)->isSelected())
            continue;
        records.push_back(shown_[static_cast<std::size_t>(row)].Record);
        if (firstRow < 0)
            firstRow = row;
    }
    if (records.empty())
        return;
    Remove(records);
    // The row that took the place of the first removed one, so that Delete can go on.
    List()->clearSelection();
    const int count = List()->topLevelItemCount();
    if (count > 0)
        List()->setCurrentItem(List()->topLevelItem(std::min(firstRow, count - 1)));
}

void AlarmsWindow::RemovePastAlarms()
{
    std::vector<TAlarms> records;
    ExceptionGuard(errors_).Run([&] {
        const std::vector<TAlarms> all = ReadAlarmFile(alarmFile_);
        for (const std::size_t index : PastRecords(all, clock_.Now()))
            records.push_back(all[index]);
    });
    if (!records.empty())
        Remove(records);
}

void AlarmsWindow::Remove(const std::vector<TAlarms>& records)
{
    ExceptionGuard(errors_).Run([&] {
        // Looked for again in the file as it is now: another program may have
        // changed it since the list was read.
        const std::vector<TAlarms> all = ReadAlarmFile(alarmFile_);
        const std::vector<std::size_t> indices = FindRecords(all, records);
        if (indices.empty())
            return;
        RemoveRecords(alarmFile_, indices);
        removed_.clear();
        for (const std::size_t index : indices)
            removed_.push_back(all[index]);
    });
    Refresh();
    emit AlarmsChanged();
}

void AlarmsWindow::Undo()
{
    if (removed_.empty())
        return;
    ExceptionGuard(errors_).Run([&] {
        while (!removed_.empty()) {
            AppendRecord(alarmFile_, removed_.front());
            removed_.erase(removed_.begin());
        }
    });
    Refresh();
    emit AlarmsChanged();
}

void AlarmsWindow::UpdateButtons()
{
    delete_->setEnabled(!List()->selectedItems().isEmpty());
    undo_->setEnabled(!removed_.empty());
}

void AlarmsWindow::SetShippedAutostartEntry(const QString& path)
{
    shippedAutostart_ = path;
    ShowAutostart();
}

void AlarmsWindow::ShowAutostart()
{
    const bool on = UserAutostartOn();
    startWithSession_->setChecked(on);
    // Without the entry beside the program (a build run where it was built)
    // there is nothing to turn on; what is on can always be turned off.
    startWithSession_->setEnabled(on || QFileInfo::exists(shippedAutostart_));
}

void AlarmsWindow::StartWithSessionClicked(bool on)
{
    if (!SetUserAutostart(on, shippedAutostart_))
        errors_.Show(
            on ? tr("Tindra could not put its entry into %1.").arg(UserAutostartEntryPath())
               : tr("Tindra could not remove %1.").arg(UserAutostartEntryPath()));
    ShowAutostart();
}

void AlarmsWindow::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        // The desktop's start-up settings may have changed it meanwhile.
        ShowAutostart();
        // Undo is for removals made while the window is open.
        removed_.clear();
        Watch();
        Refresh();
        tick_.start();
    }
    ListWindow::showEvent(event);
}

void AlarmsWindow::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        tick_.stop();
    ListWindow::hideEvent(event);
}

} // namespace tindra
