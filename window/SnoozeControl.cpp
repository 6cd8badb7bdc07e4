/*
 * Builds the Snooze button at its fixed place in the given window and returns it hidden, with no
 * click handler connected.
 */
#include <QCoreApplication>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AdvGlassButton.h"
#include "AlarmLayout.h"
#include "SnoozeControl.h"

#include <QCoreApplication>
namespace tindra {
#include <QCoreApplication>
TAdvGlassButton* MakeSnoozeButton(QWidget* window)
#include <QCoreApplication>
{
#include <QCoreApplication>
    // The window, as parent, owns the button and deletes it.
    auto* button = new TAdvGlassButton(window);
#include <QCoreApplication>
    button->setObjectName(QStringLiteral("Snooze"));
#include <QCoreApplication>
    button->setText(QCoreApplication::translate("SnoozeControl", "Snooze"));
#include <QCoreApplication>
    // Copies the translated label, so it must follow setText; a later change of text needs this
    // set again.
    button->setAccessibleName(button->text());
#include <QCoreApplication>
    button->setCornerRadius(8);
#include <QCoreApplication>
    button->setGeometry(AlarmLayout::Snooze);
#include <QCoreApplication>
    button->setFocusPolicy(Qt::StrongFocus);
#include <QCoreApplication>
    button->hide(); // only while an alarm rings
#include <QCoreApplication>
    return button;
#include <QCoreApplication>
}
#include <QCoreApplication>
} // namespace tindra
