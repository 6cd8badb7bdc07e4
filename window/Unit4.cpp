#include "Unit4.h"

#include "AlarmClockIcon.h"
#include "Countdown.h"
#include "NextAlarm.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <climits>

namespace tindra {

namespace {

const QString SettingsSection = QStringLiteral("Alarm");
const QString SettingsKey = QStringLiteral("Default Alarm");

const QString Tips[] = {
    QStringLiteral("Tindra lives on the System Tray (next to the time)."),
    QStringLiteral("Right Click on the Tindra icon to set an alarm."),
    QStringLiteral("For Help, press F1 anytime Tindra is open."),
    QStringLiteral("To Expand Tindra, click on the Arrow Button on the Right."),
};

std::string FilePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

TAlarm::TAlarm(AlarmServices services, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      services_(std::move(services)),
      AdvSmartMessageBox1_(this, services_.noticeClock),
      TrayIcon1_(AlarmClockIcon(), services_.trayKind)
{
    setObjectName(QStringLiteral("Alarm"));
    setWindowTitle(QStringLiteral("Alarm"));
    setWindowIcon(AlarmClockIcon());
    AdvSmartMessageBox1_.SetRollDurationMs(services_.noticeRollMs);

    // Armed by ArmAlarmTimer; its intervals reach 24 days, where coarse timers drift.
    Timer1_.setTimerType(Qt::PreciseTimer);

    connect(&TrayIcon1_, &TTrayIcon::Click, this, &TAlarm::TrayIcon1Click);
    connect(&TrayIcon1_, &TTrayIcon::DoubleClick, this, &TAlarm::SetAnAlarm1Click);
    connect(&TrayIcon1_, &TTrayIcon::SetAnAlarm, this, &TAlarm::SetAnAlarm1Click);
    connect(&TrayIcon1_, &TTrayIcon::Exit, this, &TAlarm::Exit1Click);
}

TAlarm::~TAlarm() = default;

QString TAlarm::DefaultAlarmPath() const
{
    return services_.programFolder + QStringLiteral("DefaultAlarm.wav");
}

QString TAlarm::HelpFile() const
{
    return services_.programFolder + QStringLiteral("TindraHelp.html");
}

QString TAlarm::SettingsPath() const
{
    return DataFolder_ + QStringLiteral("Tindra.ini");
}

QString TAlarm::AlarmFilePath() const
{
    return DataFolder_ + QString::fromLatin1(AlarmFileName);
}

void TAlarm::FormCreate()
{
    // The parent level is made whole: a fresh account may have no documents
    // folder yet, and the alarms must still find a home.
    DataFolder_ = services_.documentsFolder() + QStringLiteral("/lumetrix/");
    QDir().mkpath(DataFolder_);
    DataFolder_ = services_.documentsFolder() + QStringLiteral("/lumetrix/Tindra/");
    OpenSettings();
    SetStartValues();
    DefaultSound_ = Settings_->ReadString(SettingsSection, SettingsKey, DefaultAlarmPath());
    SelectedSound_ = DefaultSound_;
    services_.player.SetFileName(DefaultSound_);
    GetNextAlarm();
    if (AlarmFileWasNew_)
        Tutor();
    ArmAlarmTimer();
}

void TAlarm::OpenSettings()
{
    if (QFileInfo(DataFolder_).isDir()) {
        if (QFileInfo::exists(SettingsPath())) {
            Settings_ = std::make_unique<TMemIniFile>(SettingsPath());
            return;
        }
    } else {
        QDir().mkdir(DataFolder_);
    }
    // Nothing reaches the disk until a close completes.
    Settings_ = std::make_unique<TMemIniFile>(SettingsPath());
    Settings_->WriteString(SettingsSection, SettingsKey, DefaultAlarmPath());
}

void TAlarm::SetStartValues()
{
    setFixedSize(NarrowWidth, ClientHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    DateChosen_ = false;
}

void TAlarm::Tutor()
{
    for (const QString& tip : Tips)
        if (services_.tips.Execute(tip) != TAdvSmoothMessageDialog::OkResult)
            break;
    show();
}

void TAlarm::GetNextAlarm()
{
    const ScanOutcome scan =
        ScanAlarmFile(FilePath(AlarmFilePath()), services_.clock.Now(), ScanOpen::ReadWriteCreate, Alarms_);
    AlarmFileWasNew_ = scan.File.Created;
    Alarms_ = scan.Working;
    NextAlarm_ = scan.Choice.NextAlarm;
    NextDue_ = scan.Choice.NextDue;
    const std::string sound = NextAlarm_.SoundText();
    if (IsExistingFile(sound))
        LoadSound(QString::fromStdString(sound));
}

void TAlarm::LoadSound(const QString& path)
{
    services_.player.SetEnabled(false);
    services_.player.SetFileName(QString());
    services_.player.SetFileName(path);
    SelectedSound_ = path;
    services_.player.Open();
    services_.player.SetEnabled(true);
}

void TAlarm::ArmAlarmTimer()
{
    // The real time until NextDue, so that a daylight-saving change in between
    // does not move the alarm.
    const std::int64_t ms = InstantIntervalMs(services_.clock, NextDue_, services_.clock.Now());
    Timer1_.setInterval(static_cast<int>(std::clamp<std::int64_t>(ms, 0, INT_MAX)));
    Timer1_.start();
}

void TAlarm::Notice(const QString& text)
{
    AdvSmartMessageBox1_.Show(text);
}

void TAlarm::TrayIcon1Click()
{
    const std::string text = CountdownText(Timer1_.isActive(), NextDue_, services_.clock.Now(),
                                           NextAlarm_.MessageText());
    TrayIcon1_.ShowBalloon(QStringLiteral("Alarm"), QString::fromStdString(text), 50000);
}

void TAlarm::SetAnAlarm1Click()
{
    show();
    raise();
    activateWindow();
    setWindowTitle(QStringLiteral("Alarm"));
}

void TAlarm::Exit1Click()
{
    hide();
    Notice(NoticeText(QStringLiteral("Exiting Program"), QStringLiteral("Alarms are disabled")));
    services_.sleep(2000);
    close();
}

bool TAlarm::StartTray(bool trayAvailable)
{
    return TrayIcon1_.Start(trayAvailable);
}

void TAlarm::FormClose()
{
    // Settings that could not be read at creation were never loaded; writing
    // empty ones over the file would lose them, and refusing to close would
    // leave no way out of the program.
    if (!Settings_)
        return;
    Settings_->WriteString(SettingsSection, SettingsKey, DefaultAlarmPath());
    Settings_->UpdateFile();
    Settings_.reset();
}

void TAlarm::closeEvent(QCloseEvent* event)
{
    // A close whose settings cannot be written is abandoned: the error is
    // shown and the program keeps running, its alarms armed.
    event->ignore();
    if (!ExceptionGuard(services_.errorBox).Run([this] { FormClose(); }))
        return;
    event->accept();
    services_.terminate();
}

void TAlarm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        QUrl help = QUrl::fromLocalFile(HelpFile());
        help.setFragment(QString::number(HelpContext));
        services_.openUrl(help);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tindra
