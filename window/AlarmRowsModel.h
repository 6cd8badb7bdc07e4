// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Tindra Alarms"'s rows for its view: a row is a few bytes of AlarmRows, and
// its texts are made only when the view asks for them, for the rows it
// shows, so that a list of a million alarms opens at once and costs little.

#include "AlarmRows.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <memory>
#include <optional>
#include <unordered_map>

namespace tindra {

class AlarmRowsModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        When,
        Message,
        Sound,
        RingsIn,
    };

    AlarmRowsModel(const QStringList& headers, QObject* parent);

    // The rows anew; none to let the memory go.
    void SetRows(std::shared_ptr<const AlarmRows> rows);
    const AlarmRows* Rows() const { return rows_.get(); }
    // The time until each alarm from this moment on: only that column changes.
    void SetNow(TDateTime now);
    // The row's alarm; none when its source no longer holds it there.
    std::optional<Occurrence> At(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // The user ticked or unticked the row's check box.
    void SwitchAsked(int row, bool on);

private:
    QString Text(const Occurrence& alarm, int column) const;

    QStringList headers_;
    std::shared_ptr<const AlarmRows> rows_;
    TDateTime now_ = 0.0;
    // The alarms of the rows the view has lately shown, read once each.
    mutable std::unordered_map<int, std::optional<Occurrence>> read_;
};

} // namespace tindra
