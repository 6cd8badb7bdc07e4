#include "TrayIcon.h"

namespace tindra {

TTrayIcon::TTrayIcon(const QIcon& icon, TrayKind kind, QObject* parent) : QObject(parent)
{
    icon_.setIcon(icon);
    icon_.setToolTip(QStringLiteral("Create An Alarm"));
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
    case QSystemTrayIcon::MiddleClick:
        emit DoubleClick();
        break;
    case QSystemTrayIcon::Context: // the menu opens by itself
    case QSystemTrayIcon::Unknown:
        break;
    }
}

void TTrayIcon::ShowBalloon(const QString& title, const QString& text, int timeoutMs)
{
    balloonText_ = text;
    icon_.showMessage(title, text, QSystemTrayIcon::Information, timeoutMs);
}

bool TTrayIcon::Start(bool trayAvailable)
{
    icon_.show();
    if (!trayAvailable)
        trayWatch_.start();
    return trayAvailable;
}

} // namespace tindra
