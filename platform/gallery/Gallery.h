#pragma once
// A page showing every platform widget in each of its states, on a glass-coloured
// backdrop, with the window's own arrangement of them at the top.

#include "AdvGlassButton.h"

#include <QPixmap>
#include <QWidget>

class TAdvSmoothSlider;
class TAdvSmoothSpinner;
class THTMLCheckList;

namespace Gallery {

// The widgets set up as the alarm window has them.
TAdvSmoothSpinner* timeSpinner(QWidget* parent);
TAdvSmoothSlider* slider(QWidget* parent, const QString& on, const QString& off, int knobWidth);
THTMLCheckList* weekdayList(QWidget* parent);
TAdvGlassButton* circleButton(QWidget* parent, int cornerRadius);
TAdvGlassButton* curvedButton(QWidget* parent, const QString& caption, TButtonDirection direction);
TAdvGlassButton* messageButton(QWidget* parent);
TAdvGlassButton* soundButton(QWidget* parent);

// Small pictures for the message and sound buttons.
QPixmap speechBubble();
QPixmap loudspeaker();

// A backdrop painted like the window's glass, for widgets to sit on.
QWidget* backdrop(QWidget* parent = nullptr);

// The window's controls at their places, 554 x 206.
QWidget* alarmWindow(QWidget* parent = nullptr);

// Everything, in every state.
QWidget* create(QWidget* parent = nullptr);

} // namespace Gallery
