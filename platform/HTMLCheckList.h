// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list of items, each with a check box, on a sunken light-blue field.

#include <QStringList>
#include <QWidget>
#include <vector>

namespace tindra {

class THTMLCheckList : public QWidget
{
    Q_OBJECT
public:
    explicit THTMLCheckList(QWidget* parent = nullptr);

    // Item texts are shown as they stand, leading blanks included.
    void setItems(const QStringList& items);
    QStringList items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }

    // The program's own ticking: shown at once, announced to nobody.
    bool checked(int index) const { return checked_.at(index); }
    void setChecked(int index, bool checked);
    // As a click on the item's box does (assistive technology does it for the user).
    void toggleByUser(int index);

    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int height);

    // The selected item, -1 for none.
    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);

    // Geometry, apart from painting.
    QRect itemRect(int index) const;
    QRect checkBoxRect(int index) const;
    QRect textRect(int index) const;
    int itemAt(const QPoint& pos) const;

signals:
    // Only for the user's own click or key.
    void checkChangedByUser(int index, bool checked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void announceCheck(int index);

    QStringList items_;
    std::vector<bool> checked_;
    int itemHeight_ = 17;
    int itemIndex_ = -1;
};

} // namespace tindra
