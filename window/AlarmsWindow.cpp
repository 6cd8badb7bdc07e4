// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmsWindow.h"

#include "AlarmFile.h"
#include "AlarmList.h"
#include "AlarmRowActions.h"
#include "CalendarsPanel.h"
#include "QtConversions.h"
#include "Snooze.h"
#include "UserAutostart.h"

#include <QAction>
#include <QFileInfo>
#include <QShowEvent>
#include <algorithm>
#include <optional>
#include <set>

namespace tindra {

namespace {

QString WhenText(const Occurrence& a)
{
    // A calendar's repetitions are no weekday set: its next moment says when.
    if (!a.Recurring || std::none_of(a.Days.begin(), a.Days.end(), [](bool d) { return d; }))
        return MomentText(a.When);
    return QString::fromStdString(WeekdaysText(a.Days)) + QLatin1Char(' ') + ClockTimeText(a.When);
}

} // namespace

AlarmsWindow::AlarmsWindow(AlarmSources& sources, const Clock& clock, ErrorBox& errors,
                           QWidget* parent)
    : ListWindow(tr("Tindra Alarms"), {tr("When"), tr("Message"), tr("Sound"), tr("Rings In")},
                 parent),
      sources_(sources), clock_(clock), errors_(errors)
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
    connect(List(), &QTreeWidget::currentItemChanged, this, &AlarmsWindow::UpdateButtons);
    change_ = AddButton(tr("C&hange…"));
    skip_ = AddButton(tr("S&kip Next"));
    change_->setToolTip(tr("Open the alarm in the alarm window; OK puts the changed alarm in its "
                           "place (Enter)"));
    connect(change_, &QPushButton::clicked, this, &AlarmsWindow::ChangeCurrent);
    connect(skip_, &QPushButton::clicked, this, &AlarmsWindow::SkipCurrent);
    // A double-click and Enter on a row.
    connect(List(), &QTreeWidget::itemActivated, this, &AlarmsWindow::ChangeCurrent);
    connect(List(), &QTreeWidget::itemChanged, this, &AlarmsWindow::RowChecked);
    QPushButton* calendars = AddButton(tr("&Calendars..."));
    calendars->setToolTip(tr("The calendars whose alarms ring too"));
    connect(calendars, &QPushButton::clicked, this,
            [this] { ShowCalendarsPanel(sources_, clock_, errors_, sync_, this); });

    startWithSession_ = new QCheckBox(tr("Start With The &Session"), this);
    startWithSession_->setToolTip(
        tr("Start Tindra when you log in, so that your alarms ring after a restart"));
    AddLeading(startWithSession_);
    connect(startWithSession_, &QCheckBox::clicked, this, &AlarmsWindow::StartWithSessionClicked);
    shippedAutostart_ = ShippedAutostartEntry();

    ringMinutes_ = new QSpinBox(this);
    ringMinutes_->setRange(UntilStopped, MaxRingMinutes);
    ringMinutes_->setSpecialValueText(tr("Ring until stopped"));
    ringMinutes_->setPrefix(tr("Ring for "));
    ringMinutes_->setSuffix(tr(" min"));
    ringMinutes_->setAccessibleName(tr("Ring for how many minutes"));
    ringMinutes_->setToolTip(tr("How long an alarm rings when no one stops it; it then counts "
                                "as missed"));
    AddLeading(ringMinutes_);
    connect(ringMinutes_, &QSpinBox::valueChanged, this, [this](int minutes) {
        if (!filling_)
            emit RingMinutesChosen(minutes);
    });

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
    UpdateButtons();
}

void AlarmsWindow::Refresh()
{
    // Known again by their sources' keys: a removal moves the alarms after it.
    const auto keyOf = [](const Occurrence& a) { return std::pair(a.Id.Source, a.Id.Key); };
    std::set<std::pair<std::string, std::string>> chosen;
    std::optional<std::pair<std::string, std::string>> current;
    for (int row = 0; row < List()->topLevelItemCount(); ++row) {
        const Occurrence& a = shown_[static_cast<std::size_t>(row)];
        if (List()->topLevelItem(row)->isSelected())
            chosen.insert(keyOf(a));
        if (List()->currentItem() == List()->topLevelItem(row))
            current = keyOf(a);
    }

    const TDateTime now = clock_.Now();
    shown_.clear();
    ExceptionGuard(errors_).Run([&] {
        shown_ = sources_.Upcoming(now);
        // What is off stays in the list, after what can ring.
        for (Occurrence& a : sources_.Off(now))
            shown_.push_back(std::move(a));
    });

    filling_ = true;
    List()->clear();
    for (const Occurrence& a : shown_) {
        QTreeWidgetItem* item = AddRow({WhenText(a), QString::fromStdString(a.Message),
                                        QFileInfo(QString::fromStdString(a.Sound)).fileName(),
                                        QString::fromStdString(TimeUntilText(a.When, now))});
        ShowRowState(item, a, WhenText(a));
        if (a.Id.Source != AlarmFileName)
            item->setToolTip(1,
                             tr("From the calendar %1").arg(QString::fromStdString(a.Id.Source)));
        item->setSelected(chosen.count(keyOf(a)) > 0);
        if (current == keyOf(a))
            List()->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
    filling_ = false;
    FitColumns();
    UpdateButtons();
}

const Occurrence* AlarmsWindow::Current() const
{
    const int row = List()->indexOfTopLevelItem(List()->currentItem());
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.size())
        return nullptr;
    return &shown_[static_cast<std::size_t>(row)];
}

