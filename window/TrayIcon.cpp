// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrayIcon.h"

#include "Accessibility.h"
#include "AlarmClockIcon.h"
#include "DesktopNotifications.h"
#include "QtConversions.h"
#include "SnoozeControl.h"
#include "StatusNotifierItem.h"
#include "Weekdays.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>

namespace tindra {

namespace {
const char* const ToolTip = QT_TRANSLATE_NOOP("tindra::TTrayIcon", "Create An Alarm");
} // namespace

namespace {

// Qt's own balloon on an XEmbed tray, while it shows.
QWidget* ShownBalloon()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->inherits("QBalloonTip"))
            return top;
    return nullptr;
}

QString WithMessage(QString line, const std::string& message)
{
    if (!message.empty())
        line += QStringLiteral(" - ") + QString::fromStdString(message);
    return line;
}

} // namespace

QString NextAlarmLine(TDateTime due, TDateTime now, const std::string& message,
                      const std::function<QString(const QDate&)>& dateText)
{
    QString line = QCoreApplication::translate("tindra::TTrayIcon", "Next: ") + ClockTimeText(due) +
                   QLatin1Char(' ');
    const QDate day = ToQDate(due);
    // In the language of the texts rather than of the system's formats, so that
    // a line never mixes two languages; QDate counts Sunday as 7.
    if (ToQDate(now).daysTo(day) < 7)
        line += QString::fromUtf8(ShortDayName(day.dayOfWeek() % 7));
    else
        line += dateText(day);
    return WithMessage(line, message);
}

