// SPDX-License-Identifier: GPL-3.0-or-later
#include "SnoozeControl.h"

#include "AdvGlassButton.h"
#include "AlarmLayout.h"
#include "Snooze.h"

#include <QCoreApplication>
#include <QMenu>

namespace tindra {

// Builds the button that snoozes a ringing alarm and the menus that offer other lengths.
// MakeSnoozeButton makes it hidden, as a child of the window, which therefore owns it.
// OfferSnoozeChoices then gives it a context menu, filled by AddSnoozeChoices, which takes any
// QMenu.
TAdvGlassButton* MakeSnoozeButton(QWidget* window)
{
    auto* button = new TAdvGlassButton(window);
    button->setObjectName(QStringLiteral("Snooze"));
    button->setText(QCoreApplication::translate("SnoozeControl", "Snooze"));
    button->setAccessibleName(button->text());
    button->setCornerRadius(8);
    button->setGeometry(AlarmLayout::Snooze);
    button->setFocusPolicy(Qt::StrongFocus);
    button->hide(); // only while an alarm rings
    return button;
}

QString SnoozeChoiceText(int minutes)
{
    return QCoreApplication::translate("SnoozeControl", "For %1 Minutes").arg(minutes);
}

void AddSnoozeChoices(QMenu& menu, int defaultMinutes, const std::function<void(int)>& snooze)
{
    QAction* usual = menu.addAction(
        QCoreApplication::translate("SnoozeControl", "For %1 Minutes, As Set").arg(defaultMinutes));
    // The usual entry passes 0, not the minutes in its label, so the receiver applies the setting
    // itself. The other entries pass their own number: the one for 15 minutes calls snooze(15).
    QObject::connect(usual, &QAction::triggered, [snooze] { snooze(0); });
    menu.setDefaultAction(usual);
    menu.addSeparator();
    for (const int minutes : SnoozeChoices) {
        QAction* choice = menu.addAction(SnoozeChoiceText(minutes));
        QObject::connect(choice, &QAction::triggered, [snooze, minutes] { snooze(minutes); });
    }
}

void OfferSnoozeChoices(TAdvGlassButton* button, std::function<int()> defaultMinutes,
                        std::function<void(int)> snooze)
{
    button->setToolTip(QCoreApplication::translate(
        "SnoozeControl", "Ring again later; right-click or press the menu key for how much later"));
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(button, &QWidget::customContextMenuRequested, button,
                     [button, defaultMinutes, snooze](const QPoint& at) {
                         // A new menu is built for each request, so defaultMinutes() is asked then
                         // and the label shows the setting's present value.
                         auto* menu = new QMenu(button);
                         menu->setObjectName(QStringLiteral("SnoozeChoices"));
                         // Without this, each closed menu would stay as a child of the button
                         // until the button goes.
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         AddSnoozeChoices(*menu, defaultMinutes(), snooze);
                         menu->popup(button->mapToGlobal(at));
                     });
}

} // namespace tindra
