// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lists' view: a table of whole rows, which keeps nothing per row (a tree
// keeps tens of bytes for every row, which a list of a million alarms cannot
// spare), with Home and End going to the first and last row as in a list.
// Screen readers read it as Qt reads a table, but for the corner button a
// table keeps where its hidden row headers meet the column headers: nowhere
// on the screen, it is not said to show.

#include <QTableView>

namespace tindra {

class RowList final : public QTableView
{
    Q_OBJECT
public:
    explicit RowList(QWidget* parent);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

} // namespace tindra
