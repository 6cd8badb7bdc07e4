// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The alarm window `TAlarm`: the program's one window of its own and its main
// window. It is the form: its handlers are short sequences of named steps, and
// the work is done by the helpers it owns, each with one job: the user's files
// and settings (UserFiles), which alarm rings next and the alarm timer
// (AlarmScheduler), the ring (Ringer), the sound the next alarm takes
// (SoundChoice), the controls and their input modes (AlarmControls), the tray's
// icon, menu and texts (TTrayIcon), how the window shows (WindowShowing), its
// keys (WindowKeys), how the program ends (ProgramEnd), the ring's and the
// snooze's lengths (RingLengths), changing an alarm (AlarmChange), where the
// alarms come from (SourceFollowing), and the engine beneath them.

#include "AdvGlassButton.h"
#include "AlarmChange.h"
#include "AlarmControls.h"
#include "AlarmFileSource.h"
#include "AlarmListWindows.h"
#include "AlarmRecord.h"
#include "AlarmScheduler.h"
#include "AlarmSource.h"
#include "Clock.h"
#include "DesktopNotifications.h"
#include "ErrorBox.h"
#include "FileOpenDialog.h"
#include "GlassEnvironment.h"
#include "MediaPlayer.h"
#include "MessageAndSound.h"
#include "NextAlarm.h"
#include "NextAlarmSound.h"
#include "ProgramEnd.h"
#include "RingLengths.h"
#include "RingPresence.h"
#include "RingSequence.h"
#include "Ringer.h"
#include "SmartMessageBox.h"
#include "SourceFollowing.h"
#include "TDateTime.h"
#include "TMemIniFile.h"
#include "TipsDialog.h"
#include "TrayIcon.h"
#include "UserFiles.h"
#include "WindowKeys.h"
#include "WindowShowing.h"
#include "WindowWidth.h"

#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tindra {

class AlarmWake;

// Everything the window needs from outside, handed in by the program (and by tests).
struct AlarmServices
{
    const Clock& clock;
    TMediaPlayer& player;
    MessageDialog& tips;
    ErrorBox& errorBox;
    const MonotonicClock& noticeClock;
    // Whether a compositor shows the window's glass.
    std::shared_ptr<const GlassEnvironment> glass;
    // The user's documents folder; empty when it cannot be found.
    std::function<QString()> documentsFolder;
    // The running program's folder, with a trailing separator.
    QString programFolder;
    // Blocks the thread; the message loop is not pumped meanwhile.
    std::function<void(int ms)> sleep;
    // Ends the program once the window's close has completed.
    std::function<void()> terminate;
    // Where the help page's links that leave it go.
    std::function<void(const QUrl&)> openUrl;
    int noticeRollMs = 220;
    TrayKind trayKind = TrayKind::XEmbed;
    // Where given, the tray icon shows as soon as it exists, before the window's
    // controls are built, so that it is in the tray while the start goes on. It
    // tells whether there is a tray to show it in.
    std::function<bool()> trayAvailable;
    // The sound button's dialog; the platform's own when none is given.
    TFileOpenDialog* fileDialog = nullptr;
    // Wakes the computer for the next alarm; none: the computer is not woken.
    AlarmWake* wake = nullptr;
    // Where the desktop's notification server is: the session bus. None by
    // default, so that nothing reaches a desktop's screen unasked.
    QDBusConnection notificationBus = QDBusConnection(QString());
};

class HelpWindow;
class CalendarSync;
class AlarmRequestHost;
class SoundChoice;

