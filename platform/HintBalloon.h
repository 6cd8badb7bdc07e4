// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A hint shown as a balloon: a bold title over a body, pointing at the spot it explains,
// gone again after a fixed time.

#include <QPainterPath>
#include <QTimer>
#include <QWidget>

namespace tindra {

class THintBalloon : public QWidget
{
    Q_OBJECT
public:
    explicit THintBalloon(QWidget* parent = nullptr);

    // Splits a hint of the form "title|body" (no "|": all title) and trims both parts.
    void setHint(const QString& hint);
    QString title() const { return title_; }
    QString body() const { return body_; }

    void setHideAfter(int ms) { hideTimer_.setInterval(ms); }
    int hideAfter() const { return hideTimer_.interval(); }

    // Shows the balloon with its tail on globalPos and starts the hide countdown.
    void popUp(const QPoint& globalPos);

    // With a compositor the balloon's corners and tail blend into what lies
    // behind; without one, transparent pixels show as black, so the balloon is
    // drawn opaque and cut to its shape instead (the default).
    void setTranslucent(bool on);
    bool translucent() const { return testAttribute(Qt::WA_TranslucentBackground); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPainterPath shape() const;

    QString title_;
    QString body_;
    QTimer hideTimer_;
};

} // namespace tindra
