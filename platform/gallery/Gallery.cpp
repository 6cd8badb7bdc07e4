/*
 * Builds a demonstration page from plain functions: small makers create one configured widget
 * each, alarmWindow arranges them as the window has them, and create puts that arrangement above
 * sections showing the widgets in other states. The makers leave position and size to the caller,
 * which passes the result through place and then sets values or states on the returned pointer.
 * Everything sits at fixed pixel coordinates with no layouts, so a changed size means checking the
 * neighbours by hand. Each widget belongs to the parent it is given; one made without a parent
 * belongs to the caller.
 */
#include "Gallery.h"

#include "AdvDateTimePicker.h"
#include "AdvGlassButton.h"
#include "AdvSmoothSlider.h"
#include "AdvSmoothSpinner.h"
#include "CurvyEdit.h"
#include "HTMLCheckList.h"
#include "Look.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace Gallery {
namespace {

class Backdrop : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The gradient is measured over the whole widget, not the area being repainted, so a
        // partial repaint matches what is already on screen.
        p.fillRect(rect(), Look::vertical(rect(), QColor(201, 219, 240), QColor(160, 188, 222)));
    }
};

// Hands the widget back with its own type, so creating, placing and setting up can be chained in
// one expression, as with setDate on a new picker.
template <class W> W* place(W* widget, int x, int y, int w, int h)
{
    widget->setGeometry(x, y, w, h);
    return widget;
}

QLabel* heading(QWidget* parent, const QString& text, int x, int y, bool bold = true)
{
    auto* label = new QLabel(text, parent);
    // The font comes before adjustSize, which measures the text in the font set at that moment.
    label->setFont(Look::captionFont(11, bold));
    label->adjustSize();
    label->move(x, y);
    return label;
}

// Cancel, the play/stop button and OK, as they sit under the spinner.
// Returns the OK button.
TAdvGlassButton* buttonRow(QWidget* parent, int x, int y, TBackGroundSymbol symbol)
{
    // The three overlap by two pixels at each joint: with x = 29, Cancel covers 29 to 104, the
    // round button 102 to 127 and OK 125 to 200. The round button is created last because Qt
    // stacks later children on top; made earlier, its edges would be covered.
    place(curvedButton(parent, QStringLiteral("Cancel"), bdLeft), x, y, 75, 26);
    auto* ok = place(curvedButton(parent, QStringLiteral("OK"), bdRight), x + 96, y, 75, 26);
    auto* play = place(circleButton(parent, 12), x + 73, y, 25, 25);
    play->setBackGroundSymbol(symbol);
    return ok;
}

// The colour applies to the off caption alone, so create switches the slider off before passing it
// here.
void offCaptionsGrey(std::initializer_list<TAdvSmoothSlider*> sliders)
{
    for (TAdvSmoothSlider* s : sliders) {
        s->setEnabled(false);
        s->setOffCaptionColor(Look::grayText);
    }
}

} // namespace

TAdvSmoothSpinner* timeSpinner(QWidget* parent)
{
    auto* spinner = new TAdvSmoothSpinner(parent);
    // The order of these calls fixes the column numbers that callers give to setSelectedValue: 0
    // for hours, 1 for minutes, 2 for seconds. The headings in alarmWindow follow the same order.
    spinner->addColumn({0, 12, 1, QStringLiteral("%d"), true, QStringLiteral("Hours")});
    spinner->addColumn({0, 59, 1, QStringLiteral("%d"), true, QStringLiteral("Minutes")});
    spinner->addColumn({0, 59, 1, QStringLiteral("%d"), true, QStringLiteral("Seconds")});
    spinner->setHint(QStringLiteral("Time Spinner | Use Mouse Wheel to Change Values"));
    return spinner;
}

TAdvSmoothSlider* slider(QWidget* parent, const QString& on, const QString& off, int knobWidth)
{
    auto* s = new TAdvSmoothSlider(parent);
    s->setCaptionOn(on);
    s->setCaptionOff(off);
    s->setKnobWidth(knobWidth);
    return s;
}

THTMLCheckList* weekdayList(QWidget* parent)
{
    auto* list = new THTMLCheckList(parent);
    // The position in this list is the index used with setChecked and setItemIndex: 0 is Sunday, 3
    // Wednesday, 6 Saturday. The leading spaces are part of each item's text.
    list->setItems({QStringLiteral("  Sunday"), QStringLiteral("  Monday"),
                    QStringLiteral("  Tuesday"), QStringLiteral("  Wednesday"),
                    QStringLiteral("  Thursday"), QStringLiteral("  Friday"),
                    QStringLiteral("  Saturday")});
    return list;
}

TAdvGlassButton* curvedButton(QWidget* parent, const QString& caption, TButtonDirection direction)
{
    auto* button = new TAdvGlassButton(parent);
    button->setText(caption);
    button->setButtonShape(btsCurvedRectangle);
    button->setButtonDirection(direction);
    return button;
}

TAdvGlassButton* messageButton(QWidget* parent)
{
    auto* button = new TAdvGlassButton(parent);
    button->setText(QStringLiteral("Enter a Message for This Alarm"));
    button->setCornerRadius(8);
    button->setPicture(speechBubble());
    return button;
}

