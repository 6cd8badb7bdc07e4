// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmControls.h"

#include "AdvDateTimePicker.h"
#include "AdvGlassButton.h"
#include "AdvSmoothSlider.h"
#include "AdvSmoothSpinner.h"
#include "AeroButtons.h"
#include "AeroLabel.h"
#include "CurvyEdit.h"
#include "HTMLCheckList.h"
#include "Look.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace tindra {

namespace {

// Builds the alarm window's controls as children of one widget, then reads them and switches them
// between input modes. The constructor makes and places each control, sets the tab order and
// finally gives the accessible names, which needs all of them to exist. The readers take their
// answers straight from slider, spinner and list states, so the widgets hold the user's input. The
// mode methods set those same states and enable or disable the controls. The chosen clock is kept
// beside them, because it changes how the hour column and the AM/PM slider are read.
template <class W> W* Place(W* widget, const QRect& place)
{
    widget->setGeometry(place);
    return widget;
}

TAeroLabel* Heading(QWidget* window, const QString& caption, const QRect& place)
{
    auto* label = Place(new TAeroLabel(window), place);
    label->setCaption(caption);
    return label;
}

TAeroSpeedButton* Arrow(QWidget* window, const QRect& place, bool pointsRight)
{
    auto* button = Place(new TAeroSpeedButton(window), place);
    button->setGlyph(ArrowGlyph(pointsRight));
    return button;
}

// Small pictures for the message and sound buttons.
QPixmap SpeechBubble()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1.5, 1.5, 13, 9.5), 3, 3);
    QPainterPath tail;
    tail.moveTo(4, 10);
    tail.lineTo(3.5, 14.5);
    tail.lineTo(8.5, 10);
    // Uniting the two shapes leaves one outline, so no border line is drawn where the tail meets
    // the bubble.
    bubble = bubble.united(tail);
    p.setPen(QPen(QColor(40, 70, 120), 1));
    p.setBrush(Qt::white);
    p.drawPath(bubble);
    p.setPen(QPen(QColor(90, 120, 170), 1));
    p.drawLine(QPointF(4, 5), QPointF(12, 5));
    p.drawLine(QPointF(4, 7.5), QPointF(10, 7.5));
    return pixmap;
}

QPixmap Loudspeaker()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF cone{QPointF(1.5, 5.5),  QPointF(4.5, 5.5),  QPointF(8.5, 1.5),
                   QPointF(8.5, 14.5), QPointF(4.5, 10.5), QPointF(1.5, 10.5)};
    p.setPen(QPen(QColor(40, 70, 120), 1));
    p.setBrush(Qt::white);
    p.drawPolygon(cone);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.3));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at -50 and spanning 100 degrees gives a wave that opens evenly to the right of the cone.
    p.drawArc(QRectF(6, 4.5, 6, 7), -50 * 16, 100 * 16);
    p.drawArc(QRectF(5, 2, 10, 12), -50 * 16, 100 * 16);
    return pixmap;
}

// A dotted ring over a control that draws no focus of its own.
class FocusRing final : public QWidget
{
public:
    // The ring is a child of its control, so it moves and is deleted with it. It starts hidden and
    // is shown only while the control has the focus.
    explicit FocusRing(QWidget* control) : QWidget(control)
    {
        // The ring covers the whole control, so without this it would take the clicks meant for
        // the button beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset keeps the mark's pen strokes inside the widget, where they are not clipped.
        Look::drawFocusMark(p, Look::roundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 2));
    }
};