void AlarmsWindow::ChangeCurrent()
{
    if (const Occurrence* a = Current(); a && CanChange(sources_, *a))
        emit ChangeRequested(*a);
}

void AlarmsWindow::SkipCurrent()
{
    const Occurrence* a = Current();
    if (!a || !CanSkip(sources_, *a))
        return;
    const Occurrence alarm = *a;
    ExceptionGuard(errors_).Run([&] { ToggleSkip(sources_, alarm, clock_.Now()); });
    Refresh();
    emit AlarmsChanged();
}

void AlarmsWindow::RowChecked(QTreeWidgetItem* item, int column)
{
    if (filling_ || column != 0)
        return;
    const int row = List()->indexOfTopLevelItem(item);
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.size())
        return;
    const Occurrence alarm = shown_[static_cast<std::size_t>(row)];
    const bool on = item->checkState(0) == Qt::Checked;
    if (on == !alarm.SwitchedOff)
        return;
    // Not from within the list's own signal: the switch reads the list anew.
    QTimer::singleShot(0, this, [this, alarm, on] {
        ExceptionGuard(errors_).Run([&] { SwitchAlarm(sources_, alarm, on); });
        Refresh();
        emit AlarmsChanged();
    });
}

void AlarmsWindow::DeleteSelected()
{
    std::vector<AlarmId> alarms;
    int firstRow = -1;
    for (int row = 0; row < List()->topLevelItemCount(); ++row) {
        if (!List()->topLevelItem(row)->isSelected())
            continue;
        alarms.push_back(shown_[static_cast<std::size_t>(row)].Id);
        if (firstRow < 0)
            firstRow = row;
    }
    if (alarms.empty())
        return;
    Remove(alarms);
    // The row that took the place of the first removed one, so that Delete can go on.
    List()->clearSelection();
    const int count = List()->topLevelItemCount();
    if (count > 0)
        List()->setCurrentItem(List()->topLevelItem(std::min(firstRow, count - 1)));
}

void AlarmsWindow::RemovePastAlarms()
{
    std::vector<AlarmId> alarms;
    ExceptionGuard(errors_).Run([&] {
        for (const auto& source : sources_.All())
            if (source->Writable())
                for (AlarmId& id : source->Past(clock_.Now()))
                    alarms.push_back(std::move(id));
    });
    if (!alarms.empty())
        Remove(alarms);
}

void AlarmsWindow::Remove(const std::vector<AlarmId>& alarms)
{
    ExceptionGuard(errors_).Run([&] {
        std::vector<AlarmId> removed;
        // Looked for again where each source holds them now: another program
        // may have changed them since the list was read.
        for (const auto& source : sources_.All()) {
            std::vector<AlarmId> mine;
            for (const AlarmId& id : alarms)
                if (id.Source == source->Name())
                    mine.push_back(id);
            if (mine.empty())
                continue;
            for (AlarmId& id : source->Remove(mine))
                removed.push_back(std::move(id));
        }
        if (!removed.empty())
            removed_ = std::move(removed);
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
            if (AlarmSource* source = sources_.Find(removed_.front().Source))
                source->Restore({removed_.front()});
            removed_.erase(removed_.begin());
        }
    });
    Refresh();
    emit AlarmsChanged();
}

void AlarmsWindow::UpdateButtons()
{
    // A calendar's alarms are changed in the calendar, not here.
    bool writable = !List()->selectedItems().isEmpty();
    for (int row = 0; row < List()->topLevelItemCount(); ++row)
        if (List()->topLevelItem(row)->isSelected()) {
            const AlarmSource* source =
                sources_.Find(shown_[static_cast<std::size_t>(row)].Id.Source);
            writable = writable && source && source->Writable();
        }
    delete_->setEnabled(writable);
    undo_->setEnabled(!removed_.empty());
    const Occurrence* current = Current();
    change_->setEnabled(current && CanChange(sources_, *current));
    skip_->setEnabled(current && CanSkip(sources_, *current));
    skip_->setText(current && current->Skipped ? tr("Don't S&kip") : tr("S&kip Next"));
    skip_->setToolTip(current && current->Skipped
                          ? tr("Let the skipped occurrence ring again")
                          : tr("Skip only the next occurrence of the weekly alarm"));
}

void AlarmsWindow::ShowRingMinutes(int minutes)
{
    filling_ = true;
    ringMinutes_->setValue(minutes);
    filling_ = false;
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
