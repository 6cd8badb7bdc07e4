// SPDX-License-Identifier: GPL-3.0-or-later
#include "RowList.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>

namespace tindra {

namespace {

// Qt numbers a table's children row by row, the column headers first and a
// row header before each row (here hidden, and the corner above them): the
// view's own focus and selection events name children so.
int ChildIndex(const QAbstractItemModel* model, int row, int column)
{
    // With three columns the width is 4: the corner is 0, the header of column 0 is 1, the hidden
    // header of row 0 is 4 and its first cell is 5. RowListAccessible::child undoes this sum, so
    // the two must change together.
    return (row + 1) * (model->columnCount() + 1) + column + 1;
}

// A cell, a column header (row -1), or a hidden row header (column -1).
class ListPart : public QAccessibleInterface
{
public:
    // A part keeps its place, not the data found there, and asks the view anew on each call. It
    // therefore speaks for whatever row stands at that place now, which is why the table drops its
    // parts when rows move.
    ListPart(RowList* view, int row, int column) : view_(view), row_(row), column_(column) {}

    bool isValid() const override
    {
        // Only the upper bounds are tested, because -1 is a proper row or column for the headers.
        // The QPointer turns null once the view is destroyed, and the part is then invalid.
        return view_ && view_->model() && row_ < view_->model()->rowCount() &&
               column_ < view_->model()->columnCount();
    }
    // With no QObject behind it a part is not tied to any object's lifetime; it lives under the id
    // that the table registers, until the table deletes it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    // Needs a live view with a model; indexOfChild looks for the model before it asks.
    int Index() const { return ChildIndex(view_->model(), row_, column_); }

protected:
    QModelIndex ModelIndex() const
    {
        // Built on each call, since a plain QModelIndex must not be kept across changes of the
        // model.
        return view_ && view_->model() ? view_->model()->index(row_, column_) : QModelIndex();
    }
    QPointer<RowList> view_;
    int row_;
    int column_;
};

// Fills the row header's place so that the numbers of the cells after it agree with Qt's; it
// reports itself invisible and has neither area nor text.
class HiddenHeader final : public ListPart
{
public:
    using ListPart::ListPart;
    QAccessible::Role role() const override { return QAccessible::RowHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true;
        return s;
    }
    QRect rect() const override { return {}; }
    QString text(QAccessible::Text) const override { return {}; }
};

class ColumnHeader final : public ListPart
{
public:
    using ListPart::ListPart;
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (view_)
            s.invisible = !view_->horizontalHeader()->isVisible();
        return s;
    }
    QRect rect() const override
    {
        if (!view_)
            return {};
        const QHeaderView* header = view_->horizontalHeader();
        const QPoint origin = header->viewport()->mapToGlobal(QPoint(0, 0));
        // The section's position already counts in horizontal scrolling and may be negative: with
        // the viewport at x 200, a column that begins 30 pixels to its left gives 170.
        return {origin.x() + header->sectionViewportPosition(column_), origin.y(),
                header->sectionSize(column_), header->height()};
    }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        return view_->model()->headerData(column_, Qt::Horizontal).toString();
    }
};