class TAlarm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int HelpContext = 10;
    // Outer widths: the narrow view and the wide one.
    static constexpr int NarrowWidth = 243;
    static constexpr int WideWidth = 560;
    // What the tool-window border takes of the outer width (3 pixels a side), so
    // that the wide view's client area is the 554 pixels the controls fill.
    static constexpr int BorderWidth = 6;
    static constexpr int ClientHeight = AlarmLayout::Client.height();
    static constexpr int RepeatTickMs = Ringer::RepeatTickMs;

    explicit TAlarm(AlarmServices services, QWidget* parent = nullptr);
    ~TAlarm() override;

    // Creation and close of the window; the program calls FormCreate right
    // after constructing it, and every close of the window runs FormClose.
    void FormCreate();
    void FormClose();
    void Tutor();
    void SetStartValues();
    void UseUsersClock();

    // The inputs and their rules.
    void ResetInputs();
    void FormShow();
    void AdvSmoothSlider2StateChanged();
    void AdvSmoothSlider1StateChanged();
    void AdvDateTimePicker1Change();
    void AdvSmoothSpinner1MouseEnter();
    void AdvSmoothSpinner1MouseLeave();
    void AdvGlassButtonCancelMouseEnter(TAdvGlassButton* sender);
    void AdvGlassButtonCancelMouseLeave(TAdvGlassButton* sender);
    void ExpandClick();
    void ShrinkClick();
    void ButtonOKClick();

    // Sound choice and message entry.
    void AeroLabel1Click();
    // False when the player refused the file: nothing changed, the error was shown.
    bool FileOpenDialog1FileOkClick(const QString& fileName);
    void AeroLabel5Click();
    void CurvyEdit1Exit();
    static TFileOpenDialogSettings FileOpenDialog1();

    // Ringing, stopping and re-arming.
    void Timer1Timer();
    void Timer2Timer();
    void AdvGlassButton1Click();
    void AdvGlassButtonPlayClick();
    void AdvGlassButtonStopClick();
    void BtnCancelClick();

    void GetNextAlarm();
    void ArmAlarmTimer();
    // Throws when the player cannot open the file, leaving the player's file
    // name and SelectedSound as they were.
    void LoadSound(const QString& path);

    void Notice(const QString& text);

    // Tray and menu.
    void TrayIcon1Click();
    void SetAnAlarm1Click();
    void Exit1Click();
    void ShowAlarms1Click();
    // Opens the window with the alarm's values; its OK then puts the new alarm
    // in the old one's place, Cancel leaves it as it was.
    void ChangeAlarm(const Occurrence& alarm);
    // What OK's records do to the alarm being changed.
    AlarmChange& Change() { return *change_; }

    bool Ringing() const { return ringer_.Ringing(); }
    // Snoozing a ring: ends it as Cancel does and rings the same alarm again
    // minutes from now (the setting's when none are given). Returns the new
    // moment, or none when nothing rings.
    std::optional<TDateTime> Snooze(std::optional<int> minutes = std::nullopt);
    void Snooze1Click();

    // The alarm file was changed by another program, or from the list of alarms.
    void AlarmFileChanged();
    void RescanIfIdle();

    // Whether the tray icon was shown in a tray at construction.
    bool TrayStarted() const { return TrayStarted_; }

    // Every way the program shows its window: out of a minimised state too,
    // on top and with the keyboard focus.
    void ShowAlarmWindow();
    // The tray tooltip's second line: "Next: 7:30:00 AM Mon - Wake up", or empty
    // when nothing is armed within the horizon; while an alarm rings, that one:
    // "Ringing: 7:30:00 AM - Wake up".
    QString NextAlarmLine() const;
    DesktopNotifications& Notifications() { return Notifications_; }

    QString DefaultAlarmPath() const { return files_.DefaultAlarmPath(); }
    QString HelpFile() const { return files_.HelpFile(); }

    const QString& DataFolder() const { return files_.DataFolder(); }
    const TMemIniFile* Settings() const { return files_.Settings(); }
    const QString& DefaultSound() const { return sound_->Default(); }
    const QString& SelectedSound() const { return sound_->Selected(); }
    TDateTime NextDue() const { return scheduler_.NextDue(); }
    bool AlarmFileWasNew() const { return AlarmFile().LastScan().Created; }
    // The close has completed: the program is ending, whatever loop runs now.
    bool Closed() const { return end_.Closed(); }
    // How the program ends, Exit and the session's end.
    ProgramEnd& End() { return end_; }
    bool DateChosen() const { return controls_->DateChosen; }
    const Occurrence& NextAlarm() const { return scheduler_.NextAlarm(); }
    const TAlarmTimer& Timer1() const { return scheduler_.Timer1(); }
    const QTimer& Timer2() const { return ringer_.Timer2(); }
    const AlarmControls& Controls() const { return *controls_; }
    int OuterWidth() const { return width_.Outer(); }
    // The helpers, for what follows the arming and the ring.
    AlarmScheduler& Scheduler() { return scheduler_; }
    RingSequence& Sequence() { return sequence_; }
    AlarmSources& Sources() { return sources_; }
    // The alarm file's source; there from FormCreate on.
    AlarmFileSource& AlarmFile() const { return following_.AlarmFile(); }
    Ringer& Ring() { return ringer_; }
    TTrayIcon& TrayIcon1() { return TrayIcon1_; }
    TAdvGlassButton* SnoozeButton() const { return lengths_->Button(); }
    AlarmsWindow* AlarmsList() const { return lists_.Alarms(); }
    // Answers the companion's sync request (UserChannel.h) at once.
    std::string SyncCalendars(const std::string& name);
    MissedAlarmsWindow* MissedAlarms() const { return lists_.Missed(); }
    HelpWindow* Help() const { return keys_->Help(); }
    TAdvSmartMessageBox& AdvSmartMessageBox1() { return AdvSmartMessageBox1_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void WireControls();
    void WireHelpers();
    void BlankInputs();
    void SetPlayStopSymbol(TBackGroundSymbol symbol);
    void RingCaption();
    void ShowRing();

    void ReportSettingsProblem();
    void StartCalendarSync();
    void StopFromNotification();
    void RingUnanswered(const Occurrence& alarm);

    AlarmServices services_;
    UserFiles files_;
    AlarmSources sources_;
    AlarmScheduler scheduler_;
    Ringer ringer_;
    RingSequence sequence_;
    SourceFollowing following_;
    ProgramEnd end_;
    std::unique_ptr<SoundChoice> sound_;

    bool TrayStarted_ = false;

    std::unique_ptr<AlarmControls> controls_;
    std::unique_ptr<AlarmRequestHost> requests_;
    std::unique_ptr<MessageAndSound> entry_;
    std::unique_ptr<AlarmChange> change_;
    TAdvSmartMessageBox AdvSmartMessageBox1_;
    DesktopNotifications Notifications_;
    TTrayIcon TrayIcon1_;
    std::unique_ptr<WindowKeys> keys_;
    std::unique_ptr<WindowShowing> showing_;
    std::unique_ptr<RingLengths> lengths_;
    std::unique_ptr<RingPresence> presence_;
    AlarmListWindows lists_;
    std::unique_ptr<NextAlarmSound> nextSound_;
    std::unique_ptr<CalendarSync> sync_;
    WindowWidth width_;
};

} // namespace tindra
