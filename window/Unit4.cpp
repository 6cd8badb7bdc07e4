// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit4.h"

#include "Accessibility.h"
#include "AdvDateTimePicker.h"
#include "AdvGlassButton.h"
#include "AdvSmoothSlider.h"
#include "AdvSmoothSpinner.h"
#include "AeroButtons.h"
#include "AlarmClockIcon.h"
#include "AlarmFile.h"
#include "AlarmRequests.h"
#include "AlarmScheduler.h"
#include "AlarmWake.h"
#include "AlarmsWindow.h"
#include "Countdown.h"
#include "CurvyEdit.h"
#include "DataLayout.h"
#include "HTMLCheckList.h"
#include "HandledMark.h"
#include "HintBalloon.h"
#include "Look.h"
#include "MissedAlarmsWindow.h"
#include "NextAlarm.h"
#include "Snooze.h"
#include "SnoozeControl.h"
#include "SoundChoice.h"
#include "Wake.h"
#include "WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>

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
      scheduler_(services_.clock), ringer_(services_.player),
      sound_(std::make_unique<SoundChoice>(services_.player)),
      AdvSmartMessageBox1_(this, services_.noticeClock), Notifications_(services_.notificationBus),
      TrayIcon1_(AlarmClockIcon(), services_.trayKind), keeper_(*this, [this] {
          // A ring is the user's to end: its window comes back for it.
          if (Ringing())
              ShowAlarmWindow();
      })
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
    // screen readers read it as the window's description.
    setToolTip(TrayIcon1_.KeysText() + tr("\nShift+F10  Menu\nF1  Help"));
    requests_ = std::make_unique<AlarmRequestHost>(
        AlarmRequestHost::Parts{*this, *controls_, scheduler_, ringer_, *sound_, files_,
                                services_.player, services_.clock});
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
    connect(&TrayIcon1_, &TTrayIcon::ShowAlarms, this, &TAlarm::ShowAlarms1Click);
    connect(&TrayIcon1_, &TTrayIcon::Snooze, this, &TAlarm::Snooze1Click);
    connect(&TrayIcon1_, &TTrayIcon::MenuAboutToShow, this,
            [this] { TrayIcon1_.Snooze1()->setVisible(Ringing()); });
    WireHelpers();
}

// The tray, the Snooze button and the tooltip follow the arming and the ring.
void TAlarm::WireHelpers()
{
    connect(&scheduler_, &AlarmScheduler::Timer, this, &TAlarm::Timer1Timer);
    connect(&scheduler_, &AlarmScheduler::Armed, this, &TAlarm::ShowTrayState);
    connect(&ringer_, &Ringer::Tick, this, &TAlarm::Timer2Timer);
    connect(&ringer_, &Ringer::RingingChanged, this, &TAlarm::FollowRinging);
    // "Tindra Alarms" shows what the arming and the ring have just changed.
    const auto refreshList = [this] {
        if (AlarmsWindow_ && AlarmsWindow_->isVisible())
            AlarmsWindow_->Refresh();
    };
    connect(&scheduler_, &AlarmScheduler::Armed, this, refreshList);
    connect(&ringer_, &Ringer::RingingChanged, this, refreshList);
    connect(sound_.get(), &SoundChoice::SelectedChanged, this, [this](const QString& path) {
        controls_->AdvGlassButton3->setToolTip(QFileInfo(path).fileName());
    });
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
    connect(&Notifications_, &DesktopNotifications::OpenRequested, this, &TAlarm::ShowAlarmWindow);
}

TAlarm::~TAlarm() = default;

QString TAlarm::DefaultAlarmPath() const
{
    return files_.DefaultAlarmPath();
}

QString TAlarm::HelpFile() const
{
    return files_.HelpFile();
}

const QString& TAlarm::DefaultSound() const
{
    return sound_->Default();
}

const QString& TAlarm::SelectedSound() const
{
    return sound_->Selected();
}

