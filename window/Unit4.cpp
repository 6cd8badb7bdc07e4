// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit4.h"

#include "Accessibility.h"
#include "AdvDateTimePicker.h"
#include "AdvGlassButton.h"
#include "AdvSmoothSlider.h"
#include "AdvSmoothSpinner.h"
#include "AeroButtons.h"
#include "AlarmClockIcon.h"
#include "AlarmOffSource.h"
#include "AlarmRequests.h"
#include "AlarmRowActions.h"
#include "AlarmSwitches.h"
#include "AlarmWake.h"
#include "CalendarSource.h"
#include "CurvyEdit.h"
#include "HTMLCheckList.h"
#include "HandledMark.h"
#include "HelpWindow.h"
#include "HintBalloon.h"
#include "HourClock.h"
#include "KeysToolTip.h"
#include "Look.h"
#include "QtConversions.h"
#include "Snooze.h"
#include "SnoozeControl.h"
#include "WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QShowEvent>
#include <QWindow>

namespace tindra {

namespace {

const char* const Tips[] = {
    QT_TRANSLATE_NOOP("tindra::TAlarm", "Tindra lives on the System Tray (next to the time)."),
    QT_TRANSLATE_NOOP("tindra::TAlarm", "Right Click on the Tindra icon to set an alarm."),
    QT_TRANSLATE_NOOP("tindra::TAlarm", "For Help, press F1 anytime Tindra is open."),
    QT_TRANSLATE_NOOP("tindra::TAlarm",
                      "To Expand Tindra, click on the Arrow Button on the Right."),
};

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
      calendars_(
          sources_, services_.clock, services_.errorBox,
          [this](const QString& message) { Notice(NoticeText(tr("Calendar Alarm"), message)); }),
      sound_(std::make_unique<SoundChoice>(services_.player)),
      AdvSmartMessageBox1_(this, services_.noticeClock), Notifications_(services_.notificationBus),
      TrayIcon1_(AlarmClockIcon(), services_.trayKind),
      // A ring is the user's to end: its window comes back for it.
      keeper_(*this,
              [this] {
                  if (Ringing())
                      ShowAlarmWindow();
              }),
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
    // The tray's functions are keys of the window too; its tooltip lists them, and
    // screen readers read them as the window's description.
    new KeysToolTip(*this,
                    [this] { return TrayIcon1_.KeysText() + tr("\nShift+F10  Menu\nF1  Help"); });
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
    WireControls();
    controls_->AdvDateTimePicker1->setToday([this] { return ToQDate(services_.clock.Now()); });
    controls_->AdvSmoothSpinner1->balloon()->setTranslucent(
        testAttribute(Qt::WA_TranslucentBackground));

    connect(&TrayIcon1_, &TTrayIcon::Click, this, &TAlarm::TrayIcon1Click);
    connect(&TrayIcon1_, &TTrayIcon::DoubleClick, this, &TAlarm::SetAnAlarm1Click);
    connect(&TrayIcon1_, &TTrayIcon::SetAnAlarm, this, &TAlarm::SetAnAlarm1Click);
    connect(&TrayIcon1_, &TTrayIcon::Exit, this, &TAlarm::Exit1Click);

