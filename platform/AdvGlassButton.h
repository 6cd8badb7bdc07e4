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

    TGlassButtonShape buttonShape() const { return m_shape; }
    void setButtonShape(TGlassButtonShape shape);
    TButtonDirection buttonDirection() const { return m_direction; }
    void setButtonDirection(TButtonDirection direction);
    int cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(int radius);

    TBackGroundSymbol BackGroundSymbol() const { return m_symbol; }
    void setBackGroundSymbol(TBackGroundSymbol symbol);

    // Check style: a click leaves the button pressed, the next one releases it.
    bool checkStyle() const { return isCheckable(); }
    void setCheckStyle(bool on) { setCheckable(on); }

    // A picture (16 x 16) shown left of the caption.
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);

    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor& color);
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor& color);
    QColor glowColor() const { return m_glowColor; }
    void setGlowColor(const QColor& color);
    QColor shineColor() const { return m_shineColor; }
    void setShineColor(const QColor& color);
    QColor innerBorderColor() const { return m_innerBorderColor; }
    void setInnerBorderColor(const QColor& color);
    QColor outerBorderColor() const { return m_outerBorderColor; }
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

    TGlassButtonShape m_shape = TGlassButtonShape::btsRectangle;
    TButtonDirection m_direction = TButtonDirection::bdRight;
    int m_cornerRadius = 4;
    TBackGroundSymbol m_symbol = TBackGroundSymbol::bsNone;
    QPixmap m_picture;
    QColor m_backColor;
    QColor m_foreColor;
    QColor m_glowColor;
    QColor m_shineColor;
    QColor m_innerBorderColor;
    QColor m_outerBorderColor;
    bool m_keyboardFocus = false;
    static constexpr int CaptionMargin = 3;
    mutable QString m_captionKey;
    mutable QPixmap m_caption;
};

} // namespace tindra