// The arrows are speed buttons, which take no focus of their own; this makes one
// reachable with Tab, pressed with Space or Return, and marked while focused.
class ArrowKeys final : public QObject
{
public:
    // Both this object and the ring are owned by the arrow, so callers can create one with new and
    // keep no pointer to it.
    explicit ArrowKeys(TAeroSpeedButton* arrow)
        : QObject(arrow), arrow_(arrow), ring_(new FocusRing(arrow))
    {
        arrow->setFocusPolicy(Qt::TabFocus);
        arrow->installEventFilter(this);
    }

protected:
    // Watches the arrow's events before the arrow sees them. Only a key press that was turned into
    // a click is swallowed; focus changes and other keys go on to the button as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            // The size is taken at each focus, so the ring fits even if the arrow was resized
            // since the last time.
            ring_->setGeometry(arrow_->rect());
            ring_->show();
            ring_->raise();
            break;
        case QEvent::FocusOut:
            ring_->hide();
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool press = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
                               key->key() == Qt::Key_Enter;
            // A held key sends repeated presses; only the first one clicks, so holding Space does
            // not click again and again.
            if (press && !key->isAutoRepeat()) {
                arrow_->Click();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    TAeroSpeedButton* arrow_;
    FocusRing* ring_;
};

} // namespace

