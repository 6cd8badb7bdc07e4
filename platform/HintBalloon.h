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
    QString title() const { return m_title; }
    QString body() const { return m_body; }

    void setHideAfter(int ms) { m_hideTimer.setInterval(ms); }
    int hideAfter() const { return m_hideTimer.interval(); }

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

    QString m_title;
    QString m_body;
    QTimer m_hideTimer;
};

} // namespace tindra
