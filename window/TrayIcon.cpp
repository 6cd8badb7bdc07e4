// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrayIcon.h"

#include "AlarmClockIcon.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace tindra {

namespace {
const QString ToolTip = QStringLiteral("Create An Alarm");
}

TrayMouse::Outcome TrayMouse::Press(Qt::MouseButton button, quint64 timestampMs, int doubleClickMs)
{
    if (button == button_ && timestampMs == pressedMs_)
        return Outcome::Nothing;
    const bool second = button == button_ && !paired_ && timestampMs > pressedMs_ &&
                        timestampMs - pressedMs_ <= static_cast<quint64>(doubleClickMs);
    button_ = button;
    pressedMs_ = timestampMs;
    paired_ = second;
    // The left button's double click is Qt's own.
    return second && button != Qt::LeftButton ? Outcome::OpenWindow : Outcome::Nothing;
}

TrayMouse::Outcome TrayMouse::Release(Qt::MouseButton button) const
{
    return button == Qt::RightButton && !(button_ == Qt::RightButton && paired_) ? Outcome::Menu
                                                                                 : Outcome::Nothing;
}

TTrayIcon::TTrayIcon(const QIcon& icon, TrayKind kind, QObject* parent)
    : QObject(parent), kind_(kind), plain_(icon)
{
    icon_.setIcon(icon);
    icon_.setToolTip(ToolTip);
    setAnAlarm_ = menu_.addAction(QStringLiteral("Set An Alarm"));
    menu_.setDefaultAction(setAnAlarm_); // drawn bold
    showAlarms_ = menu_.addAction(QStringLiteral("Show Alarms"));
    snooze_ = menu_.addAction(QStringLiteral("Snooze"));
    snooze_->setVisible(false);
    connect(showAlarms_, &QAction::triggered, this, &TTrayIcon::ShowAlarms);
    connect(snooze_, &QAction::triggered, this, &TTrayIcon::Snooze);
    connect(&menu_, &QMenu::aboutToShow, this, &TTrayIcon::MenuAboutToShow);
    if (kind == TrayKind::StatusNotifier) {
        timeLeft_ = menu_.addAction(QStringLiteral("Time Left"));
        connect(timeLeft_, &QAction::triggered, this, &TTrayIcon::Click);
    }
    menu_.addSeparator();
    exit_ = menu_.addAction(QStringLiteral("Exit"));
    icon_.setContextMenu(&menu_);

    connect(setAnAlarm_, &QAction::triggered, this, &TTrayIcon::SetAnAlarm);
    connect(exit_, &QAction::triggered, this, &TTrayIcon::Exit);
    connect(&icon_, &QSystemTrayIcon::activated, this, &TTrayIcon::Activated);
    if (kind == TrayKind::XEmbed)
        qApp->installEventFilter(this);

    trayWatch_.setInterval(2000);
    connect(&trayWatch_, &QTimer::timeout, this, [this] {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            return;
        trayWatch_.stop();
        // Registered again with the tray that has just appeared.
        icon_.hide();
        icon_.show();
        emit TrayAppeared();
    });
}

void TTrayIcon::Activated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        emit Click();
        break;
    case QSystemTrayIcon::DoubleClick:
        emit DoubleClick();
        break;
    case QSystemTrayIcon::MiddleClick:
        // Only a host that keeps the double click from us gets the window this way.
        if (kind_ == TrayKind::StatusNotifier)
            emit DoubleClick();
        break;
    case QSystemTrayIcon::Context: // the menu opens by itself
    case QSystemTrayIcon::Unknown:
        break;
    }
}

bool TTrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->globalPosition().toPoint();
    // Qt's window for the icon in the tray; or the open menu, which takes every
    // press, when the press is on the icon.
    const bool onIcon = watched->inherits("QSystemTrayIconSys") ||
                        (watched == &menu_ && icon_.geometry().contains(at));
    if (!onIcon)
        return false;
    const Qt::MouseButton button = mouse->button();
    if (type == QEvent::MouseButtonRelease) {
        if (button == Qt::LeftButton)
            return false;
        if (mouse_.Release(button) == TrayMouse::Outcome::Menu) {
            menu_.popup(at);
        }
        return true;
    }
    const TrayMouse::Outcome outcome =
        mouse_.Press(button, mouse->timestamp(), QApplication::doubleClickInterval());
    if (button == Qt::LeftButton)
        return false;
    menu_.hide();
    if (outcome == TrayMouse::Outcome::OpenWindow)
        emit DoubleClick();
    return true;
}

void TTrayIcon::ShowBalloon(const QString& title, const QString& text, int timeoutMs)
{
    balloon_ = {title, text, QSystemTrayIcon::Information, timeoutMs};
    icon_.showMessage(title, text, balloon_.icon, timeoutMs);
}

bool TTrayIcon::UpdateBalloonText(const QString& text)
{
    // Qt's own balloon, on an XEmbed tray, is one widget at a time whose label
    // holds the text; a desktop notification cannot be changed in place.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !top->inherits("QBalloonTip"))
            continue;
        for (QLabel* label : top->findChildren<QLabel*>()) {
            if (label->text() != balloon_.text)
                continue;
            label->setText(text);
            balloon_.text = text;
            return true;
        }
    }
    return false;
}

void TTrayIcon::SetNextAlarm(const QString& line)
{
    icon_.setToolTip(line.isEmpty() ? ToolTip : ToolTip + QLatin1Char('\n') + line);
}

void TTrayIcon::SetRinging(bool ringing)
{
    if (ringing == ringing_)
        return;
    ringing_ = ringing;
    // Drawn at the first ring, not at every start.
    if (ringing && ringingIcon_.isNull())
        ringingIcon_ = RingingAlarmClockIcon();
    icon_.setIcon(ringing ? ringingIcon_ : plain_);
}

bool TTrayIcon::Start(bool trayAvailable)
{
    icon_.show();
    if (!trayAvailable)
        trayWatch_.start();
    return trayAvailable;
}

} // namespace tindra
