// SPDX-License-Identifier: GPL-3.0-or-later
#include "AeroAccessibility.h"

#include "AeroButtons.h"
#include "AeroLabel.h"

#include <QAccessibleWidget>

namespace tindra {

namespace {

// An ampersand marks the accelerator on screen and is not read out.
QString Spoken(const QString& caption)
{
    return QString(caption).remove(QLatin1Char('&'));
}

// A glass control beyond its window's edge (the far arrow, the wide view's arrow
// in the narrow window) is visible to Qt but shows nowhere.
QAccessible::State Sighted(QAccessible::State s, const QWidget* control)
{
    // Compared in the window's coordinates: a control at x = 400 in a window 300 wide is off
    // screen, while one that straddles the edge still counts as seen. A control that is its own
    // window is left alone.
    const QWidget* window = control->window();
    if (window != control &&
        !QRect(control->mapTo(window, QPoint(0, 0)), control->size()).intersects(window->rect()))
        s.offscreen = true;
    return s;
}

class LabelAccessible : public QAccessibleWidget
{
public:
    explicit LabelAccessible(TAeroLabel* label) : QAccessibleWidget(label, QAccessible::StaticText)
    {}
    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins over the caption and is not stripped of
        // ampersands here.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Spoken(static_cast<TAeroLabel*>(widget())->caption());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        return Sighted(QAccessibleWidget::state(), widget());
    }
};

class SpeedButtonAccessible : public QAccessibleWidget
{
public:
    explicit SpeedButtonAccessible(TAeroSpeedButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {}
    // The constructor takes nothing but a speed button, so the cast holds.
    TAeroSpeedButton* button() const { return static_cast<TAeroSpeedButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Spoken(button()->caption());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // One of a group stays down: it reads as a toggle.
        s.checkable = button()->groupIndex() != 0;
        // Outside a group the button has no lasting down state, so it is never reported as
        // checked.
        s.checked = s.checkable && button()->isDown();
        return Sighted(s, button());
    }
    QStringList actionNames() const override
    {
        // The base class's actions are kept after the press and still reach it through doAction.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // Click is also where a mouse click ends, so the choice between signal and action is the
        // same for a screen reader.
        if (action == pressAction())
            button()->Click();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* Factory(const QString& key, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // Qt asks with the full class name, namespace included, and then with the names of the base
    // classes, so the strings must follow any renaming of the classes.
    if (key == QLatin1String("tindra::TAeroLabel"))
        return new LabelAccessible(static_cast<TAeroLabel*>(object));
    if (key == QLatin1String("tindra::TAeroSpeedButton"))
        return new SpeedButtonAccessible(static_cast<TAeroSpeedButton*>(object));
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

void InstallGlassAccessibility()
{
    // A static's initialiser runs once, so every button's constructor can call this without
    // registering the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

} // namespace tindra
