// SPDX-License-Identifier: GPL-3.0-or-later
#include "SnoozeControl.h"

#include "AdvGlassButton.h"
#include "AlarmLayout.h"

namespace tindra {

TAdvGlassButton* MakeSnoozeButton(QWidget* window)
{
    auto* button = new TAdvGlassButton(window);
    button->setObjectName(QStringLiteral("Snooze"));
    button->setText(QStringLiteral("Snooze"));
    button->setAccessibleName(QStringLiteral("Snooze"));
    button->setCornerRadius(8);
    button->setGeometry(AlarmLayout::Snooze);
    button->setFocusPolicy(Qt::StrongFocus);
    button->hide(); // only while an alarm rings
    return button;
}

} // namespace tindra
