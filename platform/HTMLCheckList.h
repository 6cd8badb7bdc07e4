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
    QStringList items() const { return m_items; }
    int count() const { return static_cast<int>(m_items.size()); }

    // The program's own ticking: shown at once, announced to nobody.
    bool checked(int index) const { return m_checked.at(index); }
    void setChecked(int index, bool checked);
    // As a click on the item's box does (assistive technology does it for the user).
    void toggleByUser(int index);

    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);

    // The selected item, -1 for none.
    int itemIndex() const { return m_itemIndex; }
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

    QStringList m_items;
    std::vector<bool> m_checked;
    int m_itemHeight = 17;
    int m_itemIndex = -1;
};

} // namespace tindra
