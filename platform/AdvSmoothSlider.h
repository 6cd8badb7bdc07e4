// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A two-state slider: a knob that sits at one end or the other of a rounded track, the
// caption of the state showing beside it. Click, drag or keys move it.

#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace tindra {

enum class TAdvSmoothSliderState
{
    ssOff,
    ssOn,
};

class TAdvSmoothSlider : public QWidget
{
    Q_OBJECT
public:
    explicit TAdvSmoothSlider(QWidget* parent = nullptr);

    // The program's own assignment: the knob jumps there and nobody is told.
    TAdvSmoothSliderState state() const { return state_; }
    void setState(TAdvSmoothSliderState state);
    // As a click does: the knob slides to the other end and the change is announced.
    void toggleByUser();

    QString captionOn() const { return captionOn_; }
    void setCaptionOn(const QString& caption);
    QString captionOff() const { return captionOff_; }
    void setCaptionOff(const QString& caption);

    // Off caption's font colour; an invalid colour means the window-text colour.
    QColor offCaptionColor() const;
    void setOffCaptionColor(const QColor& color);

    int knobWidth() const { return knobWidth_; }
    void setKnobWidth(int width);

    // Geometry, apart from painting: the knob where it is drawn now.
    QRectF knobRect() const;
    bool isSliding() const { return slideTimer_.isActive(); }

signals:
    // Only for the user's own click, drag or key, and only when the state really changed.
    void stateChangedByUser(TAdvSmoothSliderState state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void changeByUser(TAdvSmoothSliderState state);
    void announceState();
    void slideTick();
    double travel() const;

    TAdvSmoothSliderState state_ = TAdvSmoothSliderState::ssOff;
    QString captionOn_;
    QString captionOff_;
    QColor offCaptionColor_;
    int knobWidth_ = 26;
    double position_ = 0; // 0 knob at the left (off) .. 1 knob at the right (on)
    QTimer slideTimer_;
    bool pressed_ = false;
    bool dragging_ = false;
    double pressX_ = 0;
    double pressPosition_ = 0;
};

} // namespace tindra
