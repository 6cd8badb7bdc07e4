#include "TrayIcon.h"

#include "AlarmClockIcon.h"

#include <QApplication>
#include <QLabel>

namespace tindra {

namespace {
const QString ToolTip = QStringLiteral("Create An Alarm");
}

TTrayIcon::TTrayIcon(const QIcon& icon, TrayKind kind, QObject* parent)
    : QObject(parent), plain_(icon)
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

bool TTrayIcon::UpdateBalloonText(const QString& text)
{
    // Qt's own balloon, on an XEmbed tray, is one widget at a time whose label
    // holds the text; a desktop notification cannot be changed in place.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !top->inherits("QBalloonTip"))
            continue;
        for (QLabel* label : top->findChildren<QLabel*>()) {
            if (label->text() != balloonText_)
                continue;
            label->setText(text);
            balloonText_ = text;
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
