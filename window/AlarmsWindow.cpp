// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmsWindow.h"

#include "AlarmFile.h"
#include "AlarmList.h"
#include "AlarmRowActions.h"
#include "CalendarsPanel.h"
#include "PlatformFile.h"
#include "QtConversions.h"
#include "Snooze.h"
#include "UserAutostart.h"

#include <QAction>
#include <QFileInfo>
#include <QPromise>
#include <QShowEvent>
#include <QThreadPool>
#include <algorithm>
#include <optional>

namespace tindra {

namespace {

// Up to about this many records are read at once, in a few milliseconds; a
// longer list is read on another thread, so that the event loop goes on.
constexpr std::size_t ReadAtOnce = 4096;
// The chosen rows kept chosen over a refresh are each looked for again; past
// this many the choice is let go rather than the list held up.
constexpr std::size_t ChoiceKept = 1000;

// One reader at a time for every list, on a thread of its own: each thread
// the heap serves keeps some memory of its own for good.
QThreadPool& Reader()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}

} // namespace

AlarmsWindow::AlarmsWindow(AlarmSources& sources, const Clock& clock, ErrorBox& errors,
                           QWidget* parent)
    : ListWindow(tr("Tindra Alarms"), {tr("When"), tr("Message"), tr("Sound"), tr("Rings In")},
                 parent),
      sources_(sources), clock_(clock), errors_(errors)
{
    setObjectName(QStringLiteral("TindraAlarms"));
    model_ = new AlarmRowsModel({tr("When"), tr("Message"), tr("Sound"), tr("Rings In")}, this);
    SetModel(model_);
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
    connect(List()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AlarmsWindow::UpdateButtons);
    connect(List()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &AlarmsWindow::UpdateButtons);
    change_ = AddButton(tr("C&hange…"));
    skip_ = AddButton(tr("S&kip Next"));
    change_->setToolTip(tr("Open the alarm in the alarm window; OK puts the changed alarm in its "
                           "place (Enter)"));
    connect(change_, &QPushButton::clicked, this, &AlarmsWindow::ChangeCurrent);
    connect(skip_, &QPushButton::clicked, this, &AlarmsWindow::SkipCurrent);
    // A double-click and Enter on a row.
    connect(List(), &QAbstractItemView::activated, this, &AlarmsWindow::ChangeCurrent);
    connect(model_, &AlarmRowsModel::SwitchAsked, this, &AlarmsWindow::RowChecked);
    connect(&reader_, &QFutureWatcher<void>::finished, this, [this] {
        reading_ = false;
        std::shared_ptr<AlarmRows> rows = std::move(read_);
        // Closed meanwhile: what was read goes with the rest.
        if (!isVisible()) {
            readAgain_ = false;
            return;
        }
        ShowRows(std::move(rows));
        if (readAgain_) {
            readAgain_ = false;
            Refresh();
        }
    });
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
    connect(&tick_, &QTimer::timeout, this, &AlarmsWindow::Tick);
    UpdateButtons();
}

std::vector<std::int64_t> AlarmsWindow::SourcesStamp() const
{
    std::vector<std::int64_t> stamp{static_cast<std::int64_t>(sources_.All().size())};
    for (const std::string& path : sources_.Watched()) {
        FileInfo info;
        const int failed = PathInfo(path, info);
        for (const std::uint64_t v : {std::uint64_t(failed), info.Size, info.Device, info.Identity})
            stamp.push_back(static_cast<std::int64_t>(v));
        stamp.push_back(info.ModifiedNs);
        stamp.push_back(info.ChangedNs);
    }
    return stamp;
}

void AlarmsWindow::Refresh()
{
    if (reading_) {
        readAgain_ = true;
        return;
    }
    // Taken before the files are read: a change while they are read is a
    // change the next look sees.
    stamp_ = SourcesStamp();
    std::shared_ptr<AlarmRows> rows;
    ExceptionGuard(errors_).Run(
        [&] { rows = std::make_shared<AlarmRows>(sources_, clock_.Now()); });
    if (!rows)
        return;
    if (rows->Weight() <= ReadAtOnce) {
        rows->Collect();
        ShowRows(std::move(rows));
        return;
    }
    reading_ = true;
    read_ = rows;
    auto done = std::make_shared<QPromise<void>>();
    reader_.setFuture(done->future());
    done->start();
    Reader().start([rows, done] {
        rows->Collect();
        done->finish();
    });
}

void AlarmsWindow::RefreshIfChanged()
{
    // A long list looks again once the event that told of the change is
    // done: the program arms for the change first, and the two hold the
    // event loop one after the other, not together.
    if (reading_ || static_cast<std::size_t>(model_->rowCount()) > ReadAtOnce) {
        if (!lookPending_) {
            lookPending_ = true;
            QTimer::singleShot(0, this, [this] {
                lookPending_ = false;
                LookAgain();
            });
        }
        return;
    }
    LookAgain();
}

void AlarmsWindow::LookAgain()
{
    // While the files are read, the stamp is the one they are being read at,
    // and the rows are the reader's alone.
    if (reading_) {
        if (SourcesStamp() != stamp_)
            Refresh();
        return;
    }
    const AlarmRows* rows = model_->Rows();
    const bool fallenDue =
        rows && rows->Size() > 0 && !rows->Row(0).Off && rows->Row(0).WhenMs <= ToMs(clock_.Now());
    if (fallenDue || !rows || SourcesStamp() != stamp_)
        Refresh();
}

