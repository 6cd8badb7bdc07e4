// SPDX-License-Identifier: GPL-3.0-or-later
#include "MissedAlarmsWindow.h"

namespace tindra {

MissedAlarmsWindow::MissedAlarmsWindow(const std::vector<ListedAlarm>& missed, QWidget* parent)
    : ListWindow(QStringLiteral("Missed Alarms"),
                 {QStringLiteral("Was Due"), QStringLiteral("Message")}, parent)
{
    setObjectName(QStringLiteral("MissedAlarms"));
    for (const ListedAlarm& a : missed)
        AddRow({MomentText(a.When), QString::fromStdString(a.Record.MessageText())});
    FitColumns();
    QPushButton* close = AddButton(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(420, 240);
}

} // namespace tindra