TAdvGlassButton* soundButton(QWidget* parent)
{
    auto* button = curvedButton(parent, QStringLiteral("Select an Alarm Sound"), bdRight);
    button->setPicture(loudspeaker());
    // Makes the button one that can be checked; create shows it both ways.
    button->setCheckStyle(true);
    return button;
}

// The radius has to suit the size the caller places the button at, a little under half the side:
// 12 for 25 x 25, 10 for 22 x 22. Change the two together.
TAdvGlassButton* circleButton(QWidget* parent, int cornerRadius)
{
    auto* button = new TAdvGlassButton(parent);
    button->setCornerRadius(cornerRadius);
    return button;
}

QPixmap speechBubble()
{
    QPixmap pixmap(16, 16);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    // Edges on half pixels let the one-pixel pen fill whole pixels: the left edge at 1.5 covers 1
    // to 2, the right one at 14.5 covers 14 to 15.
    bubble.addRoundedRect(QRectF(1.5, 1.5, 13, 9.5), 3, 3);
    QPainterPath tail;
    tail.moveTo(4, 10);
    tail.lineTo(3.5, 14.5);
    tail.lineTo(8.5, 10);
    // The tail starts at height 10, inside the bubble, whose bottom is at 11. Uniting the two
    // leaves a single outline; drawn apart, the pen would show a line across the joint.
    bubble = bubble.united(tail);
    p.setPen(QPen(QColor(40, 70, 120), 1));
    p.setBrush(Qt::white);
    p.drawPath(bubble);
    p.setPen(QPen(QColor(90, 120, 170), 1));
    p.drawLine(QPointF(4, 5), QPointF(12, 5));
    p.drawLine(QPointF(4, 7.5), QPointF(10, 7.5));
    return pixmap;
}

QPixmap loudspeaker()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The points mirror each other about height 8 (5.5 and 10.5, 1.5 and 14.5), and drawPolygon
    // closes the shape from the last point to the first.
    QPolygonF cone{QPointF(1.5, 5.5),  QPointF(4.5, 5.5),  QPointF(8.5, 1.5),
                   QPointF(8.5, 14.5), QPointF(4.5, 10.5), QPointF(1.5, 10.5)};
    p.setPen(QPen(QColor(40, 70, 120), 1));
    p.setBrush(Qt::white);
    p.drawPolygon(cone);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.3));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so each
    // arc runs from -50 to +50 degrees and bulges to the right. Both are centred at height 8 like
    // the cone, and reach x = 12 and x = 15.
    p.drawArc(QRectF(6, 4.5, 6, 7), -50 * 16, 100 * 16);
    p.drawArc(QRectF(5, 2, 10, 12), -50 * 16, 100 * 16);
    return pixmap;
}

QWidget* backdrop(QWidget* parent)
{
    return new Backdrop(parent);
}

QWidget* alarmWindow(QWidget* parent)
{
    QWidget* w = backdrop(parent);
    // The coordinates below are meant for this size: the lowest row ends at 168 + 26 = 194, the
    // right column at 450 + 84 = 534.
    w->resize(554, 206);
    heading(w, QStringLiteral("Hours"), 38, 6, false);
    heading(w, QStringLiteral("Minutes"), 92, 6, false);
    heading(w, QStringLiteral("Seconds"), 158, 6, false);
    auto* spinner = place(timeSpinner(w), 16, 30, 200, 123);
    spinner->setSelectedValue(0, 7);
    spinner->setSelectedValue(1, 30);
    buttonRow(w, 29, 168, bsPlay);
    place(messageButton(w), 237, 31, 195, 22);
    auto* ampm = place(slider(w, QStringLiteral("AM"), QStringLiteral("PM"), 26), 238, 79, 49, 26);
    auto* mode = place(
        slider(w, QStringLiteral("At a Specific Time"), QStringLiteral("In So Many Minutes"), 26),
        293, 79, 140, 26);
    mode->setState(ssOn);
    ampm->setState(ssOn);
    // These two and the sound button form one strip: 238 to 260, 261 to 283, then 283 to 433.
    place(circleButton(w, 10), 238, 130, 22, 22)->setBackGroundSymbol(bsPlay);
    place(circleButton(w, 10), 261, 130, 22, 22)->setBackGroundSymbol(bsStop);
    place(soundButton(w), 283, 130, 150, 22);
    auto* date = place(new TAdvDateTimePicker(w), 450, 3, 84, 21);
    // A fixed date keeps the picture the same on whatever day it is shown.
    date->setDate(QDate(2026, 12, 24));
    date->setColor(QColor(128, 0, 0));
    auto* days = place(weekdayList(w), 450, 30, 84, 123);
    // Ticks Monday and Wednesday, then makes Wednesday the current item; ticks and current item
    // are set separately.
    days->setChecked(1, true);
    days->setChecked(3, true);
    days->setItemIndex(3);
    place(slider(w, QStringLiteral("Recurring"), QStringLiteral("One Time"), 20), 450, 159, 84, 20);
    return w;
}