class Cell final : public ListPart,
                   public QAccessibleTableCellInterface,
                   public QAccessibleActionInterface
{
public:
    using ListPart::ListPart;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QRect rect() const override
    {
        if (!view_)
            return {};
        QRect r = view_->visualRect(ModelIndex());
        // visualRect counts from the viewport, which lies below the column headers, so the
        // viewport's origin is added here and not the view's.
        r.translate(view_->viewport()->mapToGlobal(QPoint(0, 0)));
        return r;
    }
    QString text(QAccessible::Text t) const override
    {
        const QModelIndex index = ModelIndex();
        if (t == QAccessible::Name) {
            const QVariant whole = index.data(Qt::AccessibleTextRole);
            // Validity decides, not emptiness: an empty accessible text that the model gives on
            // purpose is still used, and only a missing one falls back to the displayed text.
            return whole.isValid() ? whole.toString() : index.data().toString();
        }
        if (t == QAccessible::Description)
            return index.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QModelIndex index = ModelIndex();
        if (!view_ || !index.isValid())
            return s;
        // The view's area is moved to screen coordinates because rect() answers in those. A cell
        // that shows only in part still counts as visible; an empty rectangle meets nothing and
        // counts as invisible.
        QRect shown = view_->rect();
        shown.translate(view_->mapToGlobal(QPoint(0, 0)));
        s.invisible = !shown.intersects(rect());
        s.selected = view_->selectionModel()->isSelected(index);
        s.focused = view_->selectionModel()->currentIndex() == index;
        const QVariant check = index.data(Qt::CheckStateRole);
        // A missing check state reads as 0, which is unchecked, and a partly checked one is not
        // reported as checked either.
        s.checked = check.toInt() == Qt::Checked;
        const Qt::ItemFlags flags = index.flags();
        // Both are needed: the flag says the user may check the cell, the data says there is a
        // check box at all.
        s.checkable = (flags & Qt::ItemIsUserCheckable) && check.isValid();
        if (flags & Qt::ItemIsSelectable) {
            s.selectable = true;
            s.focusable = true;
            s.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The casts matter: with several bases each interface sits at its own address in the
        // object, and the caller turns the bare pointer straight back into the interface it asked
        // for.
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        QAccessibleInterface* table = parent();
        QAccessibleTableInterface* t = table ? table->tableInterface() : nullptr;
        // The headers are row -1, so the header of column 2 is child 3. Asking the table for it
        // gives the one registered part instead of a second object for the same header.
        QAccessibleInterface* header = t ? table->child(column_ + 1) : nullptr;
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // As Qt's cells: toggling chooses the row or lets it go.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& action) override
    {
        if (action != toggleAction() || !view_)
            return;
        const QModelIndex index = ModelIndex();
        // Rows widens the change from this cell to its whole row. The selection model does not
        // know the view's mode, so in a single-selection list the row chosen before must be
        // cleared here; otherwise the new row joins those already selected.
        auto command = QItemSelectionModel::Rows |
                       (isSelected() ? QItemSelectionModel::Deselect
                        : view_->selectionMode() == QAbstractItemView::SingleSelection
                            ? QItemSelectionModel::ClearAndSelect
                            : QItemSelectionModel::Select);
        view_->selectionModel()->select(index, command);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// The table makes its parts when they are first asked for and keeps their ids by child number.
// Those numbers hold only for the present rows and columns, so a change of structure throws all
// parts away and later questions make new ones.
class RowListAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit RowListAccessible(RowList* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~RowListAccessible() override { Forget(); }

    // The cast holds because Factory makes this object only under RowList's class name.
    RowList* View() const { return static_cast<RowList*>(widget()); }
    const QAbstractItemModel* Model() const { return View()->model(); }

    int childCount() const override
    {
        const QAbstractItemModel* m = Model();
        // Two rows of three columns give 12: the corner, three column headers, two row headers and
        // six cells.
        return m ? (m->rowCount() + 1) * (m->columnCount() + 1) : 0;
    }
    QAccessibleInterface* child(int index) const override
    {
        // Without a model the count is 0, so every index ends here and Model() is not null below.
        if (index < 0 || index >= childCount())
            return nullptr;
        // The same number gives the same object until Forget, so an id that a client holds goes on
        // naming the same part.
        if (const auto it = parts_.constFind(index); it != parts_.constEnd())
            return QAccessible::accessibleInterface(*it);
        const int width = Model()->columnCount() + 1;
        // With three columns, index 6 gives row 6 / 4 - 1 = 0 and column 6 % 4 - 1 = 1, and
        // ChildIndex turns these back into 6.
        const int row = index / width - 1;
        const int column = index % width - 1;
        QAccessibleInterface* part = nullptr;
        // The column is tested first, so the corner, where both are -1, becomes a hidden header
        // and not a column header.
        if (column < 0)
            part = new HiddenHeader(View(), row, column);
        else if (row < 0)
            part = new ColumnHeader(View(), row, column);
        else
            part = new Cell(View(), row, column);
        // Registering hands the part to Qt's own cache, so only the id is kept here and Forget
        // must delete through it.
        parts_.insert(index, QAccessible::registerAccessibleInterface(part));
        return part;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // An interface that is not one of the list's parts fails the cast and gets -1.
        const auto* part = dynamic_cast<const ListPart*>(child);
        return part && Model() ? part->Index() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = View()->currentIndex();
        // The current cell counts as the focus only while the list itself has the keyboard focus.
        return View()->hasFocus() && current.isValid() ? cellAt(current.row(), current.column())
                                                       : nullptr;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.extSelectable = View()->selectionMode() == QAbstractItemView::ExtendedSelection;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const QAbstractItemModel* m = Model();
        // The bounds must be tested before numbering: with three columns, a cell at row 0, column
        // 3 would get number 8, which is the hidden header of row 1.
        if (!m || row < 0 || column < 0 || row >= m->rowCount() || column >= m->columnCount())
            return nullptr;
        return child(ChildIndex(m, row, column));
    }
    int selectedCellCount() const override
    {
        // Counts cells, not rows: one chosen row of three selectable columns gives 3 here and 1 in
        // selectedRowCount.
        return static_cast<int>(View()->selectionModel()->selectedIndexes().size());
    }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : View()->selectionModel()->selectedIndexes())
            cells << cellAt(index.row(), index.column());
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return Model() ? Model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return Model() ? Model()->columnCount() : 0; }
    int rowCount() const override { return Model() ? Model()->rowCount() : 0; }
    // Selection is offered by row only, so the questions about selected columns all answer none
    // and the requests to change them are refused.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override
    {
        return static_cast<int>(View()->selectionModel()->selectedRows().size());
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const QModelIndex& index : View()->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override
    {
        return View()->selectionModel()->isRowSelected(row, QModelIndex());
    }
    bool selectRow(int row) override { return ChooseRow(row, QItemSelectionModel::Select); }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override { return ChooseRow(row, QItemSelectionModel::Deselect); }
    bool unselectColumn(int) override { return false; }
    // Changed data leaves the parts alone, as they read text and state from the model on every
    // call.
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // Rows that come, go or move take the children's numbers with them.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            Forget();
    }

private:
    bool ChooseRow(int row, QItemSelectionModel::SelectionFlag how)
    {
        if (!Model() || row < 0 || row >= Model()->rowCount())
            return false;
        // Column 0 stands for the row, and Rows extends the change to the other columns; the rows
        // selected before keep their state.
        View()->selectionModel()->select(Model()->index(row, 0), how | QItemSelectionModel::Rows);
        return true;
    }
    void Forget()
    {
        // This destroys the parts, so a pointer got from child() must not be used after it. The
        // ids are cleared too, or child() would look up parts that are gone.
        for (const QAccessible::Id id : std::as_const(parts_))
            QAccessible::deleteAccessibleInterface(id);
        parts_.clear();
    }

    // Mutable because child() is const in Qt's interface but has to record each part it makes.
    mutable QHash<int, QAccessible::Id> parts_;
};

QAccessibleInterface* Factory(const QString& key, QObject* object)
{
    // Qt asks with the object's class name and then with those of its base classes, so a class
    // derived from RowList is served as well. A null answer leaves the object to the other
    // factories.
    if (key == QLatin1String(RowList::staticMetaObject.className()))
        return new RowListAccessible(static_cast<RowList*>(object));
    return nullptr;
}

} // namespace

RowList::RowList(QWidget* parent) : QTableView(parent)
{
    // A static's initializer runs once, so the first list made installs the factory for all later
    // ones.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

QModelIndex RowList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // In a QTableView plain Home and End stay in the current row and move to its first or last
    // column. With Control they go to the table's first or last row, as is usual in a list; only
    // the cursor's move sees the added modifier.
    if (action == MoveHome || action == MoveEnd)
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}

} // namespace tindra