// Draws the triangle column by column, with its base at the left when it points right and at the
// right otherwise. The format has no alpha, so the white background belongs to the picture.
QImage ArrowGlyph(bool pointsRight)
{
    QImage image(13, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QColor stripes[] = {QColor(0, 0, 0), QColor(70, 90, 130)};
    for (int x = 0; x < 13; ++x) {
        // From 48 rows high at the base to 2 at the tip, the first and last rows white.
        const int step = pointsRight ? x : 12 - x;
        // Integer division narrows the columns step by step. Step 0 gives 24, so rows 1 to 48 are
        // filled; step 6 gives 24 - 11 = 13, rows 12 to 37; step 12 gives 1, rows 24 and 25.
        const int halfHeight = 24 - step * 23 / 12;
        for (int y = 25 - halfHeight; y < 25 + halfHeight; ++y)
            image.setPixelColor(x, y, stripes[x % 2]);
    }
    return image;
}

// The column order is relied on elsewhere: column 0 is hours, 1 minutes and 2 seconds. The hours
// start with the 12-hour range, which matches the initial value of clock_; UseClock changes both
// together.
TAdvSmoothSpinner* AlarmControls::TimeSpinner(QWidget* parent)
{
    auto* spinner = new TAdvSmoothSpinner(parent);
    spinner->addColumn({0, 12, 1, QStringLiteral("%d"), true,
                        QCoreApplication::translate("AlarmControls", "Hours")});
    spinner->addColumn({0, 59, 1, QStringLiteral("%d"), true,
                        QCoreApplication::translate("AlarmControls", "Minutes")});
    spinner->addColumn({0, 59, 1, QStringLiteral("%d"), true,
                        QCoreApplication::translate("AlarmControls", "Seconds")});
    spinner->setHint(QCoreApplication::translate(
        "AlarmControls", "Time Spinner | Use Mouse Wheel to Change Values"));
    return spinner;
}

// The on caption comes first, and the readers depend on which caption goes with which state.
// Swapping the two in a call would turn the meaning of that slider round.
TAdvSmoothSlider* AlarmControls::Slider(QWidget* parent, const QString& on, const QString& off,
                                        int knobWidth)
{
    auto* s = new TAdvSmoothSlider(parent);
    s->setCaptionOn(on);
    s->setCaptionOff(off);
    s->setKnobWidth(knobWidth);
    return s;
}

// The items run from Sunday at index 0 to Saturday at index 6. WeekdayTicks copies them by index,
// so reordering them would move alarms to other days.
THTMLCheckList* AlarmControls::WeekdayList(QWidget* parent)
{
    auto* list = new THTMLCheckList(parent);
    list->setItems({QCoreApplication::translate("AlarmControls", "  Sunday"),
                    QCoreApplication::translate("AlarmControls", "  Monday"),
                    QCoreApplication::translate("AlarmControls", "  Tuesday"),
                    QCoreApplication::translate("AlarmControls", "  Wednesday"),
                    QCoreApplication::translate("AlarmControls", "  Thursday"),
                    QCoreApplication::translate("AlarmControls", "  Friday"),
                    QCoreApplication::translate("AlarmControls", "  Saturday")});
    return list;
}

TAdvGlassButton* AlarmControls::CurvedButton(QWidget* parent, const QString& caption,
                                             TButtonDirection direction)
{
    auto* button = new TAdvGlassButton(parent);
    button->setText(caption);
    button->setButtonShape(TGlassButtonShape::btsCurvedRectangle);
    button->setButtonDirection(direction);
    return button;
}

TAdvGlassButton* AlarmControls::MessageButton(QWidget* parent)
{
    auto* button = new TAdvGlassButton(parent);
    button->setText(QCoreApplication::translate("AlarmControls", "Enter a Message for This Alarm"));
    button->setCornerRadius(8);
    button->setPicture(SpeechBubble());
    return button;
}

TAdvGlassButton* AlarmControls::SoundButton(QWidget* parent)
{
    auto* button =
        CurvedButton(parent, QCoreApplication::translate("AlarmControls", "Select an Alarm Sound"),
                     TButtonDirection::bdRight);
    button->setPicture(Loudspeaker());
    button->setCheckStyle(true);
    return button;
}

TAdvGlassButton* AlarmControls::CircleButton(QWidget* parent, int cornerRadius)
{
    auto* button = new TAdvGlassButton(parent);
    button->setCornerRadius(cornerRadius);
    return button;
}

// Creation order matters here, since later siblings lie over earlier ones. Qt's parent ownership
// deletes the controls with the window, so the pointers must not be used after it is gone.
AlarmControls::AlarmControls(QWidget* window)
{
    namespace L = AlarmLayout;
    // Made before the headings, because they take their captions from its columns.
    AdvSmoothSpinner1 = TimeSpinner(window);
    // Each column's heading is what it holds.
    AeroLabel2 = Heading(window, AdvSmoothSpinner1->column(0).Caption, L::HoursHeading);
    AeroLabel3 = Heading(window, AdvSmoothSpinner1->column(1).Caption, L::MinutesHeading);
    AeroLabel4 = Heading(window, AdvSmoothSpinner1->column(2).Caption, L::SecondsHeading);
    Place(AdvSmoothSpinner1, L::Spinner);
    Expand = Arrow(window, L::Expand, true);

    AdvGlassButtonCancel =
        Place(CurvedButton(window, QCoreApplication::translate("AlarmControls", "Cancel"),
                           TButtonDirection::bdLeft),
              L::Cancel);
    AdvGlassButtonOK =
        Place(CurvedButton(window, QCoreApplication::translate("AlarmControls", "OK"),
                           TButtonDirection::bdRight),
              L::Ok);
    // Made after its neighbours so that it lies over their curved-in ends.
    AdvGlassButton1 = Place(CircleButton(window, L::PlayStopRadius), L::PlayStop);
    AdvGlassButton1->setBackGroundSymbol(TBackGroundSymbol::bsPlay);

    AdvGlassButton2 = Place(MessageButton(window), L::Message);
    // The edit field has the same rectangle as the message button and is made after it, so it
    // covers the button when shown. It stays hidden until then.
    CurvyEdit1 = Place(new TCurvyEdit(window), L::Message);
    // Tab skips the field, which is also left out of the tab order below; a click or a direct call
    // can still focus it.
    CurvyEdit1->setFocusPolicy(Qt::ClickFocus);
    CurvyEdit1->setPlaceholderText(
        QCoreApplication::translate("AlarmControls", "Type a message, then Enter"));
    CurvyEdit1->hide();

    AdvSmoothSlider1 =
        Place(Slider(window, QCoreApplication::translate("AlarmControls", "AM"),
                     QCoreApplication::translate("AlarmControls", "PM"), L::WideKnob),
              L::AmPm);
    AdvSmoothSlider2 = Place(
        Slider(window, QCoreApplication::translate("AlarmControls", "At a Specific Time"),
               QCoreApplication::translate("AlarmControls", "In So Many Minutes"), L::WideKnob),
        L::Mode);

    AdvGlassButtonPlay = Place(CircleButton(window, L::SmallRadius), L::Play);
    AdvGlassButtonPlay->setBackGroundSymbol(TBackGroundSymbol::bsPlay);
    AdvGlassButtonStop = Place(CircleButton(window, L::SmallRadius), L::Stop);
    AdvGlassButtonStop->setBackGroundSymbol(TBackGroundSymbol::bsStop);
    AdvGlassButton3 = Place(SoundButton(window), L::Sound);

    AdvDateTimePicker1 = Place(new TAdvDateTimePicker(window), L::Date);
    AdvDateTimePicker1->setColor(Maroon);
    HTMLCheckList1 = Place(WeekdayList(window), L::Weekdays);
    HTMLCheckList1->setItemHeight(17);
    AdvSmoothSlider3 =
        Place(Slider(window, QCoreApplication::translate("AlarmControls", "Recurring"),
                     QCoreApplication::translate("AlarmControls", "One Time"), L::NarrowKnob),
              L::Recurring);

    Shrink = Arrow(window, L::Shrink, false);
    AeroSpeedButton1 = Arrow(window, L::ShrinkOuter, false);

    TAdvGlassButton* const glass[] = {AdvGlassButtonOK,   AdvGlassButtonCancel, AdvGlassButton1,
                                      AdvGlassButtonPlay, AdvGlassButtonStop,   AdvGlassButton2,
                                      AdvGlassButton3};
    // The copy has no bounds check. Adding a button to the list means raising GlassButtonCount
    // too, or the copy would write past the end of glassButtons_.
    std::copy(std::begin(glass), std::end(glass), glassButtons_);

    // Only these two arrows can be reached by keyboard; AeroSpeedButton1 gets no key handling.
    new ArrowKeys(Expand);
    new ArrowKeys(Shrink);
    // The arrows come after the controls they show or hide.
    QWidget* const tabOrder[] = {AdvGlassButton1,    AdvGlassButtonOK,  AdvGlassButtonCancel,
                                 AdvSmoothSlider2,   AdvSmoothSlider1,  AdvDateTimePicker1,
                                 HTMLCheckList1,     AdvSmoothSlider3,  AdvGlassButtonPlay,
                                 AdvGlassButtonStop, AdvSmoothSpinner1, Expand,
                                 AdvGlassButton2,    AdvGlassButton3,   Shrink};
    // Each call links one pair, so the loop starts at 1 and chains the whole array in order.
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    NameForScreenReaders();
}

// Controls whose captions do not say what they are for. The glass buttons read
// their captions, or their symbols ("Play", "Stop"); the sliders the caption
// they show. No two are named alike: the small buttons beside the sound button
// try the chosen sound, where the one under the spinner plays or stops the alarm.
void AlarmControls::NameForScreenReaders()
{
    AdvSmoothSpinner1->setAccessibleName(QCoreApplication::translate("AlarmControls", "Time"));
    Expand->setAccessibleName(QCoreApplication::translate("AlarmControls", "More options"));
    Shrink->setAccessibleName(QCoreApplication::translate("AlarmControls", "Fewer options"));
    // Beyond the window's edge at both widths; never seen, never read out.
    AeroSpeedButton1->setAccessibleName(
        QCoreApplication::translate("AlarmControls", "Fewer options, beyond the edge"));
    AdvGlassButtonPlay->setAccessibleName(
        QCoreApplication::translate("AlarmControls", "Preview sound"));
    AdvGlassButtonStop->setAccessibleName(
        QCoreApplication::translate("AlarmControls", "Stop sound"));
    CurvyEdit1->setAccessibleName(QCoreApplication::translate("AlarmControls", "Message"));
    // The field is one control; its inner editor, which holds the keyboard focus,
    // reads by the same name in the moment before the field takes the focus event.
    AdvDateTimePicker1->setAccessibleName(QCoreApplication::translate("AlarmControls", "Date"));
    AdvDateTimePicker1->editor()->setAccessibleName(
        QCoreApplication::translate("AlarmControls", "Date"));
    HTMLCheckList1->setAccessibleName(QCoreApplication::translate("AlarmControls", "Weekdays"));
    // What each slider chooses; it reads with the side in effect.
    AdvSmoothSlider1->setAccessibleName(
        QCoreApplication::translate("AlarmControls", "Time of day"));
    AdvSmoothSlider2->setAccessibleName(QCoreApplication::translate("AlarmControls", "Alarm kind"));
    AdvSmoothSlider3->setAccessibleName(QCoreApplication::translate("AlarmControls", "Repeat"));
}

// The slider was made with "At a Specific Time" as its on side, so off means "In So Many Minutes".
bool AlarmControls::IntervalModeSelected() const
{
    return AdvSmoothSlider2->state() == TAdvSmoothSliderState::ssOff;
}

// Looks at the raw columns. SpinnerInput would give the same answer, since it only lowers hours
// above 12 and never to zero: 13 becomes 1.
bool AlarmControls::TimeIsZero() const
{
    for (int column = 0; column < 3; ++column)
        if (std::lround(AdvSmoothSpinner1->selectedValue(column)) != 0)
            return false;
    return true;
}

// On the 24-hour clock the AM/PM slider is hidden and its state is ignored: hour 11 is morning, 12
// and 23 are afternoon. On the 12-hour clock the slider's off side is PM.
bool AlarmControls::PmSelected() const
{
    if (clock_ == HourClock::TwentyFour)
        return AdvSmoothSpinner1->selectedValue(0) >= 12;
    return AdvSmoothSlider1->state() == TAdvSmoothSliderState::ssOff;
}

// On the 24-hour clock a time of 15:30 gives hour 3, and PmSelected supplies the other half of the
// answer, so the two must be read together. In interval mode 15 stays 15, as it is then a length
// of time.
double AlarmControls::SpinnerInput(int column) const
{
    const int value = AdvSmoothSpinner1->selectedValue(column);
    // Noon stays 12 PM and midnight 0 AM: an all-zero spinner is no time, as on the 12-hour
    // clock.
    if (column == 0 && clock_ == HourClock::TwentyFour && !IntervalModeSelected() && value > 12)
        return value - 12;
    return value;
}

bool AlarmControls::RecurringSelected() const
{
    return AdvSmoothSlider3->state() == TAdvSmoothSliderState::ssOn;
}

// The index in the mask is the row in the list, so a tick on Tuesday sets entry 2. The list must
// have a row for every entry of the mask.
DayMask AlarmControls::WeekdayTicks() const
{
    DayMask ticks{};
    for (std::size_t day = 0; day < ticks.size(); ++day)
        ticks[day] = HTMLCheckList1->checked(static_cast<int>(day));
    return ticks;
}

// Besides disabling the clock-time inputs, this puts the AM/PM slider on PM and the repeat slider
// on One Time. Ticks and the picked date are left as they were.
void AlarmControls::IntervalModeInputs()
{
    HTMLCheckList1->setEnabled(false);
    AdvDateTimePicker1->setEnabled(false);
    AdvSmoothSlider1->setState(TAdvSmoothSliderState::ssOff);
    AdvSmoothSlider1->setEnabled(false);
    AdvSmoothSlider3->setState(TAdvSmoothSliderState::ssOff);
    AdvSmoothSlider3->setEnabled(false);
}

// Only enables the inputs again. The slider positions set by IntervalModeInputs are not restored,
// so after a visit to interval mode they still show PM and One Time.
void AlarmControls::ClockTimeModeInputs()
{
    HTMLCheckList1->setEnabled(true);
    AdvDateTimePicker1->setEnabled(true);
    AdvSmoothSlider1->setEnabled(true);
    AdvSmoothSlider3->setEnabled(true);
}

void AlarmControls::ModeInputs()
{
    if (IntervalModeSelected())
        IntervalModeInputs();
    else
        ClockTimeModeInputs();
}

// The colours must follow the mode in both directions: the invalid QColor for clock-time mode
// takes back the grey set for interval mode.
void AlarmControls::FollowMode()
{
    ModeInputs();
    SetOffCaptionColours(IntervalModeSelected() ? Look::grayText : QColor());
}

// The ticks are cleared before the list is disabled, because a disabled list still reports its
// ticks through WeekdayTicks and would mix weekdays into an alarm for one date.
void AlarmControls::DateInputs()
{
    DateChosen = true;
    UntickWeekdays();
    HTMLCheckList1->setEnabled(false);
    AdvSmoothSlider3->setEnabled(false);
    AdvSmoothSlider3->setOffCaptionColor(Look::grayText);
}

// Leaves only the mode slider newly enabled, and keeps the spinner, the date picker and the slider
// positions as they are. ModeInputs or FollowMode enables the rest for the mode then selected.
void AlarmControls::NewAlarmInputs()
{
    HTMLCheckList1->setEnabled(false);
    AdvSmoothSlider1->setEnabled(false);
    AdvSmoothSlider1->setOffCaptionColor(Look::grayText);
    AdvSmoothSlider2->setEnabled(true);
    AdvSmoothSlider3->setEnabled(false);
    AdvSmoothSlider3->setOffCaptionColor(Look::grayText);
    CurvyEdit1->clear();
}

void AlarmControls::SetOffCaptionColours(const QColor& colour)
{
    AdvSmoothSlider1->setOffCaptionColor(colour);
    AdvSmoothSlider3->setOffCaptionColor(colour);
}

// Goes by the list's own count, so an empty list is simply left alone.
void AlarmControls::UntickWeekdays()
{
    for (int day = 0; day < HTMLCheckList1->count(); ++day)
        HTMLCheckList1->setChecked(day, false);
}

void AlarmControls::ZeroSpinner()
{
    for (int column = 0; column < 3; ++column)
        AdvSmoothSpinner1->setSelectedValue(column, 0);
}

// Off on all three reads as PM, an interval and One Time. Nothing is enabled, disabled or
// recoloured here; ModeInputs or FollowMode does that for the new mode.
void AlarmControls::AllSlidersOff()
{
    AdvSmoothSlider1->setState(TAdvSmoothSliderState::ssOff);
    AdvSmoothSlider2->setState(TAdvSmoothSliderState::ssOff);
    AdvSmoothSlider3->setState(TAdvSmoothSliderState::ssOff);
}

// The zeroed spinner makes TimeIsZero true, which tells a ringing window's inputs from a time the
// user has set. The mode slider goes to interval but is not disabled here, unlike the other two.
void AlarmControls::RingInputs()
{
    ZeroSpinner();
    AdvSmoothSlider1->setState(TAdvSmoothSliderState::ssOff);
    AdvSmoothSlider1->setEnabled(false);
    AdvSmoothSlider1->setOffCaptionColor(Look::grayText);
    AdvSmoothSlider2->setState(TAdvSmoothSliderState::ssOff);
    AdvSmoothSlider3->setState(TAdvSmoothSliderState::ssOff);
    AdvSmoothSlider3->setEnabled(false);
    AdvSmoothSlider3->setOffCaptionColor(Look::grayText);
    AdvDateTimePicker1->setEnabled(false);
    UntickWeekdays();
    HTMLCheckList1->setEnabled(false);
}

// The stored clock, the hour range and the slider's visibility have to change together. With the
// range at 23 but clock_ still Twelve, hour 15 would reach the requests unconverted and PM would
// be read from the slider.
void AlarmControls::UseClock(HourClock clock)
{
    clock_ = clock;
    AdvSmoothSpinner1->setRangeTo(0, clock == HourClock::TwentyFour ? 23 : 12);
    AdvSmoothSlider1->setVisible(clock == HourClock::Twelve);
}

} // namespace tindra