QString RingingAlarmLine(TDateTime due, const std::string& message)
{
    return WithMessage(QCoreApplication::translate("tindra::TTrayIcon", "Ringing: ") +
                           ClockTimeText(due),
                       message);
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

void TrayMouse::PressElsewhere()
{
    button_ = Qt::NoButton;
    paired_ = false;
}

bool ActivatePairing::Second(qint64 atMs, int doubleClickMs)
{
    const bool second = !paired_ && lastMs_ && atMs >= *lastMs_ && atMs - *lastMs_ <= doubleClickMs;
    lastMs_ = atMs;
    paired_ = second;
    return second;
}

TTrayIcon::TTrayIcon(const QIcon& icon, TrayKind kind, QObject* parent)
    : QObject(parent), kind_(kind),
      // A panel draws the icon of its own theme by name where the theme has it,
      // sharp at every size and in the desktop's style.
      plain_(kind == TrayKind::StatusNotifier ? ThemeNamedIcon(icon, QStringLiteral("tindra"))
                                              : icon)
{
    if (kind == TrayKind::StatusNotifier) {
        item_ = new TStatusNotifierItem(menu_, this);
        connect(item_, &TStatusNotifierItem::Activate, this,
                [this] { Activated(QSystemTrayIcon::Trigger); });
        connect(item_, &TStatusNotifierItem::SecondaryActivate, this,
                [this] { Activated(QSystemTrayIcon::MiddleClick); });
    }
    SetIcon(plain_);
    sinceStart_.start();
    SetToolTip(tr(ToolTip));
    setAnAlarm_ = menu_.addAction(tr("Set An Alarm"));
    menu_.setDefaultAction(setAnAlarm_); // drawn bold
    showAlarms_ = menu_.addAction(tr("Show Alarms"));
    // Always there, so that no item moves when an alarm rings: a user reaching
    // for Exit must not snooze.
    snooze_ = menu_.addAction(tr("Snooze"));
    snooze_->setEnabled(false);
    // Its lengths open beside it; the key and a trigger snooze for the setting's.
    snooze_->setMenu(&snoozeMenu_);
    // A desktop whose notification left with its bubble still offers the end of the ring here.
    stop_ = menu_.addAction(tr("Stop"));
    stop_->setEnabled(false);
    connect(stop_, &QAction::triggered, this, &TTrayIcon::Stop);
    connect(showAlarms_, &QAction::triggered, this, &TTrayIcon::ShowAlarms);
    connect(snooze_, &QAction::triggered, this, &TTrayIcon::Snooze);
    connect(&menu_, &QMenu::aboutToShow, this, &TTrayIcon::MenuAboutToShow);
    timeLeft_ = new QAction(tr("Time Left"), this);
    connect(timeLeft_, &QAction::triggered, this, &TTrayIcon::Click);
    if (kind == TrayKind::StatusNotifier)
        menu_.addAction(timeLeft_);
    menu_.addSeparator();
    exit_ = menu_.addAction(tr("Exit"));
    icon_.setContextMenu(&menu_);

    connect(setAnAlarm_, &QAction::triggered, this, &TTrayIcon::SetAnAlarm);
    connect(exit_, &QAction::triggered, this, &TTrayIcon::Exit);
    connect(&icon_, &QSystemTrayIcon::activated, this, &TTrayIcon::Activated);
    if (kind == TrayKind::XEmbed)
        qApp->installEventFilter(this);

    // The countdown goes on while the balloon shows it.
    countdownTick_.setInterval(1000);
    connect(&countdownTick_, &QTimer::timeout, this, [this] {
        if (!UpdateBalloonText(countdown_()))
            countdownTick_.stop();
    });

    trayWatch_.setInterval(2000);
    connect(&trayWatch_, &QTimer::timeout, this, [this] {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            return;
        trayWatch_.stop();
        // Registered again with the tray that has just appeared; our own item
        // registers itself with every watcher that appears.
        if (!item_) {
            icon_.hide();
            icon_.show();
        }
        emit TrayAppeared();
    });
}

// Every function of the tray has a key in the alarm window, so that none needs the
// pointer (an XEmbed tray is out of the keyboard's reach). The keys are the
// window's, not the actions' shortcuts: a StatusNotifier host draws an action's
// shortcut beside it in the panel's menu, where the key does nothing. They are
// listed where they work: the window's tooltip, the help page and the manual.
std::vector<TTrayIcon::Key> TTrayIcon::Keys() const
{
    return {
        {setAnAlarm_, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {showAlarms_, QKeySequence(Qt::CTRL | Qt::Key_L)},
        {snooze_, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {timeLeft_, QKeySequence(Qt::CTRL | Qt::Key_T)},
        {exit_, QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
}

void TTrayIcon::OfferSnooze(int defaultMinutes)
{
    snoozeMenu_.clear();
    AddSnoozeChoices(snoozeMenu_, defaultMinutes, [this](int minutes) {
        if (minutes == 0)
            emit Snooze();
        else
            emit SnoozeFor(minutes);
    });
}

bool TTrayIcon::TriggerKey(const QKeyEvent& event)
{
    const QKeySequence pressed(event.keyCombination());
    for (const Key& key : Keys()) {
        // Snooze only while an alarm rings, when it is enabled in the menu.
        if (key.sequence == pressed && key.action->isVisible() && key.action->isEnabled()) {
            key.action->trigger();
            return true;
        }
    }
    return false;
}

// Only the keys of what the menu offers: the list is read beside the menu, and an
// XEmbed tray's has no Time Left (its click is ours), though Ctrl+T still shows
// the balloon there for whoever cannot reach the icon.
QString TTrayIcon::KeysText() const
{
    const QList<QAction*> offered = menu_.actions();
    QStringList lines;
    for (const Key& key : Keys())
        if (offered.contains(key.action))
            lines << key.sequence.toString(QKeySequence::NativeText) + QStringLiteral("  ") +
                         key.action->text();
    return lines.join(QLatin1Char('\n'));
}

void TTrayIcon::PopUpMenuAt(const QPoint& at)
{
    menu_.popup(at, setAnAlarm_);
    // Opened from the keyboard, the menu starts on its first item, as a desktop's
    // context menus do: the keys go on from there, and a screen reader says where.
    menu_.setActiveAction(setAnAlarm_);
}

void TTrayIcon::Activated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        // An XEmbed tray's double click is Qt's own, reported after the click.
        if (kind_ == TrayKind::StatusNotifier &&
            activations_.Second(sinceStart_.elapsed(), QApplication::doubleClickInterval())) {
            HideCountdown();
            emit DoubleClick();
        } else
            emit Click();
        break;
    case QSystemTrayIcon::DoubleClick:
        // The first click's countdown gives way to the window.
        HideCountdown();
        emit DoubleClick();
        break;
    case QSystemTrayIcon::MiddleClick:
        // A host's SecondaryActivate. Only a host that keeps the double click
        // from us gets the window this way.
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
    if (!onIcon) {
        // A widget's press: each press also passes the window that hands it on.
        if (type != QEvent::MouseButtonRelease && watched->isWidgetType())
            mouse_.PressElsewhere();
        return false;
    }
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
    if (outcome == TrayMouse::Outcome::OpenWindow) {
        HideCountdown();
        emit DoubleClick();
    }
    return true;
}

void TTrayIcon::ShowBalloon(const QString& title, const QString& text, int timeoutMs)
{
    balloon_ = {title, text, QSystemTrayIcon::Information, timeoutMs};
    if (kind_ == TrayKind::StatusNotifier && notifications_) {
        notifications_->ShowCountdown(title, text, timeoutMs);
        return;
    }
    icon_.showMessage(title, text, balloon_.icon, timeoutMs);
    // Qt's own balloon, on an XEmbed tray, is read out as it shows.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !top->inherits("QBalloonTip"))
            continue;
        // Its close button shows only a cross.
        for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
            if (button->accessibleName().isEmpty())
                button->setAccessibleName(tr("Close"));
        NotifyAccessibleShown(top);
    }
}

bool TTrayIcon::UpdateBalloonText(const QString& text)
{
    // Qt's own balloon, on an XEmbed tray, is one widget at a time whose label
    // holds the text; a desktop notification cannot be changed in place.
    QWidget* balloon = ShownBalloon();
    if (!balloon)
        return false;
    for (QLabel* label : balloon->findChildren<QLabel*>()) {
        if (label->text() != balloon_.text)
            continue;
        label->setText(text);
        balloon_.text = text;
        return true;
    }
    return false;
}

void TTrayIcon::ShowCountdown(std::function<QString()> text)
{
    countdown_ = std::move(text);
    ShowBalloon(tr("Alarm"), countdown_(), 50000);
    countdownTick_.start();
}

void TTrayIcon::HideCountdown()
{
    countdownTick_.stop();
    if (notifications_)
        notifications_->CloseCountdown();
    if (QWidget* balloon = ShownBalloon())
        balloon->close();
}

bool TTrayIcon::CountdownShown() const
{
    return countdownTick_.isActive() || (notifications_ && notifications_->CountdownShown()) ||
           ShownBalloon() != nullptr;
}

void TTrayIcon::SetNextAlarm(const QString& line)
{
    SetToolTip(line.isEmpty() ? tr(ToolTip) : tr(ToolTip) + QLatin1Char('\n') + line);
}

void TTrayIcon::SetRinging(bool ringing)
{
    if (ringing == ringing_)
        return;
    ringing_ = ringing;
    // The ring says more than the time left, and the countdown would be stale.
    if (ringing)
        HideCountdown();
    // Drawn at the first ring, not at every start.
    if (ringing && ringingIcon_.isNull())
        ringingIcon_ =
            kind_ == TrayKind::StatusNotifier
                ? ThemeNamedIcon(RingingAlarmClockIcon(), QString::fromLatin1(RingingIconName))
                : RingingAlarmClockIcon();
    SetIcon(ringing ? ringingIcon_ : plain_);
}

// Qt's icon holds the picture and the text on every tray; on a StatusNotifier
// tray our own item shows them in its stead.
void TTrayIcon::SetIcon(const QIcon& icon)
{
    icon_.setIcon(icon);
    if (item_)
        item_->SetIcon(icon);
}

void TTrayIcon::SetToolTip(const QString& text)
{
    icon_.setToolTip(text);
    if (item_)
        item_->SetToolTip(text);
}

bool TTrayIcon::Start(bool trayAvailable)
{
    if (item_)
        item_->Start();
    else
        icon_.show();
    if (!trayAvailable)
        trayWatch_.start();
    return trayAvailable;
}

} // namespace tindra
