// SPDX-License-Identifier: GPL-3.0-or-later
#include "MissedAlarmsWindow.h"

namespace tindra {

// Fills a two-column list with a row for each missed occurrence, at construction and again on
// every later Add.
MissedAlarmsWindow::MissedAlarmsWindow(const std::vector<Occurrence>& missed, QWidget* parent)
    : ListWindow(tr("Missed Alarms"), {tr("Was Due"), tr("Message")}, parent)
{
    setObjectName(QStringLiteral("MissedAlarms"));
    // Set before the first Add, since AddRow gives the full-text tooltip only to a column already
    // marked.
    SetElidedColumn(1); // the message
    Add(missed);
    QPushButton* close = AddButton(tr("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(420, 240);
}

void MissedAlarmsWindow::Add(const std::vector<Occurrence>& missed)
{
    for (const Occurrence& a : missed)
        AddRow({MomentText(a.When), QString::fromStdString(a.Message)});
    FitColumns();
}

} // namespace tindra