    SnoozeButton_ = MakeSnoozeButton(this);
    connect(SnoozeButton_, &QAbstractButton::clicked, this, &TAlarm::Snooze1Click);
    OfferSnoozeChoices(
        SnoozeButton_, [this] { return SnoozeMinutes(); }, [this](int m) { SnoozeFor(m); });
    connect(&TrayIcon1_, &TTrayIcon::SnoozeFor, this, &TAlarm::SnoozeFor);
    connect(&TrayIcon1_, &TTrayIcon::ShowAlarms, this, &TAlarm::ShowAlarms1Click);
    connect(&TrayIcon1_, &TTrayIcon::Snooze, this, &TAlarm::Snooze1Click);
    connect(&TrayIcon1_, &TTrayIcon::Stop, this, &TAlarm::StopFromNotification);
    connect(&TrayIcon1_, &TTrayIcon::MenuAboutToShow, this, [this] {
        TrayIcon1_.Snooze1()->setEnabled(Ringing());
        TrayIcon1_.Stop1()->setEnabled(Ringing());
        TrayIcon1_.OfferSnooze(SnoozeMinutes());
    });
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
    connect(&sequence_, &RingSequence::Missed, &lists_, &AlarmListWindows::ShowMissed);
    connect(&sequence_, &RingSequence::Unanswered, this, &TAlarm::RingUnanswered);
    connect(&lists_, &AlarmListWindows::RingMinutesChosen, this, &TAlarm::SetRingMinutes);
    connect(&lists_, &AlarmListWindows::AlarmsChanged, this, &TAlarm::RescanIfIdle);
    connect(&lists_, &AlarmListWindows::ChangeRequested, this, &TAlarm::ChangeAlarm);
    connect(&watcher_, &SourceWatcher::Changed, this, &TAlarm::AlarmFileChanged);
    presence_ = std::make_unique<RingPresence>(RingPresence::Parts{
        scheduler_, ringer_, services_.clock, TrayIcon1_, Notifications_, *SnoozeButton_,
        [this](const QDate& day) { return controls_->AdvDateTimePicker1->dateText(day); }});
    connect(&scheduler_, &AlarmScheduler::Armed, presence_.get(), &RingPresence::ShowTrayState);
    connect(&ringer_, &Ringer::Tick, this, &TAlarm::Timer2Timer);
    connect(&ringer_, &Ringer::RingingChanged, presence_.get(), &RingPresence::FollowRinging);
    // "Tindra Alarms" shows what the arming and the ring have just changed.
    connect(&scheduler_, &AlarmScheduler::Armed, &lists_, &AlarmListWindows::RefreshShown);
    connect(&ringer_, &Ringer::RingingChanged, &lists_, &AlarmListWindows::RefreshShown);
    // The computer wakes for the alarm Timer1 will ring, and for nothing else,
    // and stays awake until the ring ends.
    if (services_.wake) {
        connect(&scheduler_, &AlarmScheduler::Armed, services_.wake, &AlarmWake::AlarmArmed);
        connect(&ringer_, &Ringer::RingingChanged, services_.wake, &AlarmWake::RingingChanged);
    }
    // The ring's notification does what the window's buttons do.
    TrayIcon1_.UseNotifications(&Notifications_);
    connect(&Notifications_, &DesktopNotifications::StopRequested, this,
            &TAlarm::StopFromNotification);
    connect(&Notifications_, &DesktopNotifications::SnoozeRequested, this, &TAlarm::Snooze1Click);
    connect(&Notifications_, &DesktopNotifications::SnoozeForRequested, this, &TAlarm::SnoozeFor);
    connect(&Notifications_, &DesktopNotifications::OpenRequested, this,
            &TAlarm::OpenFromNotification);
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
    alarmFile_ = &static_cast<AlarmFileSource&>(sources_.Add(
        std::make_unique<AlarmFileSource>(files_.AlarmFile(), ScanOpen::ReadWriteCreate)));
    sources_.Add(std::make_unique<AlarmOffSource>(files_.AlarmFile()));
    calendars_.Follow(files_.AlarmFile());
    scheduler_.SetHandledMarkFile(FilePath(files_.HandledMarkPath()));
    SetStartValues();
    sound_->StartWith(files_.DefaultSound());
    sequence_.SetUnansweredNote(BesideAlarmFile(files_.AlarmFile(), UnansweredFileName));
    sequence_.SetRingMinutes(RingMinutesSetting(files_.Setting(RingMinutesKey, {}).toStdString()));
    lists_.ShowRingMinutes(sequence_.RingMinutes());
    // What fell due since the last run is listed, not rung.
    sequence_.StartUp();
    nextSound_->Load();
    if (AlarmFileWasNew())
        Tutor();
    // Exit chosen during the tips: nothing is left to start.
    if (Closed_)
        return;
    ArmAlarmTimer();
    WatchSources();
    ReportSettingsProblem();
    calendars_.ReportProblems();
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
    if (controls_->IntervalModeSelected()) {
        controls_->IntervalModeInputs();
        controls_->SetOffCaptionColours(Look::grayText);
    } else {
        controls_->ClockTimeModeInputs();
        controls_->SetOffCaptionColours(QColor());
    }
}

// The AM/PM slider is read only when OK is pressed.
void TAlarm::AdvSmoothSlider1StateChanged() {}

void TAlarm::AdvDateTimePicker1Change()
{
    controls_->DateChosen = true;
    controls_->UntickWeekdays();
    controls_->HTMLCheckList1->setEnabled(false);
    controls_->AdvSmoothSlider3->setEnabled(false);
    controls_->AdvSmoothSlider3->setOffCaptionColor(Look::grayText);
}

void TAlarm::FormShow()
{
    if (controls_->IntervalModeSelected())
        controls_->IntervalModeInputs();
    else
        controls_->ClockTimeModeInputs();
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
    Changing_.reset();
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
    for (const char* tip : Tips)
        if (services_.tips.Execute(tr(tip)) != TAdvSmoothMessageDialog::OkResult || Closed_)
            break;
    if (!Closed_)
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

void TAlarm::SetRingMinutes(int minutes)
{
    sequence_.SetRingMinutes(minutes);
    ExceptionGuard(services_.errorBox).Run([&] {
        files_.SetSetting(RingMinutesKey, QString::number(minutes));
    });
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
    // A window the window manager minimised stays so through show() alone. Its
    // way back is the state the manager is asked for: unmapped and mapped anew
    // meanwhile, as the keeper brings back a window another program took, it
    // raced the manager's own mapping and now and then stayed minimised.
    const bool minimised = windowState() & Qt::WindowMinimized;
    if (minimised)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // Opened for the first time, it starts where Tab does, so that a keyboard user
    // knows where the keys go; told before it shows, it is what activation focuses.
    if (!focusWidget())
        controls_->AdvGlassButton1->setFocus(Qt::ActiveWindowFocusReason);
    if (minimised)
        show();
    else
        keeper_.Show();
    width_.KeepOnScreen(size());
    raise();
    activateWindow();
}

// The user may be on another desktop than the ringing window by now.
void TAlarm::OpenFromNotification(const QString& activationToken)
{
    ShowAlarmWindow();
    if (QWindow* window = windowHandle())
        BringToTheUser(*window, activationToken);
}

void TAlarm::SetAnAlarm1Click()
{
    AlarmControls& c = *controls_;
    ShowAlarmWindow();
    c.HTMLCheckList1->setEnabled(false);
    ResetInputs();
    c.AdvSmoothSlider1->setEnabled(false);
    c.AdvSmoothSlider1->setOffCaptionColor(Look::grayText);
    c.AdvSmoothSlider2->setEnabled(true);
    c.AdvSmoothSlider3->setEnabled(false);
    c.AdvSmoothSlider3->setOffCaptionColor(Look::grayText);
    c.CurvyEdit1->clear();
    setWindowTitle(tr("Alarm"));
    Changing_.reset();
}

void TAlarm::ChangeAlarm(const Occurrence& alarm)
{
    // A ringing window takes no new alarm until the ring ends.
    if (Ringing())
        return;
    SetAnAlarm1Click();
    const QString sound = LoadAlarmInputs(*controls_, alarm);
    entry_->ShowMessageHint();
    AdvSmoothSlider2StateChanged();
    if (controls_->DateChosen)
        AdvDateTimePicker1Change();
    else if (!controls_->Expand->isHidden())
        ExpandClick(); // the weekdays are in the wide view
    sound_->Select(sound.isEmpty() ? DefaultSound() : sound);
    services_.player.SetFileName(SelectedSound());
    Changing_ = alarm.Id;
}

void TAlarm::Exit1Click()
{
    hide();
    Notice(NoticeText(tr("Exiting Program"), tr("Alarms are disabled")));
    services_.sleep(2000);
    Exiting_ = true;
    close();
    Exiting_ = false; // still running: the settings could not be written
}

// Nobody is left to read a notice or answer a box, and the session waits for
// no one: what cannot be written is said on the errors, and the program ends.
void TAlarm::EndSession()
{
    try {
        FormClose();
    } catch (const std::exception& e) {
        qWarning("%s",
                 qUtf8Printable(tr("Tindra ended with the session without writing its settings: %1")
                                    .arg(QString::fromUtf8(e.what()))));
    }
    Closed_ = true;
    services_.terminate();
}

void TAlarm::FormClose()
{
    // Settings that could not be read at creation were never loaded; writing
    // empty ones over the file would lose them, and refusing to close would
    // leave no way out of the program.
    if (!files_.SettingsLoaded())
        return;
    sequence_.MarkHandled();
    files_.Close();
}

void TAlarm::closeEvent(QCloseEvent* event)
{
    // Ending already (the session's end): Qt's quit closes every window, and a
    // window that refused would keep the program running.
    if (Closed_) {
        event->accept();
        return;
    }
    event->ignore();
    // The window manager's close (the title bar's button, Alt+F4) is a Cancel:
    // only Exit ends the program.
    if (!Exiting_) {
        BtnCancelClick();
        return;
    }
    // A close whose settings cannot be written is abandoned: the error is
    // shown and the program keeps running, its alarms armed.
    if (!ExceptionGuard(services_.errorBox).Run([this] { FormClose(); }))
        return;
    event->accept();
    Closed_ = true;
    services_.terminate();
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
    sequence_.EndRing();
    // The user stopped this ring, not the alarms after it.
    sequence_.RingNext();
}

void TAlarm::BtnCancelClick()
{
    Changing_.reset();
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
    // A key held down before the window took the focus repeats into it: one
    // still held from the last ring, or one another program pressed and let go
    // elsewhere. Only a press the user makes here ends a ring or sets an alarm.
    if (event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_F1) {
        if (!Help_)
            Help_ = std::make_unique<HelpWindow>(services_.openUrl);
        Help_->ShowPage(HelpFile(), QString::number(HelpContext));
        return;
    }
    if (TrayIcon1_.TriggerKey(*event))
        return;
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        TrayIcon1_.PopUpMenuAt(mapToGlobal(QPoint(width() / 4, height() / 4)));
        return;
    }
    // As in every dialog: keys the focused control leaves alone reach here, a
    // focused button having taken its own Return already.
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        controls_->AdvGlassButtonOK->click();
        return;
    case Qt::Key_Escape:
        controls_->AdvGlassButtonCancel->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool TAlarm::InView(const QWidget* control) const
{
    return rect().contains(QRect(control->mapTo(this, QPoint(0, 0)), control->size()));
}

// In the narrow view the tab order passes over what the window's edge cuts off.
bool TAlarm::focusNextPrevChild(bool next)
{
    // A step that lands where it started (a field's inner editor handing the
    // focus back to the field) is no step either.
    const QWidget* start = focusWidget();
    for (int step = 0; step < 64; ++step) {
        if (!QWidget::focusNextPrevChild(next))
            return false;
        const QWidget* now = focusWidget();
        if (!now || (now != start && InView(now)))
            return true;
    }
    return true;
}

// Beside the window's own work: the list of alarms and snoozing.

void TAlarm::ShowAlarms1Click()
{
    lists_.ShowAlarms();
}

// The sources' files, and the list of calendars, which adds and removes sources.
void TAlarm::WatchSources()
{
    std::vector<std::string> paths = sources_.Watched();
    paths.push_back(CalendarListBeside(files_.AlarmFile()));
    watcher_.Watch(paths);
}

void TAlarm::AlarmFileChanged()
{
    // The list of calendars sits beside the alarm file, in a folder watched.
    if (calendars_.Follow(files_.AlarmFile()))
        WatchSources();
    lists_.RefreshShown();
    RescanIfIdle();
    calendars_.ReportProblems();
}

void TAlarm::RescanIfIdle()
{
    // Every alarm written is armed, whatever the window shows; the sound the
    // user may be choosing stays theirs.
    sequence_.SourcesChanged();
}

std::optional<TDateTime> TAlarm::Snooze(std::optional<int> minutes)
{
    if (!Ringing())
        return std::nullopt;
    const TDateTime now = services_.clock.Now();
    // Kept first: when its source refuses it, the alarm rings on.
    const std::optional<TDateTime> again = sequence_.Snooze(minutes.value_or(SnoozeMinutes()));
    BtnCancelClick();
    Notice(NoticeText(tr("Alarm Snoozed"), QString::fromStdString(SnoozedNoticeBody(*again, now))));
    return again;
}

void TAlarm::Snooze1Click()
{
    ExceptionGuard(services_.errorBox).Run([this] { Snooze(); });
}

void TAlarm::SnoozeFor(int minutes)
{
    ExceptionGuard(services_.errorBox).Run([&] {
        Snooze(minutes == 0 ? std::nullopt : std::optional<int>(minutes));
    });
}

int TAlarm::SnoozeMinutes() const
{
    return SnoozeMinutesSetting(files_.Setting(SnoozeMinutesKey, {}).toStdString());
}

} // namespace tindra