void AlarmsWindow::Tick()
{
    // Only the time until each alarm moves on, unless one has fallen due.
    const AlarmRows* rows = model_->Rows();
    const TDateTime now = clock_.Now();
    if (rows && rows->Size() > 0 && !rows->Row(0).Off && rows->Row(0).WhenMs <= ToMs(now))
        Refresh();
    else
        model_->SetNow(now);
}

std::vector<int> AlarmsWindow::ChosenRows() const
{
    std::vector<int> chosen;
    for (const QItemSelectionRange& range : List()->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            chosen.push_back(row);
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

void AlarmsWindow::ShowRows(std::shared_ptr<AlarmRows> rows)
{
    if (!rows)
        return;
    if (rows->Failure())
        ExceptionGuard(errors_).Run([&] { std::rethrow_exception(rows->Failure()); });

    // Known again by their sources' keys: a removal moves the alarms after it.
    std::vector<Occurrence> chosen;
    const std::vector<int> chosenRows = ChosenRows();
    if (chosenRows.size() <= ChoiceKept)
        for (const int row : chosenRows)
            if (std::optional<Occurrence> a = model_->At(row))
                chosen.push_back(std::move(*a));
    const std::optional<Occurrence> current = Current();

    model_->SetRows(rows);
    QItemSelection selection;
    for (const Occurrence& a : chosen)
        if (const auto row = rows->Find(a)) {
            const int r = static_cast<int>(*row);
            selection.select(model_->index(r, 0), model_->index(r, model_->columnCount() - 1));
        }
    if (!selection.isEmpty())
        List()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (current)
        if (const auto row = rows->Find(*current))
            List()->selectionModel()->setCurrentIndex(model_->index(static_cast<int>(*row), 0),
                                                      QItemSelectionModel::NoUpdate);
    if (chooseFirst_) {
        chooseFirst_ = false;
        ChooseFirstRow();
    }
    FitColumns();
    UpdateButtons();
    emit Listed();
}

std::vector<Occurrence> AlarmsWindow::Shown() const
{
    std::vector<Occurrence> shown;
    for (int row = 0; row < model_->rowCount(); ++row)
        if (std::optional<Occurrence> a = model_->At(row))
            shown.push_back(std::move(*a));
    return shown;
}

std::optional<Occurrence> AlarmsWindow::Current() const
{
    return model_->At(List()->currentIndex().row());
}

void AlarmsWindow::ChangeCurrent()
{
    if (const std::optional<Occurrence> a = Current(); a && CanChange(sources_, *a))
        emit ChangeRequested(*a);
}

void AlarmsWindow::SkipCurrent()
{
    const std::optional<Occurrence> a = Current();
    if (!a || !CanSkip(sources_, *a))
        return;
    const Occurrence alarm = *a;
    ExceptionGuard(errors_).Run([&] { ToggleSkip(sources_, alarm, clock_.Now()); });
    Refresh();
    emit AlarmsChanged();
}

void AlarmsWindow::RowChecked(int row, bool on)
{
    const std::optional<Occurrence> a = model_->At(row);
    if (!a || on == !a->SwitchedOff)
        return;
    const Occurrence alarm = *a;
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
    const std::vector<int> chosen = ChosenRows();
    for (const int row : chosen)
        if (std::optional<Occurrence> a = model_->At(row))
            alarms.push_back(std::move(a->Id));
    if (alarms.empty())
        return;
    Remove(alarms);
    // The row that took the place of the first removed one, so that Delete can go on.
    List()->clearSelection();
    const int count = model_->rowCount();
    if (count > 0)
        List()->setCurrentIndex(model_->index(std::min(chosen.front(), count - 1), 0));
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
    const AlarmRows* rows = model_->Rows();
    bool writable = rows && List()->selectionModel()->hasSelection();
    std::vector<int> sourceWritable(sources_.All().size(), -1); // not yet asked
    for (const int row : writable ? ChosenRows() : std::vector<int>()) {
        const std::uint16_t s = rows->Row(static_cast<std::size_t>(row)).Source;
        if (s < sourceWritable.size() && sourceWritable[s] < 0)
            sourceWritable[s] = sources_.All()[s]->Writable() ? 1 : 0;
        writable = writable && s < sourceWritable.size() && sourceWritable[s] == 1;
        if (!writable)
            break;
    }
    delete_->setEnabled(writable);
    undo_->setEnabled(!removed_.empty());
    const std::optional<Occurrence> current = Current();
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
    // setChecked emits toggled but not clicked, so this does not run StartWithSessionClicked.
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
    // After a failure this puts the box back to the actual state, as the click has already flipped
    // it.
    ShowAutostart();
}

void AlarmsWindow::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        // The desktop's start-up settings may have changed it meanwhile.
        ShowAutostart();
        // Undo is for removals made while the window is open.
        removed_.clear();
        chooseFirst_ = true;
        Refresh();
        tick_.start();
    }
    ListWindow::showEvent(event);
}

void AlarmsWindow::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous()) {
        tick_.stop();
        // Nothing of the list is kept while it is closed; it is read afresh
        // when it opens.
        model_->SetRows(nullptr);
        stamp_.clear();
    }
    ListWindow::hideEvent(event);
    if (!event->spontaneous())
        emit Closed();
}

} // namespace tindra
