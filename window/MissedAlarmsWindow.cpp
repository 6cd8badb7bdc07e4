// SPDX-License-Identifier: GPL-3.0-or-later
#include "MissedAlarmsWindow.h"

namespace tindra {

MissedAlarmsWindow::MissedAlarmsWindow(const std::vector<ListedAlarm>& missed, QWidget* parent)
    : ListWindow(tr("Missed Alarms"), {tr("Was Due"), tr("Message")}, parent)
{
    setObjectName(QStringLiteral("MissedAlarms"));
    SetElidedColumn(1); // the message
    for (const ListedAlarm& a : missed)
        AddRow({MomentText(a.When), QString::fromStdString(a.Record.MessageText())});
    FitColumns();
    QPushButton* close = AddButton(tr("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(420, 240);
}

} // namespace tindra
