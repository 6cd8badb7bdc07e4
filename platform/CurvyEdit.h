// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-line edit box with round ends and a sky-blue rim.

#include <QColor>
#include <QLineEdit>

namespace tindra {

class TCurvyEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TCurvyEdit(QWidget* parent = nullptr);

    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);

signals:
    // The keyboard focus went to another control of the window. Switching to another
    // window or opening the box's own context menu is no exit: the focus comes back.
    void exited();
    // returnPressed() ends the entry; the key goes no further, so it is never the
    // window's own Return.

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor borderColor_;
};

} // namespace tindra