void TAlarm::FormCreate()
{
    files_.Open();
    // Known before the first arming, so that a wake turned off asks nothing.
    if (services_.wake)
        services_.wake->SetTurnedOn(
            WakeComputerSetting(files_.Setting(WakeComputerKey, {}).toStdString()));
    scheduler_.SetFiles(files_.AlarmFile(), FilePath(files_.HandledMarkPath()));
    SetStartValues();
    sound_->StartWith(files_.DefaultSound());
    // Read before the scan moves the mark on.
    const std::optional<TDateTime> handled = scheduler_.HandledMark();
    const TDateTime started = services_.clock.Now();
    GetNextAlarm();
    if (scheduler_.AlarmFileWasNew())
        Tutor();
    // Exit chosen during the tips: nothing is left to start.
    if (Closed_)
        return;
    ArmAlarmTimer();
    ReportSettingsProblem();
    ShowMissedAlarms(handled, started);
}

// Told once the alarms are armed, so that the box does not hold them up.
void TAlarm::ReportSettingsProblem()
{
    if (files_.Problem().isEmpty())
        return;
    services_.errorBox.Show(files_.Problem() +
                            QStringLiteral("\n\nTindra runs with its default settings and leaves "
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
    connect(c.CurvyEdit1, &TCurvyEdit::returnPressed, this, &TAlarm::EndMessageEntry);
    connect(c.CurvyEdit1, &TCurvyEdit::textChanged, this, &TAlarm::ShowMessageHint);

    connect(c.AdvGlassButton1, &TAdvGlassButton::clicked, this, &TAlarm::AdvGlassButton1Click);
    connect(c.AdvGlassButtonPlay, &TAdvGlassButton::clicked, this,
            &TAlarm::AdvGlassButtonPlayClick);
    connect(c.AdvGlassButtonStop, &TAdvGlassButton::clicked, this,
            &TAlarm::AdvGlassButtonStopClick);
    connect(c.AdvGlassButtonCancel, &TAdvGlassButton::clicked, this, &TAlarm::BtnCancelClick);
}

void TAlarm::SetOuterWidth(int width)
{
    const QSize size(width - BorderWidth, ClientHeight);
    // Moved before it grows: a window manager (openbox) clips a window that
    // would pass the screen's edge to the room it has there, so moving after
    // the resize found it already at the edge and it never grew further.
    KeepOnScreen(size);
    setFixedSize(size);
}

// Widening goes to the right; at a large scale that would leave the date and
// the weekdays beyond the screen's edge, so the window moves left instead.
void TAlarm::KeepOnScreen(QSize size)
{
    const QScreen* screen = this->screen();
    if (!screen || !isVisible())
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame =
        frameGeometry().adjusted(0, 0, size.width() - width(), size.height() - height());
    QPoint to = pos();
    if (frame.right() > room.right())
        to.rx() -= frame.right() - room.right();
    if (frame.bottom() > room.bottom())
        to.ry() -= frame.bottom() - room.bottom();
    to.rx() += std::max(0, room.left() - (frame.left() + to.x() - pos().x()));
    to.ry() += std::max(0, room.top() - (frame.top() + to.y() - pos().y()));
    if (to != pos())
        move(to);
}

void TAlarm::SetStartValues()
{
    SetOuterWidth(NarrowWidth);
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
    // Placed for its full width first: moved step by step only, a window at the
    // screen's edge was clipped there (by the window manager or the system)
    // before it could move, and at twice the scale it stayed cut off.
    KeepOnScreen(QSize(WideWidth - BorderWidth, ClientHeight));
    // The width is counted here rather than read back, since a window manager
    // may apply each resize a little later.
    int w = OuterWidth();
    while (w < WideWidth) {
        int pauseMs = 0;
        if (w <= 484) {
            SetOuterWidth(w += 3);
        } else if (w <= 542) {
            SetOuterWidth(w += 2);
            controls_->HTMLCheckList1->repaint();
        } else {
            SetOuterWidth(w += 1);
            controls_->HTMLCheckList1->repaint();
            // Slowing down towards the end.
            pauseMs = w - 543;
        }
        repaint();
        services_.sleep(pauseMs);
    }
}

void TAlarm::ShrinkClick()
{
    int w = OuterWidth();
    while (w > NarrowWidth) {
        if (w > 270) {
            SetOuterWidth(w -= 2);
        } else {
            SetOuterWidth(w -= 1);
            services_.sleep(270 - w);
        }
        repaint();
    }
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
    if (RefuseUnstorableInput())
        return;
    tindra::ButtonOKClick(*requests_);
}

// The alarm file keeps Western European text: what it would store as "?" is
// refused, and the input stays for correcting.
bool TAlarm::RefuseUnstorableInput()
{
    // A message longer than its field is cut, as it always was; a path cut
    // short would name no file.
    const QString problem =
        UnstorableText(controls_->CurvyEdit1->text(), std::string::npos, tr("The message"));
    const QString soundProblem =
        UnstorableText(SelectedSound(), SoundCapacity, tr("The sound file's path"));
    if (problem.isEmpty() && soundProblem.isEmpty())
        return false;
    RaiseNoticeDurations();
    Notice(NoticeText(tr("Alarm Not Set"),
                      (problem.isEmpty() ? soundProblem : problem).toHtmlEscaped()));
    return true;
}

TFileOpenDialogSettings TAlarm::FileOpenDialog1()
{
    return {{{tr("Wave"), QStringLiteral("*.wav")},
             {QStringLiteral("MP3"), QStringLiteral("*.mp3")},
             {tr("Windows Media Audio"), QStringLiteral("*.wma")}},
            1,
            QStringLiteral("wav")};
}

TFileOpenDialog& TAlarm::FileDialog()
{
    if (services_.fileDialog)
        return *services_.fileDialog;
    if (!ownFileDialog_)
        ownFileDialog_ = std::make_unique<QtFileOpenDialog>();
    return *ownFileDialog_;
}

void TAlarm::RaiseNoticeDurations()
{
    AdvSmartMessageBox1_.DefaultMessage().MaxDurationMs = 4000;
    AdvSmartMessageBox1_.DefaultMessage().MinDurationMs = 4000;
}

void TAlarm::AeroLabel1Click()
{
    bool refused = false;
    const bool confirmed =
        FileDialog().Execute(this, FileOpenDialog1(), [this, &refused](const QString& file) {
            refused = !FileOpenDialog1FileOkClick(file);
        });
    // A refused file was reported in its own box: no notice names a sound after it.
    if (!confirmed || refused)
        return;
    RaiseNoticeDurations();
    // Names the player's sound, which a rejected name leaves as it was.
    Notice(
        NoticeText(tr("Alarm Sound Selected"), QFileInfo(services_.player.FileName()).fileName()));
}

bool TAlarm::FileOpenDialog1FileOkClick(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        return true;
    // A sound the player cannot open is reported here, inside the dialog, so
    // that the dialog still closes and the program carries on.
    return ExceptionGuard(services_.errorBox).Run([&] { LoadSound(fileName); });
}

void TAlarm::AeroLabel5Click()
{
    controls_->CurvyEdit1->show();
    controls_->CurvyEdit1->setFocus();
    controls_->AdvGlassButton2->hide();
}

// Return in the message box ends the entry, as leaving the box does, and
// leaves the focus on OK, so that a second Return sets the alarm.
void TAlarm::EndMessageEntry()
{
    controls_->AdvGlassButtonOK->setFocus(Qt::OtherFocusReason);
}

// The captions stay as they are; what was chosen shows when the pointer rests
// on the button.
void TAlarm::ShowMessageHint()
{
    controls_->AdvGlassButton2->setToolTip(controls_->CurvyEdit1->text());
}

void TAlarm::CurvyEdit1Exit()
{
    controls_->CurvyEdit1->hide();
    controls_->AdvGlassButton2->show();
    const QString text = controls_->CurvyEdit1->text();
    if (text.isEmpty())
        return;
    RaiseNoticeDurations();
    Notice(NoticeText(tr("Alarm Message Entered"), text));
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
    scheduler_.Scan();
    NextAlarmSoundPending_ = true;
    LoadNextAlarmSound();
}

void TAlarm::LoadNextAlarmSound()
{
    NextAlarmSoundPending_ = false;
    const std::string sound = NextAlarm().SoundText();
    if (const std::optional<QString> reason = sound_->LoadForAlarm(sound))
        ReportUnplayableSound(QString::fromStdString(sound), *reason);
}

// Once for each alarm and sound, in a notice, so that nothing waits on the user.
void TAlarm::ReportUnplayableSound(const QString& sound, const QString& reason)
{
    // A past alarm standing in for the horizon never rings: nothing to tell.
    if (scheduler_.NextDueCapped())
        return;
    const QString message = QString::fromStdString(NextAlarm().MessageText());
    if (!sound_->FirstReport(sound + QLatin1Char('\n') + message))
        return;
    const QString moment = message.isEmpty()
                               ? MomentText(NextDue())
                               : tr("%1 (%2)").arg(MomentText(NextDue()), message.toHtmlEscaped());
    const QString body = tr("The alarm at %1 cannot play its sound.<br>%2<br>It will ring with the "
                            "default sound. Your alarms are still set.")
                             .arg(moment, reason.toHtmlEscaped());
    Notice(NoticeText(tr("Alarm Sound Cannot Be Played"), body));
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
    if (Ringing())
        return RingingAlarmLine(NextDue(), RingMessage().toStdString());
    if (!scheduler_.IsArmed() || scheduler_.NextDueCapped())
        return {};
    return tindra::NextAlarmLine(
        NextDue(), services_.clock.Now(), NextAlarm().MessageText(),
        [this](const QDate& day) { return controls_->AdvDateTimePicker1->dateText(day); });
}

// The tray says what comes next, or what rings, and shows a ringing clock while one rings.
void TAlarm::ShowTrayState()
{
    TrayIcon1_.SetNextAlarm(NextAlarmLine());
    TrayIcon1_.SetRinging(Ringing());
}

// A ringing window offers Snooze, in the window, in the tray's menu and on the
// desktop's notification. Every ring's start and end, an alarm that rings after
// another's included, comes through here, so the notification names the alarm
// that rings and never outlives its ring.
void TAlarm::FollowRinging(bool ringing)
{
    SnoozeButton_->setVisible(ringing);
    TrayIcon1_.Snooze1()->setVisible(ringing);
    if (ringing)
        Notifications_.ShowRing(RingMessage());
    else
        Notifications_.CloseRing();
    ShowTrayState();
}

// The message the caption shows while the alarm rings; the button's own prompt is none.
QString TAlarm::RingMessage() const
{
    // The stored bytes are compared.
    const std::string& message = NextAlarm().Message;
    if (message.empty() || message == "Enter a Message")
        return {};
    return QString::fromStdString(NextAlarm().MessageText());
}

// As the play/stop button showing stop: the ring ends, the window stays.
void TAlarm::StopFromNotification()
{
    if (Ringing())
        AdvGlassButton1Click();
}

QString TAlarm::CountdownNow() const
{
    return QString::fromStdString(CountdownText(scheduler_.IsArmed(), NextDue(),
                                                services_.clock.Now(), NextAlarm().MessageText()));
}

void TAlarm::Notice(const QString& text)
{
    AdvSmartMessageBox1_.Show(text);
}

void TAlarm::TrayIcon1Click()
{
    TrayIcon1_.ShowCountdown([this] { return CountdownNow(); });
}

void TAlarm::ShowAlarmWindow()
{
    // A window the window manager minimised stays so through show() alone.
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // Opened for the first time, it starts where Tab does, so that a keyboard user
    // knows where the keys go; told before it shows, it is what activation focuses.
    if (!focusWidget())
        controls_->AdvGlassButton1->setFocus(Qt::ActiveWindowFocusReason);
    keeper_.Show();
    KeepOnScreen(size());
    raise();
    activateWindow();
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
        qWarning("Tindra ended with the session without writing its settings: %s", e.what());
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
    scheduler_.MarkHandled();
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
    // The horizon, not an alarm: nothing is due yet, so look again from here.
    if (scheduler_.AtHorizon()) {
        LookAgain();
        return;
    }
    scheduler_.BeginRing();
    RingNextAlarm();
}

void TAlarm::RingNextAlarm()
{
    if (NextAlarmSoundPending_)
        LoadNextAlarmSound();
    // The sound first: showing the window (made natively at its first show)
    // would put off the moment the alarm is heard.
    ringer_.Start(DefaultSound());
    ShowAlarmWindow();
    SetPlayStopSymbol(TBackGroundSymbol::bsStop);
    controls_->RingInputs();
    RingCaption();
    // Space now stops the ring; it cannot press OK by chance.
    controls_->AdvGlassButton1->setFocus(Qt::OtherFocusReason);
}

// The horizon reached, or the file changed: the next alarm is chosen again
// without touching what the user has entered.
void TAlarm::LookAgain()
{
    scheduler_.Scan();
    NextAlarmSoundPending_ = true;
    // In the open window the player and SelectedSound may be the user's choice:
    // the sound waits for OK, Cancel or the ring.
    if (isHidden())
        LoadNextAlarmSound();
    ArmAlarmTimer();
}

void TAlarm::RingCaption()
{
    const QString message = RingMessage();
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
    StopSoundAndTimers();
    ArmNextAlarm();
}

void TAlarm::StopSoundAndTimers()
{
    ringer_.Stop();
    scheduler_.Disarm();
}

// The user stopped this ring, not the alarms after it: those that fell due
// meanwhile ring now, one after another, each with its own message and sound.
void TAlarm::ArmNextAlarm()
{
    if (scheduler_.TakeDueDuringRing()) {
        NextAlarmSoundPending_ = true;
        RingNextAlarm();
        return;
    }
    GetNextAlarm();
    ArmAlarmTimer();
}

void TAlarm::BtnCancelClick()
{
    StopSoundAndTimers();
    BlankInputs();
    controls_->CurvyEdit1->clear();
    hide();
    ArmNextAlarm();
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
        QUrl help = QUrl::fromLocalFile(HelpFile());
        help.setFragment(QString::number(HelpContext));
        services_.openUrl(help);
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

// Beside the window's own work: the list of alarms, snoozing, and the alarms
// missed while the program was not running.

void TAlarm::ShowMissedAlarms(std::optional<TDateTime> handled, TDateTime now)
{
    if (!handled)
        return; // the first start: nothing was being watched before it
    std::vector<ListedAlarm> missed;
    ExceptionGuard(services_.errorBox).Run([&] {
        missed = OccurrencesBetween(ReadAlarmFile(files_.AlarmFile()), *handled, now);
    });
    if (missed.empty())
        return;
    MissedAlarms_ = std::make_unique<MissedAlarmsWindow>(missed);
    MissedAlarms_->show();
    MissedAlarms_->raise();
}

void TAlarm::ShowAlarms1Click()
{
    if (!AlarmsWindow_) {
        AlarmsWindow_ =
            std::make_unique<AlarmsWindow>(files_.AlarmFile(), services_.clock, services_.errorBox);
        connect(AlarmsWindow_.get(), &AlarmsWindow::AlarmsChanged, this, &TAlarm::RescanIfIdle);
    }
    if (AlarmsWindow_->isVisible())
        AlarmsWindow_->Refresh();
    AlarmsWindow_->show();
    AlarmsWindow_->raise();
    AlarmsWindow_->activateWindow();
}

void TAlarm::AlarmFileChanged()
{
    if (AlarmsWindow_ && AlarmsWindow_->isVisible())
        AlarmsWindow_->Refresh();
    RescanIfIdle();
}

void TAlarm::RescanIfIdle()
{
    // Every alarm written is armed, whatever the window shows; the sound the
    // user may be choosing stays theirs. A ring's end scans anyway, and a scan
    // during it would arm the next alarm over the one that rings.
    if (!Ringing() && scheduler_.IsArmed())
        LookAgain();
}

std::optional<TDateTime> TAlarm::Snooze(std::optional<int> minutes)
{
    if (!Ringing())
        return std::nullopt;
    const int setting = SnoozeMinutesSetting(files_.Setting(SnoozeMinutesKey, {}).toStdString());
    const TDateTime now = services_.clock.Now();
    // Written first: when the file refuses it, the alarm rings on.
    const TAlarms again = SnoozeRecord(NextAlarm(), now, minutes.value_or(setting));
    AppendRecord(files_.AlarmFile(), again);
    BtnCancelClick();
    Notice(NoticeText(tr("Alarm Snoozed"),
                      QString::fromStdString(SnoozedNoticeBody(again.Time, now))));
    return again.Time;
}

void TAlarm::Snooze1Click()
{
    ExceptionGuard(services_.errorBox).Run([this] { Snooze(); });
}

} // namespace tindra
