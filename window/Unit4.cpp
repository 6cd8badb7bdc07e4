// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit4.h"

#include "Accessibility.h"
#include "AcknowledgeOnStop.h"
#include "AdvDateTimePicker.h"
#include "AdvGlassButton.h"
#include "AdvSmoothSlider.h"
#include "AdvSmoothSpinner.h"
#include "AeroButtons.h"
#include "AlarmClockIcon.h"
#include "AlarmRequests.h"
#include "AlarmSwitches.h"
#include "AlarmWake.h"
#include "CalendarSync.h"
#include "CurvyEdit.h"
#include "HTMLCheckList.h"
#include "HandledMark.h"
#include "HintBalloon.h"
#include "HourClock.h"
#include "Look.h"
#include "QtConversions.h"
#include "ServerPassword.h"
#include "UserChannel.h"
#include "WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QShowEvent>

namespace tindra {

namespace {

// How long start-up leaves the processor to the tray to dock the icon, at most,
// before it builds the window; the alarms are still armed well within a second.
constexpr int TrayDockWaitMs = 100;

} // namespace

TAlarm::TAlarm(AlarmServices services, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      services_(std::move(services)), files_(services_.documentsFolder, services_.programFolder),
      scheduler_(services_.clock, sources_), ringer_(services_.player),
      sequence_(scheduler_, ringer_, sources_, services_.clock, [this] { return DefaultSound(); }),
      following_(
          sources_, services_.clock, services_.errorBox,
          [this](const QString& message) { Notice(NoticeText(tr("Calendar Alarm"), message)); }),
      end_({*this, files_, sequence_, services_.errorBox, services_.sleep, services_.terminate,
            [this](const QString& text) { Notice(text); }, [this] { BtnCancelClick(); }}),
      sound_(std::make_unique<SoundChoice>(services_.player)),
      AdvSmartMessageBox1_(this, services_.noticeClock), Notifications_(services_.notificationBus),
      TrayIcon1_(AlarmClockIcon(), services_.trayKind),
      lists_(sources_, services_.clock, services_.errorBox),
      width_(*this, BorderWidth, ClientHeight, services_.sleep)
{
    // A window of its own to assistive technology, not a panel; told before it is named.
    SetAccessibleWindowRole(this, QAccessible::Window);
    if (services_.trayAvailable) {
        TrayStarted_ = TrayIcon1_.Start(services_.trayAvailable());
        LetTheTrayShowTheIcon(TrayDockWaitMs);
    }
    // Reading the font database is slow, and only the window's controls need it:
    // it waits until the icon is in the tray.
    Look::registerTahoma();
    setObjectName(QStringLiteral("Alarm"));
    setWindowTitle(tr("Alarm"));
    setWindowIcon(AlarmClockIcon());
    // Every window of the program, the notices and boxes too, shows the clock.
    QApplication::setWindowIcon(windowIcon());
    setFont(Look::captionFont());
    // It stays on top while the user works in other windows, and its tooltips
    // are where the chosen message and sound show.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // One sheet of glass over the whole window, where a compositor can show it.
    if (services_.glass->compositionEnabled())
        setAttribute(Qt::WA_TranslucentBackground);
    AdvSmartMessageBox1_.SetRollDurationMs(services_.noticeRollMs);

    controls_ = std::make_unique<AlarmControls>(this);
    keys_ = std::make_unique<WindowKeys>(WindowKeys::Parts{*this, *controls_, TrayIcon1_,
                                                           [this] { return HelpFile(); },
                                                           HelpContext, services_.openUrl});
    showing_ = std::make_unique<WindowShowing>(WindowShowing::Parts{
        *this, width_, *controls_->AdvGlassButton1, Notifications_, [this] { return Ringing(); }});
    requests_ = std::make_unique<AlarmRequestHost>(
        AlarmRequestHost::Parts{*this, *controls_, scheduler_, ringer_, *sound_, files_,
                                services_.player, services_.clock});
    entry_ = std::make_unique<MessageAndSound>(
        MessageAndSound::Parts{*this, *controls_, *sound_, services_.player, services_.errorBox,
                               services_.fileDialog, [this](const QString& text) {
                                   // Long enough to be read.
                                   AdvSmartMessageBox1_.DefaultMessage().MaxDurationMs = 4000;
                                   AdvSmartMessageBox1_.DefaultMessage().MinDurationMs = 4000;
                                   Notice(text);
                               }});
    change_ = std::make_unique<AlarmChange>(
        AlarmChange::Parts{*controls_, *entry_, *sound_, services_.player, sources_,
                           [this]() -> AlarmFileSource& { return AlarmFile(); }});
    WireControls();
    controls_->AdvDateTimePicker1->setToday([this] { return ToQDate(services_.clock.Now()); });
    controls_->AdvSmoothSpinner1->balloon()->setTranslucent(
        testAttribute(Qt::WA_TranslucentBackground));

    connect(&TrayIcon1_, &TTrayIcon::Click, this, &TAlarm::TrayIcon1Click);
    connect(&TrayIcon1_, &TTrayIcon::DoubleClick, this, &TAlarm::SetAnAlarm1Click);
    connect(&TrayIcon1_, &TTrayIcon::SetAnAlarm, this, &TAlarm::SetAnAlarm1Click);
    connect(&TrayIcon1_, &TTrayIcon::Exit, this, &TAlarm::Exit1Click);

    lengths_ = std::make_unique<RingLengths>(RingLengths::Parts{
        sequence_, ringer_, files_, services_.clock, services_.errorBox, *this, TrayIcon1_,
        Notifications_, lists_, [this](const QString& text) { Notice(text); },
        [this] { BtnCancelClick(); }});
    connect(&TrayIcon1_, &TTrayIcon::ShowAlarms, this, &TAlarm::ShowAlarms1Click);
    connect(&TrayIcon1_, &TTrayIcon::Snooze, this, &TAlarm::Snooze1Click);
    connect(&TrayIcon1_, &TTrayIcon::Stop, this, &TAlarm::StopFromNotification);
    connect(&TrayIcon1_, &TTrayIcon::MenuAboutToShow, this,
            [this] { TrayIcon1_.Stop1()->setEnabled(Ringing()); });
    WireHelpers();
}

// The tray, the Snooze button and the tooltip follow the arming and the ring.
void TAlarm::WireHelpers()
{
    connect(&scheduler_, &AlarmScheduler::Timer, this, &TAlarm::Timer1Timer);
    nextSound_ = std::make_unique<NextAlarmSound>(
        NextAlarmSound::Parts{scheduler_, *sound_, [this] { return isVisible(); },
                              [this](const QString& text) { Notice(text); }},
        sequence_);
    connect(&sequence_, &RingSequence::RingStarted, this, &TAlarm::ShowRing);
    connect(&sequence_, &RingSequence::Unanswered, this, &TAlarm::RingUnanswered);
    connect(&lists_, &AlarmListWindows::AlarmsChanged, this, &TAlarm::RescanIfIdle);
    connect(&lists_, &AlarmListWindows::ChangeRequested, this, &TAlarm::ChangeAlarm);
    connect(&following_, &SourceFollowing::Changed, this, &TAlarm::AlarmFileChanged);
    presence_ = std::make_unique<RingPresence>(RingPresence::Parts{
        scheduler_, ringer_, services_.clock, TrayIcon1_, Notifications_, *SnoozeButton(),
        [this](const QDate& day) { return controls_->AdvDateTimePicker1->dateText(day); }});
    connect(&ringer_, &Ringer::Tick, this, &TAlarm::Timer2Timer);
    lists_.Follow(sequence_, scheduler_, ringer_);
    if (services_.wake)
        services_.wake->Follow(scheduler_, ringer_);
    // The ring's notification does what the window's buttons do.
    TrayIcon1_.UseNotifications(&Notifications_);
    connect(&Notifications_, &DesktopNotifications::StopRequested, this,
            &TAlarm::StopFromNotification);
}

TAlarm::~TAlarm() = default;

void TAlarm::FormCreate()
{
    files_.Open();
    UseUsersClock();
    // Known before the first arming, so that a wake turned off asks nothing.
    if (services_.wake)
        services_.wake->SetTurnedOn(
            WakeComputerSetting(files_.Setting(WakeComputerKey, {}).toStdString()));
    following_.Start(files_.AlarmFile());
    scheduler_.SetHandledMarkFile(FilePath(files_.HandledMarkPath()));
    SetStartValues();
    sound_->StartWith(files_.DefaultSound());
    sequence_.SetUnansweredNote(BesideAlarmFile(files_.AlarmFile(), UnansweredFileName));
    lengths_->Start();
    // What fell due since the last run is listed, not rung.
    sequence_.StartUp();
    nextSound_->Load();
    if (AlarmFileWasNew())
        Tutor();
    // Exit chosen during the tips: nothing is left to start.
    if (Closed())
        return;
    ArmAlarmTimer();
    following_.Watch();
    ReportSettingsProblem();
    following_.ReportProblems();
    StartCalendarSync();
}

// Before the start values and the first texts, which follow the user's clock.
void TAlarm::UseUsersClock()
{
    const HourClock clock =
        ClockSetting(files_.Setting(ClockKey, {}).toStdString(), EnvironmentHourClock());
    SetHourClock(clock);
    controls_->UseClock(clock);
}

// Told once the alarms are armed, so that the box does not hold them up.
void TAlarm::ReportSettingsProblem()
{
    if (files_.Problem().isEmpty())
        return;
    services_.errorBox.Show(files_.Problem() +
                            tr("\n\nTindra runs with its default settings and leaves "
                               "the file as it is. Your alarms are still set."));
}

void TAlarm::WireControls()
{
    AlarmControls& c = *controls_;
    connect(c.AdvSmoothSlider2, &TAdvSmoothSlider::stateChangedByUser, this,
            &TAlarm::AdvSmoothSlider2StateChanged);
    connect(c.AdvSmoothSlider3, &TAdvSmoothSlider::stateChangedByUser, this,
            &TAlarm::AdvSmoothSlider2StateChanged);
    connect(c.AdvSmoothSlider1, &TAdvSmoothSlider::stateChangedByUser, this,
            &TAlarm::AdvSmoothSlider1StateChanged);
    connect(c.AdvDateTimePicker1, &TAdvDateTimePicker::dateChangedByUser, this,
            &TAlarm::AdvDateTimePicker1Change);
    connect(c.AdvSmoothSpinner1, &TAdvSmoothSpinner::pointerEntered, this,
            &TAlarm::AdvSmoothSpinner1MouseEnter);
    connect(c.AdvSmoothSpinner1, &TAdvSmoothSpinner::pointerLeft, this,
            &TAlarm::AdvSmoothSpinner1MouseLeave);
    for (int i = 0; i < AlarmControls::GlassButtonCount; ++i) {
        TAdvGlassButton* button = c.GlassButtons()[i];
        connect(button, &TAdvGlassButton::pointerEntered, this,
                [this, button] { AdvGlassButtonCancelMouseEnter(button); });
        connect(button, &TAdvGlassButton::pointerLeft, this,
                [this, button] { AdvGlassButtonCancelMouseLeave(button); });
    }
    connect(c.Expand, &TAeroSpeedButton::clicked, this, &TAlarm::ExpandClick);
    connect(c.Shrink, &TAeroSpeedButton::clicked, this, &TAlarm::ShrinkClick);
    connect(c.AeroSpeedButton1, &TAeroSpeedButton::clicked, this, &TAlarm::ShrinkClick);
    connect(c.AdvGlassButtonOK, &TAdvGlassButton::clicked, this, &TAlarm::ButtonOKClick);
    connect(c.AdvGlassButton3, &TAdvGlassButton::clicked, this, &TAlarm::AeroLabel1Click);
    connect(c.AdvGlassButton2, &TAdvGlassButton::clicked, this, &TAlarm::AeroLabel5Click);
    connect(c.CurvyEdit1, &TCurvyEdit::exited, this, &TAlarm::CurvyEdit1Exit);

    connect(c.AdvGlassButton1, &TAdvGlassButton::clicked, this, &TAlarm::AdvGlassButton1Click);
    connect(c.AdvGlassButtonPlay, &TAdvGlassButton::clicked, this,
            &TAlarm::AdvGlassButtonPlayClick);
    connect(c.AdvGlassButtonStop, &TAdvGlassButton::clicked, this,
            &TAlarm::AdvGlassButtonStopClick);
    connect(c.AdvGlassButtonCancel, &TAdvGlassButton::clicked, this, &TAlarm::BtnCancelClick);
}

void TAlarm::SetStartValues()
{
    width_.Set(NarrowWidth);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    controls_->ZeroSpinner();
    controls_->AdvDateTimePicker1->setDate(ToQDate(services_.clock.Now()));
    controls_->DateChosen = false;
    AdvSmoothSlider2StateChanged();
}

void TAlarm::AdvSmoothSlider2StateChanged()
{
    controls_->FollowMode();
}

// The AM/PM slider is read only when OK is pressed.
void TAlarm::AdvSmoothSlider1StateChanged() {}

void TAlarm::AdvDateTimePicker1Change()
{
    controls_->DateInputs();
}

void TAlarm::FormShow()
{
    controls_->ModeInputs();
}

void TAlarm::ResetInputs()
{
    controls_->ZeroSpinner();
    controls_->AllSlidersOff();
    controls_->UntickWeekdays();
}

void TAlarm::AdvSmoothSpinner1MouseEnter()
{
    // So that the mouse wheel turns it without a click.
    controls_->AdvSmoothSpinner1->setFocus();
}

void TAlarm::AdvSmoothSpinner1MouseLeave()
{
    setFocus();
}

void TAlarm::AdvGlassButtonCancelMouseEnter(TAdvGlassButton* sender)
{
    sender->setShineColor(Qt::white);
}

void TAlarm::AdvGlassButtonCancelMouseLeave(TAdvGlassButton* sender)
{
    sender->setShineColor(Look::shineAtRest);
}

void TAlarm::ExpandClick()
{
    controls_->Expand->hide();
    width_.Widen(WideWidth, controls_->HTMLCheckList1);
}

void TAlarm::ShrinkClick()
{
    width_.Narrow(NarrowWidth);
    controls_->Expand->show();
}

void TAlarm::ButtonOKClick()
{
    // A ringing window's inputs are blank: OK there means "enough", as the
    // play/stop button does, not a request for an alarm at 0:00:00.
    if (Ringing() && controls_->TimeIsZero()) {
        AdvGlassButton1Click();
        return;
    }
    if (entry_->RefuseUnstorable())
        return;
    tindra::ButtonOKClick(*requests_);
    change_->Forget();
}

TFileOpenDialogSettings TAlarm::FileOpenDialog1()
{
    return {{{tr("Wave"), QStringLiteral("*.wav")},
             {QStringLiteral("MP3"), QStringLiteral("*.mp3")},
             {tr("Windows Media Audio"), QStringLiteral("*.wma")}},
            1,
            QStringLiteral("wav")};
}

void TAlarm::AeroLabel1Click()
{
    entry_->ChooseSound(FileOpenDialog1(),
                        [this](const QString& file) { return FileOpenDialog1FileOkClick(file); });
}

bool TAlarm::FileOpenDialog1FileOkClick(const QString& fileName)
{
    return entry_->TakeFile(fileName);
}

void TAlarm::AeroLabel5Click()
{
    entry_->StartMessage();
}

void TAlarm::CurvyEdit1Exit()
{
    entry_->EndMessage();
}

void TAlarm::Tutor()
{
    ShowFirstStartTips(services_.tips, [this] { return Closed(); });
    if (!Closed())
        show();
}

void TAlarm::GetNextAlarm()
{
    sequence_.Choose();
    nextSound_->Load();
}

void TAlarm::LoadSound(const QString& path)
{
    sound_->Load(path);
}

void TAlarm::ArmAlarmTimer()
{
    scheduler_.Arm();
}

QString TAlarm::NextAlarmLine() const
{
    return presence_->NextAlarmLine();
}

// No one answered: the window goes as after Cancel, the notification stays.
void TAlarm::RingUnanswered(const Occurrence& alarm)
{
    BlankInputs();
    controls_->CurvyEdit1->clear();
    hide();
    Notifications_.ShowUnanswered(QString::fromStdString(alarm.Message));
}

// As the play/stop button showing stop: the ring ends, the window stays. From the
// notification and from the tray's menu.
void TAlarm::StopFromNotification()
{
    if (Ringing())
        AdvGlassButton1Click();
}

void TAlarm::Notice(const QString& text)
{
    AdvSmartMessageBox1_.Show(text);
}

void TAlarm::TrayIcon1Click()
{
    TrayIcon1_.ShowCountdown([this] { return presence_->Countdown(); });
}

void TAlarm::ShowAlarmWindow()
{
    showing_->Show();
}

void TAlarm::SetAnAlarm1Click()
{
    ShowAlarmWindow();
    ResetInputs();
    controls_->NewAlarmInputs();
    setWindowTitle(tr("Alarm"));
    change_->Forget();
}

void TAlarm::ChangeAlarm(const Occurrence& alarm)
{
    // A ringing window takes no new alarm until the ring ends.
    if (Ringing())
        return;
    SetAnAlarm1Click();
    change_->Load(alarm);
    AdvSmoothSlider2StateChanged();
    if (controls_->DateChosen)
        AdvDateTimePicker1Change();
    else if (!controls_->Expand->isHidden())
        ExpandClick(); // the weekdays are in the wide view
}

void TAlarm::Exit1Click()
{
    end_.Exit();
}

void TAlarm::FormClose()
{
    end_.WriteBack();
}

void TAlarm::closeEvent(QCloseEvent* event)
{
    // The window manager's close (the title bar's button, Alt+F4) is a Cancel:
    // only Exit ends the program.
    end_.Close(*event);
}

void TAlarm::SetPlayStopSymbol(TBackGroundSymbol symbol)
{
    controls_->AdvGlassButton1->setBackGroundSymbol(symbol);
}

void TAlarm::Timer1Timer()
{
    sequence_.TimerFired();
}

// The sound has started: the window shows the ring.
void TAlarm::ShowRing()
{
    ShowAlarmWindow();
    SetPlayStopSymbol(TBackGroundSymbol::bsStop);
    controls_->RingInputs();
    RingCaption();
    // Space now stops the ring; it cannot press OK by chance.
    controls_->AdvGlassButton1->setFocus(Qt::OtherFocusReason);
}

void TAlarm::RingCaption()
{
    const QString message = presence_->RingMessage();
    if (message.isEmpty()) {
        setWindowTitle(tr("Alarm"));
        return;
    }
    setWindowTitle(tr("Alarm - ") + message);
    ExpandClick();
}

void TAlarm::Timer2Timer()
{
    scheduler_.Disarm();
    // Goes on while the sound plays, and starts it over once it has ended.
    ringer_.PlayOn();
    SetPlayStopSymbol(TBackGroundSymbol::bsStop);
}

void TAlarm::AdvGlassButton1Click()
{
    if (controls_->AdvGlassButton1->BackGroundSymbol() == TBackGroundSymbol::bsPlay) {
        services_.player.Play();
        return;
    }
    AdvGlassButtonStopClick();
    // An alarm that fell due during the ring rings now, with its own caption
    // and sound; the inputs are blanked when its ring ends.
    if (Ringing())
        return;
    BlankInputs();
    sound_->Select(DefaultSound());
}

// What a stop and a Cancel leave for the next alarm: nothing entered, nothing ringing.
void TAlarm::BlankInputs()
{
    SetPlayStopSymbol(TBackGroundSymbol::bsPlay);
    controls_->ZeroSpinner();
    controls_->AllSlidersOff();
    setWindowTitle(tr("Alarm"));
    controls_->UntickWeekdays();
}

void TAlarm::AdvGlassButtonPlayClick()
{
    services_.player.Play();
}

void TAlarm::AdvGlassButtonStopClick()
{
    // A preview is only a sound: the armed alarm stays armed.
    if (!Ringing()) {
        ringer_.StopSound();
        return;
    }
    AcknowledgeOnStop::Stopped(sequence_.Current(), sources_);
    sequence_.EndRing();
    // The user stopped this ring, not the alarms after it.
    sequence_.RingNext();
}

void TAlarm::BtnCancelClick()
{
    change_->Forget();
    sequence_.EndRing();
    BlankInputs();
    controls_->CurvyEdit1->clear();
    hide();
    sequence_.RingNext();
}

void TAlarm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TAlarm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool glass = testAttribute(Qt::WA_TranslucentBackground);
    if (glass)
        p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), Look::windowTint(rect(), glass));
}

