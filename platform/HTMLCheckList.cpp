// SPDX-License-Identifier: GPL-3.0-or-later
#include "HTMLCheckList.h"

#include "Accessibility.h"
#include "Look.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace tindra {

namespace {
// Paints and drives a list of tickable rows without child widgets: items_ holds the texts,
// checked_ one flag for each text, and itemIndex_ the selected row or -1. Mouse and key handlers
// find a row, select it through setItemIndex and tick it through toggleByUser. Painting and hit
// testing take their geometry from the same rectangle methods, so both must change together.
constexpr int kBorder = 2;  // the sunken edge
constexpr int kBox = 12;    // a check box's side
constexpr int kBoxLeft = 2; // from the item's left edge
constexpr int kTextGap = 2; // between the box and the text
const QColor kBackground(183, 214, 255);
} // namespace

THTMLCheckList::THTMLCheckList(QWidget* parent) : QWidget(parent)
{
    InstallPlatformAccessibility();
    setFocusPolicy(Qt::StrongFocus);
}

void THTMLCheckList::setItems(const QStringList& items)
{
    items_ = items;
    // Must stay as long as items_: painting and toggling index it without a bounds check. Old
    // ticks are dropped, even for a text that is in the new list too.
    checked_.assign(items.size(), false);
    itemIndex_ = -1;
    update();
}

void THTMLCheckList::setChecked(int index, bool checked)
{
    // at() throws std::out_of_range for a bad index, a negative one included, so the unchecked
    // write below only meets a valid one.
    if (checked_.at(index) == checked)
        return;
    checked_[index] = checked;
    update();
    announceCheck(index);
}

void THTMLCheckList::announceCheck(int index)
{
    QAccessible::State changed;
    // Set for ticking and unticking alike: it marks which state changed, not the new value.
    changed.checked = true;
    NotifyAccessibleState(this, changed, index);
}

void THTMLCheckList::setItemHeight(int height)
{
    if (height == itemHeight_ || height <= 0)
        return;
    itemHeight_ = height;
    update();
}

void THTMLCheckList::setItemIndex(int index)
{
    // -1 clears the selection. Anything else outside the list is dropped, which the key handler
    // relies on when the list is empty.
    if (index < -1 || index >= count() || index == itemIndex_)
        return;
    itemIndex_ = index;
    update();
    if (index >= 0)
        NotifyAccessibleFocus(this, index);
}

QRect THTMLCheckList::itemRect(int index) const
{
    // Rows lie at fixed steps and do not scroll: at the default height of 17, row 2 starts at y =
    // 2 + 2 * 17 = 36. The index is not checked.
    return QRect(kBorder, kBorder + index * itemHeight_, width() - 2 * kBorder, itemHeight_);
}

QRect THTMLCheckList::checkBoxRect(int index) const
{
    const QRect item = itemRect(index);
    // Centred by integer division: in a row 17 high the box sits (17 - 12) / 2 = 2 below the row's
    // top.
    return QRect(item.left() + kBoxLeft, item.top() + (item.height() - kBox) / 2, kBox, kBox);
}

QRect THTMLCheckList::textRect(int index) const
{
    const QRect item = itemRect(index);
    // QRect::right() is the last pixel inside, hence the + 1: a box from x = 4 to 15 puts the text
    // at 15 + 1 + 2 = 18.
    const int left = checkBoxRect(index).right() + 1 + kTextGap;
    return QRect(left, item.top(), item.right() + 1 - left, item.height());
}

int THTMLCheckList::itemAt(const QPoint& pos) const
{
    for (int i = 0; i < count(); ++i)
        if (itemRect(i).contains(pos))
            return i;
    return -1;
}

void THTMLCheckList::toggleByUser(int index)
{
    // The index must be valid here. The new state is stored and announced before the signal goes
    // out, so a slot that asks checked() sees the new tick.
    checked_[index] = !checked_[index];
    update();
    announceCheck(index);
    emit checkChangedByUser(index, checked_[index]);
}

void THTMLCheckList::mousePressEvent(QMouseEvent* event)
{
    const int index = itemAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || index < 0)
        return QWidget::mousePressEvent(event);
    // Selects first, so a click on the box moves the selection as well. The area that ticks is
    // larger than the drawn box: in row 0 at height 17 it spans x 2 to 18 and y 2 to 17.
    setItemIndex(index);
    // As in any check list: the box ticks, the text only selects.
    if (checkBoxRect(index).adjusted(-kBoxLeft, -2, 3, 2).contains(event->position().toPoint()))
        toggleByUser(index);
}

