#pragma once
// A hint shown as a balloon: a bold title over a body, pointing at the spot it explains,
// gone again after a fixed time.

#include <QTimer>
#include <QWidget>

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QString m_body;
    QTimer m_hideTimer;
};