void TAlarm::keyPressEvent(QKeyEvent* event)
{
    if (!keys_->Press(*event))
        QWidget::keyPressEvent(event);
}

// In the narrow view the tab order passes over what the window's edge cuts off.
bool TAlarm::focusNextPrevChild(bool next)
{
    return keys_->StepFocus([this, next] { return QWidget::focusNextPrevChild(next); });
}

// Beside the window's own work: the list of alarms and snoozing.

void TAlarm::ShowAlarms1Click()
{
    lists_.ShowAlarms();
}

void TAlarm::AlarmFileChanged()
{
    following_.LookAgain();
    lists_.RefreshShown();
    RescanIfIdle();
    following_.ReportProblems();
}

void TAlarm::StartCalendarSync()
{
    sync_ = std::make_unique<CalendarSync>(CalendarSync::Parts{
        services_.programFolder + QString::fromLatin1(CalDavHelperFileName), files_.AlarmFile(),
        CalendarSyncMinutes(files_.Setting(CalendarSyncMinutesKey, {})),
        [this] { return Ringing(); }});
    connect(sync_.get(), &CalendarSync::CachesChanged, this, &TAlarm::AlarmFileChanged);
    connect(sync_.get(), &CalendarSync::Failed, this,
            [this](const QString& name, const QString& error) {
                Notice(NoticeText(tr("Calendar Sync"), tr("%1: %2").arg(name, error)));
            });
    connect(&ringer_, &Ringer::RingingChanged, sync_.get(), &CalendarSync::RingingChanged);
    AskPasswordsFor(*sync_, this);
    lists_.UseSync(sync_.get());
    sync_->Start();
}

std::string TAlarm::SyncCalendars(const std::string& name)
{
    const int running = sync_ ? sync_->SyncNow(name) : 0;
    return running > 0 ? SyncingReplyOf(running) : std::string(NoServerCalendarReply);
}

void TAlarm::RescanIfIdle()
{
    // Every alarm written is armed, whatever the window shows; the sound the
    // user may be choosing stays theirs.
    sequence_.SourcesChanged();
}

std::optional<TDateTime> TAlarm::Snooze(std::optional<int> minutes)
{
    return lengths_->Snooze(minutes);
}

void TAlarm::Snooze1Click()
{
    lengths_->SnoozeClicked();
}

} // namespace tindra
