// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit4.h"

#include "AdvDateTimePicker.h"
#include "AdvGlassButton.h"
#include "AdvSmoothSlider.h"
#include "AdvSmoothSpinner.h"
#include "AeroButtons.h"
#include "AlarmClockIcon.h"
#include "AlarmFile.h"
#include "AlarmRequests.h"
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
#include "WindowSystem.h"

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
#include <algorithm>
#include <cerrno>

namespace tindra {

namespace {

const QString SettingsSection = QString::fromLatin1(AlarmSection);
const QString SettingsKey = QString::fromLatin1(DefaultAlarmKey);

const QString Tips[] = {
    QStringLiteral("Tindra lives on the System Tray (next to the time)."),
    QStringLiteral("Right Click on the Tindra icon to set an alarm."),
    QStringLiteral("For Help, press F1 anytime Tindra is open."),
    QStringLiteral("To Expand Tindra, click on the Arrow Button on the Right."),
};

// How long start-up leaves the processor to the tray to dock the icon, at most,
// before it builds the window; the alarms are still armed well within a second.
constexpr int TrayDockWaitMs = 100;

// What keeps a scan from opening the file for writing, where reading would do.
bool RefusesWriting(int errorCode)
{
    return errorCode == EACCES || errorCode == EPERM || errorCode == EROFS;
}

} // namespace

TAlarm::TAlarm(AlarmServices services, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      services_(std::move(services)), AdvSmartMessageBox1_(this, services_.noticeClock),
      TrayIcon1_(AlarmClockIcon(), services_.trayKind)
{
    if (services_.trayAvailable) {
        TrayStarted_ = TrayIcon1_.Start(services_.trayAvailable());
        LetTheTrayShowTheIcon(TrayDockWaitMs);
    }
    // Reading the font database is slow, and only the window's controls need it:
    // it waits until the icon is in the tray.
    Look::registerTahoma();
    setObjectName(QStringLiteral("Alarm"));
    setWindowTitle(QStringLiteral("Alarm"));
    setWindowIcon(AlarmClockIcon());
    setFont(Look::captionFont());
    // It stays on top while the user works in other windows, and its tooltips
    // are where the chosen message and sound show.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // One sheet of glass over the whole window, where a compositor can show it.
    if (services_.glass->compositionEnabled())
        setAttribute(Qt::WA_TranslucentBackground);
    AdvSmartMessageBox1_.SetRollDurationMs(services_.noticeRollMs);

    controls_ = std::make_unique<AlarmControls>(this);
    requests_ = std::make_unique<Requests>(*this);
    WireControls();

    // Calls play again and again, so that the sound starts over when it ends.
    Timer2_.setInterval(RepeatTickMs);
    BalloonTick_.setInterval(1000);
    connect(&BalloonTick_, &QTimer::timeout, this, &TAlarm::TickBalloon);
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
}

TAlarm::~TAlarm() = default;

QString TAlarm::DefaultAlarmPath() const
{
    return services_.programFolder + QString::fromLatin1(DefaultSoundFileName);
}

QString TAlarm::HelpFile() const
{
    return services_.programFolder + QStringLiteral("TindraHelp.html");
}

QString TAlarm::SettingsPath() const
{
    return DataFolder_ + QString::fromLatin1(SettingsFileName);
}

QString TAlarm::AlarmFilePath() const
{
    return DataFolder_ + QString::fromLatin1(AlarmFileName);
}

void TAlarm::LocateDataFolder()
{
    // The parent level is made whole: a fresh account may have no documents
    // folder yet, and the alarms must still find a home. The data folder itself
    // comes with the settings (OpenSettings).
    const QString documents = services_.documentsFolder();
    QDir().mkpath(documents + QString::fromStdString(MakerFolderIn({})));
    DataFolder_ = documents + QString::fromStdString(DataFolderIn({}));
}

void TAlarm::FormCreate()
{
    LocateDataFolder();
    OpenSettings();
    SetStartValues();
    DefaultSound_ = Settings_
                        ? Settings_->ReadString(SettingsSection, SettingsKey, DefaultAlarmPath())
                        : DefaultAlarmPath();
    SetSelectedSound(DefaultSound_);
    services_.player.SetFileName(DefaultSound_);
    // Read before the scan moves the mark on.
    const std::optional<TDateTime> handled = ReadHandledMark(FilePath(HandledMarkPath()));
    const TDateTime started = services_.clock.Now();
    GetNextAlarm();
    if (AlarmFileWasNew_)
        Tutor();
    // Exit chosen during the tips: nothing is left to start.
    if (Closed_)
        return;
    ArmAlarmTimer();
    ReportSettingsProblem();
    ShowMissedAlarms(handled, started);
}

void TAlarm::OpenSettings()
{
    if (QFileInfo(DataFolder_).isDir()) {
        if (QFileInfo::exists(SettingsPath())) {
            // Settings that cannot be read cost the settings, not the alarms:
            // the run goes on with the defaults and leaves the file as it is.
            try {
                Settings_ = std::make_unique<TMemIniFile>(SettingsPath());
            } catch (const EInOutError& e) {
                SettingsProblem_ = QString::fromUtf8(e.what());
            }
            return;
        }
    } else {
        QDir().mkdir(DataFolder_);
    }
    // Nothing reaches the disk until a close completes.
    Settings_ = std::make_unique<TMemIniFile>(SettingsPath());
    Settings_->WriteString(SettingsSection, SettingsKey, DefaultAlarmPath());
}

// Told once the alarms are armed, so that the box does not hold them up.
void TAlarm::ReportSettingsProblem()
{
    if (SettingsProblem_.isEmpty())
        return;
    services_.errorBox.Show(SettingsProblem_ +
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

    connect(&Timer1_, &TAlarmTimer::Timer, this, &TAlarm::Timer1Timer);
    connect(&Timer2_, &QTimer::timeout, this, &TAlarm::Timer2Timer);
    connect(c.AdvGlassButton1, &TAdvGlassButton::clicked, this, &TAlarm::AdvGlassButton1Click);
    connect(c.AdvGlassButtonPlay, &TAdvGlassButton::clicked, this,
            &TAlarm::AdvGlassButtonPlayClick);
    connect(c.AdvGlassButtonStop, &TAdvGlassButton::clicked, this,
            &TAlarm::AdvGlassButtonStopClick);
    connect(c.AdvGlassButtonCancel, &TAdvGlassButton::clicked, this, &TAlarm::BtnCancelClick);
}

void TAlarm::SetOuterWidth(int width)
{
    setFixedSize(width - BorderWidth, ClientHeight);
}

void TAlarm::SetStartValues()
{
    SetOuterWidth(NarrowWidth);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    ZeroSpinner();
    controls_->AdvDateTimePicker1->setDate(ToQDate(services_.clock.Now()));
    DateChosen_ = false;
    AdvSmoothSlider2StateChanged();
}

void TAlarm::IntervalModeInputs()
{
    AlarmControls& c = *controls_;
    c.HTMLCheckList1->setEnabled(false);
    c.AdvDateTimePicker1->setEnabled(false);
    c.AdvSmoothSlider1->setState(TAdvSmoothSliderState::ssOff);
    c.AdvSmoothSlider1->setEnabled(false);
    c.AdvSmoothSlider3->setState(TAdvSmoothSliderState::ssOff);
    c.AdvSmoothSlider3->setEnabled(false);
}

void TAlarm::ClockTimeModeInputs()
{
    AlarmControls& c = *controls_;
    c.HTMLCheckList1->setEnabled(true);
    c.AdvDateTimePicker1->setEnabled(true);
    c.AdvSmoothSlider1->setEnabled(true);
    c.AdvSmoothSlider3->setEnabled(true);
}

// An invalid colour stands for the window-text colour.
void TAlarm::SetOffCaptionColours(const QColor& colour)
{
    controls_->AdvSmoothSlider1->setOffCaptionColor(colour);
    controls_->AdvSmoothSlider3->setOffCaptionColor(colour);
}

void TAlarm::UntickWeekdays()
{
    for (int day = 0; day < controls_->HTMLCheckList1->count(); ++day)
        controls_->HTMLCheckList1->setChecked(day, false);
}

bool TAlarm::IntervalModeSelected() const
{
    return controls_->AdvSmoothSlider2->state() == TAdvSmoothSliderState::ssOff;
}

void TAlarm::AdvSmoothSlider2StateChanged()
{
    if (IntervalModeSelected()) {
        IntervalModeInputs();
        SetOffCaptionColours(Look::grayText);
    } else {
        ClockTimeModeInputs();
        SetOffCaptionColours(QColor());
    }
}

// The AM/PM slider is read only when OK is pressed.
void TAlarm::AdvSmoothSlider1StateChanged() {}

void TAlarm::AdvDateTimePicker1Change()
{
    DateChosen_ = true;
    UntickWeekdays();
    controls_->HTMLCheckList1->setEnabled(false);
    controls_->AdvSmoothSlider3->setEnabled(false);
    controls_->AdvSmoothSlider3->setOffCaptionColor(Look::grayText);
}

void TAlarm::FormShow()
{
    if (IntervalModeSelected())
        IntervalModeInputs();
    else
        ClockTimeModeInputs();
}

void TAlarm::ZeroSpinner()
{
    for (int column = 0; column < 3; ++column)
        controls_->AdvSmoothSpinner1->setSelectedValue(column, 0);
}

void TAlarm::AllSlidersOff()
{
    controls_->AdvSmoothSlider1->setState(TAdvSmoothSliderState::ssOff);
    controls_->AdvSmoothSlider2->setState(TAdvSmoothSliderState::ssOff);
    controls_->AdvSmoothSlider3->setState(TAdvSmoothSliderState::ssOff);
}

void TAlarm::ResetInputs()
{
    ZeroSpinner();
    AllSlidersOff();
    UntickWeekdays();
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
    tindra::ButtonOKClick(*requests_);
}

TFileOpenDialogSettings TAlarm::FileOpenDialog1()
{
    return {{{QStringLiteral("Wave"), QStringLiteral("*.wav")},
             {QStringLiteral("MP3"), QStringLiteral("*.mp3")},
             {QStringLiteral("Windows Media Audio"), QStringLiteral("*.wma")}},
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
    Notice(NoticeText(QStringLiteral("Alarm Sound Selected"),
                      QFileInfo(services_.player.FileName()).fileName()));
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

void TAlarm::SetSelectedSound(const QString& path)
{
    SelectedSound_ = path;
    controls_->AdvGlassButton3->setToolTip(QFileInfo(path).fileName());
}

void TAlarm::CurvyEdit1Exit()
{
    controls_->CurvyEdit1->hide();
    controls_->AdvGlassButton2->show();
    const QString text = controls_->CurvyEdit1->text();
    if (text.isEmpty())
        return;
    RaiseNoticeDurations();
    Notice(NoticeText(QStringLiteral("Alarm Message Entered"), text));
}

void TAlarm::Tutor()
{
    for (const QString& tip : Tips)
        if (services_.tips.Execute(tip) != TAdvSmoothMessageDialog::OkResult || Closed_)
            break;
    if (!Closed_)
        show();
}

void TAlarm::GetNextAlarm()
{
    ChooseNextAlarm();
    LoadNextAlarmSound();
}

// Reading is all a scan needs: an alarm file or data folder the user made
// read-only still rings every alarm; only adding one needs writing.
ScanOutcome TAlarm::ScanForRinging() const
{
    const std::string path = FilePath(AlarmFilePath());
    try {
        return ScanAlarmFile(path, services_.clock.Now(), ScanOpen::ReadWriteCreate, Alarms_);
    } catch (const EInOutError& e) {
        if (!RefusesWriting(e.ErrorCode()))
            throw;
    }
    return ScanAlarmFile(path, services_.clock.Now(), ScanOpen::ReadOnly, Alarms_);
}

void TAlarm::ChooseNextAlarm()
{
    const ScanOutcome scan = ScanForRinging();
    AlarmFileWasNew_ = scan.File.Created;
    Alarms_ = scan.Working;
    NextAlarm_ = scan.Choice.NextAlarm;
    NextDue_ = scan.Choice.NextDue;
    NextDueCapped_ = scan.Choice.Capped;
    NextAlarmSoundPending_ = true;
    MarkHandled();
}

void TAlarm::LoadNextAlarmSound()
{
    NextAlarmSoundPending_ = false;
    const std::string sound = NextAlarm_.SoundText();
    if (!IsExistingFile(sound))
        return;
    const QString path = QString::fromStdString(sound);
    try {
        LoadSound(path);
    } catch (const std::exception& e) {
        // The alarm still rings, with the default sound standing in.
        services_.player.SetFileName(DefaultSound_);
        ReportUnplayableSound(path, QString::fromUtf8(e.what()));
    }
}

// Once for each alarm and sound, in a notice, so that nothing waits on the user.
void TAlarm::ReportUnplayableSound(const QString& sound, const QString& reason)
{
    // A past alarm standing in for the horizon never rings: nothing to tell.
    if (NextDueCapped_)
        return;
    const QString message = QString::fromStdString(NextAlarm_.MessageText());
    const QString alarm = sound + QLatin1Char('\n') + message;
    if (UnplayableReported_.contains(alarm))
        return;
    UnplayableReported_.insert(alarm);
    QString body = QStringLiteral("The alarm at ") + MomentText(NextDue_);
    if (!message.isEmpty())
        body += QStringLiteral(" (") + message.toHtmlEscaped() + QLatin1Char(')');
    body += QStringLiteral(" cannot play its sound.<br>") + reason.toHtmlEscaped() +
            QStringLiteral("<br>It will ring with the default sound. Your alarms are still set.");
    Notice(NoticeText(QStringLiteral("Alarm Sound Cannot Be Played"), body));
}

void TAlarm::LoadSound(const QString& path)
{
    const QString previousFile = services_.player.FileName();
    const QString previousSound = SelectedSound_;
    services_.player.SetEnabled(false);
    services_.player.SetFileName(QString());
    services_.player.SetFileName(path);
    SetSelectedSound(path);
    try {
        services_.player.Open();
    } catch (...) {
        // Refused whole: the sound that was chosen before stays the choice.
        SetSelectedSound(previousSound);
        services_.player.SetFileName(previousFile);
        services_.player.SetEnabled(true);
        throw;
    }
    services_.player.SetEnabled(true);
}

void TAlarm::ArmAlarmTimer()
{
    TimerAtHorizon_ = NextDueCapped_;
    // The real time until NextDue, so that a daylight-saving change in between
    // does not move the alarm.
    const std::int64_t ms = InstantIntervalMs(services_.clock, NextDue_, services_.clock.Now());
    Timer1_.SetInterval(std::max<std::int64_t>(ms, 0));
    Timer1_.SetEnabled(true);
    ShowTrayState();
}

QString TAlarm::NextAlarmLine() const
{
    if (!Timer1_.Enabled() || NextDueCapped_ || Timer2_.isActive())
        return {};
    const DateTimeParts due = DecodeDateTime(NextDue_);
    QString line =
        QStringLiteral("Next: ") +
        QString::fromStdString(ClockText(due.hour % 12, due.minute, due.second, due.hour >= 12)) +
        QLatin1Char(' ');
    // A weekday names one day only within the coming week.
    const QDate day = ToQDate(NextDue_);
    if (ToQDate(services_.clock.Now()).daysTo(day) < 7)
        line += QLocale::c().dayName(day.dayOfWeek(), QLocale::ShortFormat);
    else
        line += controls_->AdvDateTimePicker1->dateText(day);
    const QString message = QString::fromStdString(NextAlarm_.MessageText());
    if (!message.isEmpty())
        line += QStringLiteral(" - ") + message;
    return line;
}

// The tray says what comes next, and shows a ringing clock while one rings.
void TAlarm::ShowTrayState()
{
    TrayIcon1_.SetNextAlarm(NextAlarmLine());
    TrayIcon1_.SetRinging(Timer2_.isActive());
}

void TAlarm::Notice(const QString& text)
{
    AdvSmartMessageBox1_.Show(text);
}

void TAlarm::TrayIcon1Click()
{
    const std::string text =
        CountdownText(Timer1_.Enabled(), NextDue_, services_.clock.Now(), NextAlarm_.MessageText());
    TrayIcon1_.ShowBalloon(QStringLiteral("Alarm"), QString::fromStdString(text), 50000);
    BalloonTick_.start();
}

// The countdown goes on while the balloon shows it.
void TAlarm::TickBalloon()
{
    const std::string text =
        CountdownText(Timer1_.Enabled(), NextDue_, services_.clock.Now(), NextAlarm_.MessageText());
    if (!TrayIcon1_.UpdateBalloonText(QString::fromStdString(text)))
        BalloonTick_.stop();
}

void TAlarm::ShowAlarmWindow()
{
    // A window the window manager minimised stays so through show() alone.
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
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
    setWindowTitle(QStringLiteral("Alarm"));
}

void TAlarm::Exit1Click()
{
    hide();
    Notice(NoticeText(QStringLiteral("Exiting Program"), QStringLiteral("Alarms are disabled")));
    services_.sleep(2000);
    Exiting_ = true;
    close();
    Exiting_ = false; // still running: the settings could not be written
}

void TAlarm::FormClose()
{
    // Settings that could not be read at creation were never loaded; writing
    // empty ones over the file would lose them, and refusing to close would
    // leave no way out of the program.
    if (!Settings_)
        return;
    MarkHandled();
    Settings_->WriteString(SettingsSection, SettingsKey, DefaultAlarmPath());
    Settings_->UpdateFile();
    Settings_.reset();
}

void TAlarm::closeEvent(QCloseEvent* event)
{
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
    if (TimerAtHorizon_) {
        LookAgainFromTheHorizon();
        return;
    }
    if (NextAlarmSoundPending_)
        LoadNextAlarmSound();
    MarkHandled();
    ShowAlarmWindow();
    // A ringing alarm is never silent: a sound that will not play gives way to
    // the default sound, and that to the beep.
    services_.player.SetFallbackSound(DefaultSound_);
    services_.player.SetInsistent(true);
    services_.player.Play();
    // A running timer is left running (as setting its interval and enabling it
    // again would not restart it): an alarm timer firing again before the first
    // tick does not put that tick off.
    if (!Timer2_.isActive())
        Timer2_.start(RepeatTickMs);
    SetPlayStopSymbol(TBackGroundSymbol::bsStop);
    RingInputs();
    SetRinging(true);
    RingCaption();
    // Space now stops the ring; it cannot press OK by chance.
    controls_->AdvGlassButton1->setFocus(Qt::OtherFocusReason);
    ShowTrayState();
}

void TAlarm::LookAgainFromTheHorizon()
{
    ChooseNextAlarm();
    // In the open window the player and SelectedSound may be the user's choice:
    // the sound waits for OK, Cancel or the ring.
    if (isHidden())
        LoadNextAlarmSound();
    ArmAlarmTimer();
}

void TAlarm::RingInputs()
{
    AlarmControls& c = *controls_;
    ZeroSpinner();
    c.AdvSmoothSlider1->setState(TAdvSmoothSliderState::ssOff);
    c.AdvSmoothSlider1->setEnabled(false);
    c.AdvSmoothSlider1->setOffCaptionColor(Look::grayText);
    c.AdvSmoothSlider2->setState(TAdvSmoothSliderState::ssOff);
    c.AdvSmoothSlider3->setState(TAdvSmoothSliderState::ssOff);
    c.AdvSmoothSlider3->setEnabled(false);
    c.AdvSmoothSlider3->setOffCaptionColor(Look::grayText);
    c.AdvDateTimePicker1->setEnabled(false);
    UntickWeekdays();
    c.HTMLCheckList1->setEnabled(false);
}

void TAlarm::RingCaption()
{
    // The stored bytes are compared: the button's own prompt is no message.
    const std::string& message = NextAlarm_.Message;
    if (message.empty() || message == "Enter a Message") {
        setWindowTitle(QStringLiteral("Alarm"));
        return;
    }
    setWindowTitle(QStringLiteral("Alarm - ") + QString::fromStdString(NextAlarm_.MessageText()));
    ExpandClick();
}

void TAlarm::Timer2Timer()
{
    Timer1_.SetEnabled(false);
    // Goes on while the sound plays, and starts it over once it has ended.
    services_.player.Play();
    SetPlayStopSymbol(TBackGroundSymbol::bsStop);
}

void TAlarm::AdvGlassButton1Click()
{
    if (controls_->AdvGlassButton1->BackGroundSymbol() == TBackGroundSymbol::bsPlay) {
        services_.player.Play();
        return;
    }
    AdvGlassButtonStopClick();
    BlankInputs();
    SetSelectedSound(DefaultSound_);
}

// What a stop and a Cancel leave for the next alarm: nothing entered, nothing ringing.
void TAlarm::BlankInputs()
{
    SetPlayStopSymbol(TBackGroundSymbol::bsPlay);
    ZeroSpinner();
    AllSlidersOff();
    setWindowTitle(QStringLiteral("Alarm"));
    UntickWeekdays();
}

void TAlarm::AdvGlassButtonPlayClick()
{
    services_.player.Play();
}

void TAlarm::AdvGlassButtonStopClick()
{
    // A preview is only a sound: the armed alarm stays armed.
    if (!Ringing()) {
        EndRingSound();
        return;
    }
    StopSoundAndTimers();
    ArmNextAlarm();
}

void TAlarm::StopSoundAndTimers()
{
    EndRingSound();
    Timer1_.SetEnabled(false);
    Timer2_.stop();
    SetRinging(false);
    ShowTrayState();
}

// The user stopped this ring, not the alarms after it.
void TAlarm::ArmNextAlarm()
{
    GetNextAlarm();
    ArmAlarmTimer();
}

void TAlarm::EndRingSound()
{
    services_.player.Stop();
    services_.player.SetInsistent(false);
}

void TAlarm::BtnCancelClick()
{
    StopSoundAndTimers();
    BlankInputs();
    controls_->CurvyEdit1->clear();
    Timer2_.stop();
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
    if (event->key() == Qt::Key_F1) {
        QUrl help = QUrl::fromLocalFile(HelpFile());
        help.setFragment(QString::number(HelpContext));
        services_.openUrl(help);
        return;
    }
    if (event->key() == Qt::Key_L && event->modifiers() == Qt::ControlModifier) {
        ShowAlarms1Click();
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

QString TAlarm::HandledMarkPath() const
{
    return DataFolder_ + QString::fromLatin1(HandledMarkFileName);
}

void TAlarm::MarkHandled()
{
    if (!DataFolder_.isEmpty())
        WriteHandledMark(FilePath(HandledMarkPath()), services_.clock.Now());
}

void TAlarm::ShowMissedAlarms(std::optional<TDateTime> handled, TDateTime now)
{
    if (!handled)
        return; // the first start: nothing was being watched before it
    std::vector<ListedAlarm> missed;
    ExceptionGuard(services_.errorBox).Run([&] {
        missed = OccurrencesBetween(ReadAlarmFile(FilePath(AlarmFilePath())), *handled, now);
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
        AlarmsWindow_ = std::make_unique<AlarmsWindow>(FilePath(AlarmFilePath()), services_.clock,
                                                       services_.errorBox);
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
    // Only while armed and out of sight: a scan during a ring would arm the
    // next alarm over it, and one while the user sets an alarm would swap the
    // sound they chose for the next alarm's. Their OK or Cancel scans anyway.
    if (isHidden() && Timer1_.Enabled()) {
        GetNextAlarm();
        ArmAlarmTimer();
    }
}

void TAlarm::SetRinging(bool ringing)
{
    SnoozeButton_->setVisible(ringing);
    TrayIcon1_.Snooze1()->setVisible(ringing);
}

std::optional<TDateTime> TAlarm::Snooze(std::optional<int> minutes)
{
    if (!Ringing())
        return std::nullopt;
    const int setting = SnoozeMinutesSetting(
        Settings_
            ? Settings_->ReadString(SettingsSection, QString::fromLatin1(SnoozeMinutesKey), {})
                  .toStdString()
            : std::string());
    const TDateTime now = services_.clock.Now();
    // Written first: when the file refuses it, the alarm rings on.
    const TAlarms again = SnoozeRecord(NextAlarm_, now, minutes.value_or(setting));
    AppendRecord(FilePath(AlarmFilePath()), again);
    BtnCancelClick();
    Notice(NoticeText(QStringLiteral("Alarm Snoozed"),
                      QString::fromStdString(SnoozedNoticeBody(again.Time, now))));
    return again.Time;
}

void TAlarm::Snooze1Click()
{
    ExceptionGuard(services_.errorBox).Run([this] { Snooze(); });
}

} // namespace tindra
