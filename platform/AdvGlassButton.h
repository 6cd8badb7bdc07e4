// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A glass button: a sky-blue body under a shine, lit by a glow while the pointer is on it.
// Rounded rectangle, or a curved rectangle whose one end is rounded out and whose other
// end curves in around a round neighbour.

#include "BackGroundSymbol.h"

#include <QAbstractButton>
#include <QColor>
#include <QFontMetricsF>
#include <QPixmap>

namespace tindra {

enum class TGlassButtonShape
{
    btsRectangle,
    btsCurvedRectangle,
};

enum class TButtonDirection
{
    bdLeft, // rounded out on the left, curved in on the right
    bdRight,
};

class TAdvGlassButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TAdvGlassButton(QWidget* parent = nullptr);

    TGlassButtonShape buttonShape() const { return shape_; }
    void setButtonShape(TGlassButtonShape shape);
    TButtonDirection buttonDirection() const { return direction_; }
    void setButtonDirection(TButtonDirection direction);
    int cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(int radius);

    TBackGroundSymbol BackGroundSymbol() const { return symbol_; }
    void setBackGroundSymbol(TBackGroundSymbol symbol);

    // Check style: a click leaves the button pressed, the next one releases it.
    bool checkStyle() const { return isCheckable(); }
    void setCheckStyle(bool on) { setCheckable(on); }

    // A picture (16 x 16) shown left of the caption.
    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& color);
    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& color);
    QColor glowColor() const { return glowColor_; }
    void setGlowColor(const QColor& color);
    QColor shineColor() const { return shineColor_; }
    void setShineColor(const QColor& color);
    QColor innerBorderColor() const { return innerBorderColor_; }
    void setInnerBorderColor(const QColor& color);
    QColor outerBorderColor() const { return outerBorderColor_; }
    void setOuterBorderColor(const QColor& color);

    // Geometry, apart from painting: the button's outline in its own coordinates.
    QPainterPath shapePath(const QRectF& rect) const;
    QSize sizeHint() const override;

signals:
    void pointerEntered();
    void pointerLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void paintSymbol(QPainter& p, const QRectF& body) const;
    void paintFocusMark(QPainter& p, const QRectF& body) const;
    void paintCaption(QPainter& p, const QRectF& body) const;
    QPixmap captionImage(const QString& caption, const QFontMetricsF& metrics, qreal ratio) const;
    void setColor(QColor& field, const QColor& color);

    TGlassButtonShape shape_ = TGlassButtonShape::btsRectangle;
    TButtonDirection direction_ = TButtonDirection::bdRight;
    int cornerRadius_ = 4;
    TBackGroundSymbol symbol_ = TBackGroundSymbol::bsNone;
    QPixmap picture_;
    QColor backColor_;
    QColor foreColor_;
    QColor glowColor_;
    QColor shineColor_;
    QColor innerBorderColor_;
    QColor outerBorderColor_;
    bool keyboardFocus_ = false;
    static constexpr int CaptionMargin = 3;
    mutable QString captionKey_;
    mutable QPixmap caption_;
};

} // namespace tindra
