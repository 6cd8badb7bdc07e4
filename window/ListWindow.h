// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the "Tindra Alarms" and "Missed Alarms" windows share: a normal window
// with the alarm window's blues and Tahoma, a list of alarms that has the
// keyboard focus when the window opens, and a row of buttons beneath it.

#include "AlarmList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>

namespace tindra {

// The date as the date field writes it and the clock time: "16.12.2026 7:30:00 AM".
QString MomentText(TDateTime t);

class ListWindow : public QWidget
{
    Q_OBJECT
public:
    QTableView* List() const { return list_; }

protected:
    ListWindow(const QString& title, const QStringList& columns, QWidget* parent);
    QPushButton* AddButton(const QString& caption);
    // Puts a widget at the start of the button row, apart from the buttons.
    void AddLeading(QWidget* widget);
    // The column a long text is cut short in ("..."), so that every column
    // stays in view; its whole text is the cell's tooltip and what a screen
    // reader reads.
    void SetElidedColumn(int column);
    // The list's rows from a model of the window's own, instead of AddRow's.
    void SetModel(QAbstractItemModel* model);
    // Adds a row whose columns are given in order.
    void AddRow(const QStringList& columns);
    void FitColumns();
    // The first row chosen and current, when none is.
    void ChooseFirstRow();

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTableView* list_;
    QStandardItemModel* rows_ = nullptr; // AddRow's
    QStringList columns_;
    QHBoxLayout* buttons_;
    int elided_ = -1;
};

} // namespace tindra