QWidget* create(QWidget* parent)
{
    QWidget* page = backdrop(parent);
    page->resize(780, 730);

    heading(page, QStringLiteral("The window's arrangement (clock-time mode)"), 12, 8);
    place(alarmWindow(page), 12, 26, 554, 206);

    // Each section sets y afresh instead of adding to it, so one that grows does not push the next
    // down. The arrangement above ends at 26 + 206 = 232.
    int y = 248;
    heading(page, QStringLiteral("Spinner: at rest, other values, a non-cyclic drum"), 12, y);
    place(timeSpinner(page), 12, y + 18, 200, 123);
    auto* spinner = place(timeSpinner(page), 222, y + 18, 200, 123);
    // Hours and minutes stand at the last value of their columns and seconds next to the first, to
    // show the drums at their ends.
    spinner->setSelectedValue(0, 12);
    spinner->setSelectedValue(1, 59);
    spinner->setSelectedValue(2, 1);
    auto* single = place(new TAdvSmoothSpinner(page), 432, y + 18, 80, 123);
    // The doubled percent sign prints as one, so 50 reads "50%". The false here, true in
    // timeSpinner, makes this the non-cyclic drum of the heading.
    single->addColumn({0, 100, 10, QStringLiteral("%d%%"), false, QStringLiteral("Percent")});

    y = 410;
    heading(page, QStringLiteral("Sliders: on, off, disabled with a grey off caption"), 12, y);
    const struct
    {
        const char* on;
        const char* off;
        int knob;
        int w;
        int h;
    } kinds[] = {{"AM", "PM", 26, 49, 26},
                 {"At a Specific Time", "In So Many Minutes", 26, 140, 26},
                 {"Recurring", "One Time", 20, 84, 20}};
    int x = 12;
    for (const auto& k : kinds) {
        // Row 0 is on, row 1 off, row 2 off and disabled. The rows start at 430, 462 and 494,
        // which leaves 6 pixels below a slider 26 high.
        for (int variant = 0; variant < 3; ++variant) {
            auto* s =
                place(slider(page, QString::fromLatin1(k.on), QString::fromLatin1(k.off), k.knob),
                      x, y + 20 + variant * 32, k.w, k.h);
            s->setState(variant == 0 ? ssOn : ssOff);
            if (variant == 2)
                offCaptionsGrey({s});
        }
        // The columns differ in width, so x advances by each one's own: 12, then 12 + 49 + 20 =
        // 81, then 81 + 140 + 20 = 241. The last ends at 325, clear of the weekday lists at 400.
        x += k.w + 20;
    }

    heading(page, QStringLiteral("Weekdays: plain, ticked, disabled"), 400, y);
    place(weekdayList(page), 400, y + 20, 84, 123);
    auto* ticked = place(weekdayList(page), 494, y + 20, 84, 123);
    ticked->setChecked(0, true);
    ticked->setChecked(6, true);
    ticked->setItemIndex(6);
    auto* off = place(weekdayList(page), 588, y + 20, 84, 123);
    off->setChecked(2, true);
    off->setEnabled(false);

    y = 548;
    heading(page, QStringLiteral("Date picker: enabled, disabled"), 12, y);
    place(new TAdvDateTimePicker(page), 12, y + 20, 84, 21)->setDate(QDate(2026, 3, 9));
    auto* dateOff = place(new TAdvDateTimePicker(page), 106, y + 20, 84, 21);
    dateOff->setDate(QDate(2026, 12, 31));
    dateOff->setEnabled(false);
    heading(page, QStringLiteral("Edit box: empty, with text"), 200, y);
    place(new TCurvyEdit(page), 200, y + 20, 195, 22);
    place(new TCurvyEdit(page), 200, y + 48, 195, 22)->setText(QStringLiteral("Tea is ready"));

    y = 628;
    heading(page,
            QStringLiteral("Glass buttons: at rest, stop symbol with OK held down, hover "
                           "shine, checked, disabled"),
            12, y);
    buttonRow(page, 12, y + 20, bsPlay);
    // buttonRow returns its OK button, which setDown draws as pressed without a mouse.
    buttonRow(page, 200, y + 20, bsStop)->setDown(true);
    auto* shiny = place(messageButton(page), 390, y + 22, 195, 22);
    // Only this button gets a shine colour; the same button below it is left as made, for
    // comparison.
    shiny->setShineColor(Qt::white);
    place(messageButton(page), 390, y + 50, 195, 22);
    auto* checked = place(soundButton(page), 12, y + 56, 150, 22);
    checked->setChecked(true);
    place(soundButton(page), 200, y + 56, 150, 22);
    place(circleButton(page, 10), 600, y + 22, 22, 22)->setBackGroundSymbol(bsPlay);
    place(circleButton(page, 10), 624, y + 22, 22, 22)->setBackGroundSymbol(bsStop);
    auto* disabled = place(curvedButton(page, QStringLiteral("OK"), bdRight), 600, y + 50, 75, 26);
    disabled->setEnabled(false);
    return page;
}

} // namespace Gallery