void THTMLCheckList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a double click here instead of to mousePressEvent, so a
    // double click on the box toggles it once, not twice.
    const int index = itemAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || index < 0)
        return QWidget::mouseDoubleClickEvent(event);
    // A double click on the text ticks too; on the box the press has done it already.
    if (!checkBoxRect(index).adjusted(-kBoxLeft, -2, 3, 2).contains(event->position().toPoint()))
        toggleByUser(index);
}

void THTMLCheckList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        setItemIndex(itemIndex_ < 0 ? 0 : std::max(0, itemIndex_ - 1));
        break;
    case Qt::Key_Down:
        // With nothing selected this gives -1 + 1 = 0, the first row; in an empty list count() - 1
        // is -1, so nothing changes.
        setItemIndex(std::min(count() - 1, itemIndex_ + 1));
        break;
    case Qt::Key_Home:
        setItemIndex(count() > 0 ? 0 : -1);
        break;
    case Qt::Key_End:
        setItemIndex(count() - 1);
        break;
    case Qt::Key_Space:
        if (itemIndex_ >= 0)
            toggleByUser(itemIndex_);
        break;
    default:
        // The base class ignores the key, which lets the parent widget have it.
        QWidget::keyPressEvent(event);
    }
}

void THTMLCheckList::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kBackground);

    // Sunken edge: dark above and left, light below and right, two lines deep.
    const QRect r = rect();
    // The light lines are drawn last, so they own the two corners shared with the dark ones,
    // bottom left and top right.
    auto edge = [&p](const QRect& box, const QColor& shade, const QColor& light) {
        p.setPen(shade);
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        p.setPen(light);
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
    };
    edge(r, QColor(160, 160, 160), Qt::white);
    edge(r.adjusted(1, 1, -1, -1), QColor(105, 105, 105), QColor(227, 227, 227));

    // Set once the edge is drawn: rows that run past the bottom of the widget cannot paint over
    // it.
    p.setClipRect(r.adjusted(kBorder, kBorder, -kBorder, -kBorder));
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(Look::captionFont());
    const bool enabled = isEnabled();
    for (int i = 0; i < count(); ++i) {
        // Half a pixel in, a pen 1 wide lies on whole pixels, so antialiasing does not blur the
        // outline.
        const QRectF item = QRectF(itemRect(i)).adjusted(0.5, 0.5, -0.5, -0.5);
        if (i == itemIndex_) {
            p.setPen(QPen(enabled ? Look::edgeBlue : QColor(150, 170, 200), 1));
            p.setBrush(Look::vertical(item, Look::paleBlue, Look::knobBlue));
            p.drawRoundedRect(item, 3, 3);
        }

        const QRectF box = QRectF(checkBoxRect(i)).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(enabled ? QColor(72, 102, 148) : QColor(150, 160, 175), 1));
        if (enabled)
            p.setBrush(Look::vertical(box, QColor(226, 234, 246), Qt::white));
        else
            p.setBrush(QColor(236, 240, 246));
        p.drawRoundedRect(box, 2, 2);
        if (checked_[i]) {
            QPainterPath tick;
            tick.moveTo(box.left() + 2.5, box.center().y());
            tick.lineTo(box.left() + 5.2, box.bottom() - 3);
            tick.lineTo(box.right() - 2.2, box.top() + 2.5);
            p.setPen(QPen(enabled ? QColor(20, 48, 110) : QColor(128, 128, 128), 2, Qt::SolidLine,
                          Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }

        p.setPen(enabled ? palette().color(QPalette::WindowText) : Look::grayText);
        p.drawText(textRect(i), Qt::AlignVCenter | Qt::AlignLeft, items_[i]);
        if (i == itemIndex_ && hasFocus()) {
            p.setPen(QPen(QColor(40, 70, 120), 1, Qt::DotLine));
            // The check box's fill may still be the brush and would cover the text just drawn.
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(item.adjusted(1, 1, -1, -1), 2, 2);
        }
    }
    // Focused with no item chosen yet, the list as a whole shows it.
    if (hasFocus() && itemIndex_ < 0)
        Look::drawFocusMark(p, Look::roundedRect(QRectF(r).adjusted(kBorder + 0.5, kBorder + 0.5,
                                                                    -kBorder - 0.5, -kBorder - 0.5),
                                                 2));
}

} // namespace tindra
