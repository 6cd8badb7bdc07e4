// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tray icon and its menu. It speaks only through signals, so the alarm
// window decides what each action does.
//
// Linux trays differ: in an XEmbed tray the icon is a window of ours that gets
// the pointer's every button; a StatusNotifierItem host keeps the pointer to
// itself, delivers no double click and may open the menu on a left click. Every
// action is therefore in the menu as well: opening the window always, and the
// time left where the host may keep a click from us. There a middle click, which
// no host turns into a menu, opens the window as a double click does; two clicks
// (the host's two Activate calls) within the double-click time are one; and the
// countdown goes to the desktop's notifications, as Qt's balloon there would
// put the item into the "needs attention" state for the balloon's whole time.

#include "TDateTime.h"

#include <QDate>
#include <QElapsedTimer>
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QKeyEvent;

namespace tindra {

enum class TrayKind
{
    XEmbed,         // the icon is a window of ours in the tray
    StatusNotifier, // the panel draws the icon and the menu itself
};

// The right and middle buttons on an icon that is a window of ours. Qt opens the
// menu as the right button goes down and reports no double click of either
// button (the menu, open after the first click, takes the second press), so the
// icon's presses are paired here: a second press of the same button within the
// double-click interval opens the window, and the right button's release opens
// the menu unless its press opened the window.
class TrayMouse
{
public:
    enum class Outcome
    {
        Nothing,
        Menu,
        OpenWindow,
    };

    // A press of any button (the second press of a double click included) at the
    // event's time stamp. A press seen twice (the menu hands on the press that
    // closed it) counts once.
    Outcome Press(Qt::MouseButton button, quint64 timestampMs, int doubleClickMs);
    Outcome Release(Qt::MouseButton button) const;
    // A press anywhere but on the icon (a menu item chosen, another window):
    // the next press on the icon is a first one, however soon it comes.
    void PressElsewhere();

private:
    Qt::MouseButton button_ = Qt::NoButton;
    quint64 pressedMs_ = 0;
    bool paired_ = false; // the last press was the second of a double click
};

// The tooltip's second line for an alarm due at a moment: "Next: 7:30:00 AM Mon -
// Wake up". A weekday names a day only within the coming week; further ahead the
// date is written as dateText writes it.
QString NextAlarmLine(TDateTime due, TDateTime now, const std::string& message,
                      const std::function<QString(const QDate&)>& dateText);
// The same line while an alarm rings: "Ringing: 7:30:00 AM - Wake up".
QString RingingAlarmLine(TDateTime due, const std::string& message);

// A StatusNotifier host reports each click as one Activate call and never a
// double click: the second call within the double-click interval of the first
// is one, and a third starts anew.
class ActivatePairing
{
public:
    bool Second(qint64 atMs, int doubleClickMs);

private:
    std::optional<qint64> lastMs_;
    bool paired_ = false;
};

class DesktopNotifications;
class TStatusNotifierItem;

class TTrayIcon final : public QObject
{
    Q_OBJECT
public:
    explicit TTrayIcon(const QIcon& icon, TrayKind kind = TrayKind::XEmbed,
                       QObject* parent = nullptr);

    QSystemTrayIcon& Icon() { return icon_; }
    QMenu& PopupMenu1() { return menu_; }
    QAction* SetAnAlarm1() const { return setAnAlarm_; }
    QAction* ShowAlarms1() const { return showAlarms_; }
    // In the menu only while an alarm rings.
    QAction* Stop1() const { return stop_; }
    QAction* Snooze1() const { return snooze_; }
    // The Snooze item's lengths, the setting's minutes first.
    void OfferSnooze(int defaultMinutes);
    QAction* Exit1() const { return exit_; }
    // Shows the balloon as a click does; in the menu of a StatusNotifier tray only,
    // where the host may keep the click from us. Its key works on every tray.
    QAction* TimeLeft() const { return timeLeft_; }

    // The keys of the tray's functions, which the alarm window hands on here:
    // Ctrl+N Set An Alarm, Ctrl+L Show Alarms, Ctrl+S Snooze (while an alarm
    // rings), Ctrl+T Time Left, Ctrl+Q Exit. True when the key was one of them.
    bool TriggerKey(const QKeyEvent& event);
    // One line a key of what the menu offers: "Ctrl+Q  Exit".
    QString KeysText() const;
    // The menu, opened from the keyboard at a point of the window.
    void PopUpMenuAt(const QPoint& at);

    struct Balloon
    {
        QString title;
        QString text;
        QSystemTrayIcon::MessageIcon icon = QSystemTrayIcon::NoIcon;
        int timeoutMs = 0;
    };
    void ShowBalloon(const QString& title, const QString& text, int timeoutMs);
    const QString& BalloonText() const { return balloon_.text; }
    // What the last balloon asked the system for.
    const Balloon& LastBalloon() const { return balloon_; }
    // Changes the text of the balloon on show, in place; false when none shows
    // (closed, timed out, or a tray that shows balloons as desktop notifications).
    bool UpdateBalloonText(const QString& text);
    // The countdown balloon, its text asked for again every second while it shows.
    void ShowCountdown(std::function<QString()> text);
    // Takes the countdown away, balloon or notification, once something else
    // answers the user: the window a double click opens, or a ring.
    void HideCountdown();
    bool CountdownShown() const;

    // The tooltip: "Create An Alarm", and the next alarm as a second line when
    // one is given.
    void SetNextAlarm(const QString& line);
    // The ringing picture while an alarm rings, the plain one otherwise.
    void SetRinging(bool ringing);
    bool Ringing() const { return ringing_; }

    // Where a StatusNotifier tray's balloons go; without them, through Qt.
    void UseNotifications(DesktopNotifications* notifications) { notifications_ = notifications; }

    // Shows the icon. Without a tray yet, keeps looking for one (a panel that
    // starts after the program) and shows the icon once it is there; returns
    // whether a tray was there at once.
    bool Start(bool trayAvailable);

signals:
    void Click();
    void DoubleClick();
    void SetAnAlarm();
    void ShowAlarms();
    void Stop();
    void Snooze();
    void SnoozeFor(int minutes);
    // The menu is about to open: the time to enable or disable the Stop and Snooze items.
    void MenuAboutToShow();
    void Exit();
    // A tray appeared after the program had started without one.
    void TrayAppeared();

protected:
    // The icon's own window in an XEmbed tray: its right and middle buttons.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Activated(QSystemTrayIcon::ActivationReason reason);
    struct Key
    {
        QAction* action;
        QKeySequence sequence;
    };
    std::vector<Key> Keys() const;
    void SetIcon(const QIcon& icon);
    void SetToolTip(const QString& text);

    TrayKind kind_;
    QSystemTrayIcon icon_;
    QMenu menu_;
    QAction* setAnAlarm_;
    QAction* showAlarms_;
    QAction* stop_;
    QAction* snooze_;
    QMenu snoozeMenu_;
    QAction* exit_;
    QAction* timeLeft_ = nullptr;
    Balloon balloon_;
    QIcon plain_;
    QIcon ringingIcon_;
    bool ringing_ = false;
    QTimer trayWatch_;
    TrayMouse mouse_;
    QTimer countdownTick_;
    std::function<QString()> countdown_;
    ActivatePairing activations_;
    QElapsedTimer sinceStart_;
    DesktopNotifications* notifications_ = nullptr;
    // On a StatusNotifier tray only, where it stands in for Qt's own item.
    TStatusNotifierItem* item_ = nullptr;
};

} // namespace tindra
