// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmRowsModel.h"

#include "AlarmFile.h"
#include "AlarmList.h"
#include "AlarmRowActions.h"
#include "DataLayout.h"
#include "ListWindow.h"
#include "QtConversions.h"

#include <QBrush>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPalette>
#include <algorithm>

namespace tindra {

namespace {

// About a few screens of rows: what the view asks again and again while it
// paints and scrolls, without holding the alarms of the whole list.
constexpr std::size_t ReadRowsKept = 1024;

QString WhenText(const Occurrence& a)
{
    // A calendar's repetitions are no weekday set: its next moment says when.
    if (!a.Recurring || std::none_of(a.Days.begin(), a.Days.end(), [](bool d) { return d; }))
        return MomentText(a.When);
    return QString::fromStdString(WeekdaysText(a.Days)) + QLatin1Char(' ') + ClockTimeText(a.When);
}

} // namespace

AlarmRowsModel::AlarmRowsModel(const QStringList& headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(headers)
{}

void AlarmRowsModel::SetRows(std::shared_ptr<const AlarmRows> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    read_.clear();
    if (rows_)
        now_ = rows_->Now();
    endResetModel();
}

void AlarmRowsModel::SetNow(TDateTime now)
{
    now_ = now;
    if (rowCount() > 0)
        emit dataChanged(index(0, RingsIn), index(rowCount() - 1, RingsIn), {Qt::DisplayRole});
}

std::optional<Occurrence> AlarmRowsModel::At(int row) const
{
    if (!rows_ || row < 0 || static_cast<std::size_t>(row) >= rows_->Size())
        return std::nullopt;
    if (const auto it = read_.find(row); it != read_.end())
        return it->second;
    if (read_.size() >= ReadRowsKept)
        read_.clear();
    return read_.emplace(row, rows_->At(static_cast<std::size_t>(row))).first->second;
}

int AlarmRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !rows_ ? 0 : static_cast<int>(rows_->Size());
}

int AlarmRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QString AlarmRowsModel::Text(const Occurrence& a, int column) const
{
    switch (column) {
    case When:
        return RowWhenText(a, WhenText(a));
    case Message:
        return QString::fromStdString(a.Message);
    case Sound:
        return QFileInfo(QString::fromStdString(a.Sound)).fileName();
    case RingsIn:
        // Kept in the list and said to be off where the time until it would be.
        return a.SwitchedOff ? OffText() : QString::fromStdString(TimeUntilText(a.When, now_));
    default:
        return {};
    }
}

QVariant AlarmRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const std::optional<Occurrence> a = At(index.row());
    if (!a)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Text(*a, index.column());
    case Qt::AccessibleTextRole:
        // The message is cut short on the screen; a screen reader reads it whole.
        return index.column() == Message ? QVariant(Text(*a, Message)) : QVariant();
    case Qt::ToolTipRole:
        if (index.column() == When)
            return SwitchToolTip(*a);
        if (index.column() != Message)
            return {};
        if (a->Id.Source != AlarmFileName && a->Id.Source != OffFileName)
            return QCoreApplication::translate("tindra::AlarmsWindow", "From the calendar %1")
                .arg(QString::fromStdString(a->Id.Source));
        return Text(*a, Message);
    case Qt::CheckStateRole:
        if (index.column() != When)
            return {};
        return a->SwitchedOff ? Qt::Unchecked : Qt::Checked;
    case Qt::ForegroundRole:
        if (!a->SwitchedOff)
            return {};
        return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
    default:
        return {};
    }
}

QVariant AlarmRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= headers_.size())
        return {};
    return headers_[section];
}

Qt::ItemFlags AlarmRowsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == When)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool AlarmRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != When || role != Qt::CheckStateRole)
        return false;
    emit SwitchAsked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

} // namespace tindra
