// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurvyEdit.h"

#include "Look.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace tindra {

// Paints a white rounded field with a coloured rim, then lets the stock line edit put its text and
// cursor on top. Focus lost to another control is passed on as exited(), and Return ends here once
// the base class has handled it.
TCurvyEdit::TCurvyEdit(QWidget* parent) : QLineEdit(parent), borderColor_(Look::skyBlue)
{
    setFrame(false);
    setFont(Look::captionFont());
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // The rounded field is painted here; the line edit draws only text and cursor on it.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
    setTextMargins(7, 0, 7, 0);
}

void TCurvyEdit::setBorderColor(const QColor& color)
{
    if (color == borderColor_)
        return;
    borderColor_ = color;
    update();
}

void TCurvyEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit exited();
}

void TCurvyEdit::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    // QLineEdit emits returnPressed() but leaves the key event ignored, so without this the key
    // would travel on to the parent widget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

void TCurvyEdit::paintEvent(QPaintEvent* event)
{
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half of the pen falls outside the path; the inset of 1 keeps even the 2-wide focus rim
        // inside the widget.
        const QRectF field = QRectF(rect()).adjusted(1, 1, -1, -1);
        const qreal radius = std::min<qreal>(9, field.height() / 2);
        p.setBrush(isEnabled() ? QColor(Qt::white) : QColor(240, 243, 248));
        p.setPen(QPen(borderColor_, hasFocus() ? 2 : 1.5));
        p.drawRoundedRect(field, radius, radius);
    }
    QLineEdit::paintEvent(event);
}

} // namespace tindra
