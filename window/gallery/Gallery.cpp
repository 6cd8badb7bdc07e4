// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gallery.h"

#include "AdvDateTimePicker.h"
#include "AdvGlassButton.h"
#include "AdvSmoothSlider.h"
#include "AdvSmoothSpinner.h"
#include "AeroButtons.h"
#include "AlarmControls.h"
#include "CurvyEdit.h"
#include "HTMLCheckList.h"
#include "Look.h"

#include <QLabel>
#include <QPainter>

namespace tindra::Gallery {
namespace {

namespace L = AlarmLayout;

// Builds a page that shows the window's controls side by side, with their states set in code so
// that nobody has to click or hover to see them. The page is filled from top to bottom at fixed
// positions, beginning with a whole copy of the window's arrangement. The placing and making
// helpers hand back the widget, so that the caller can go on to set its state. Widgets belong to
// their Qt parent, so deleting the page deletes what sits on it.
class Backdrop : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The tint is asked for the whole widget, not the exposed part, so that a partial repaint
        // matches what is already on the screen.
        p.fillRect(rect(), Look::windowTint(rect(), false));
    }
};

// Returns the pointer with its own type, so that a setter of that widget class can follow in the
// same expression.
template <class W> W* place(W* widget, const QRect& rect)
{
    widget->setGeometry(rect);
    return widget;
}

// Controls of the window's kinds keep the window's sizes wherever they are shown.
template <class W> W* place(W* widget, int x, int y, const QSize& size)
{
    return place(widget, QRect(QPoint(x, y), size));
}

// No layout manages the label, so it takes its size from the text, after the font is set because
// the font changes that size.
QLabel* heading(QWidget* parent, const QString& text, int x, int y, bool bold = true)
{
    auto* label = new QLabel(text, parent);
    label->setFont(Look::captionFont(11, bold));
    label->adjustSize();
    label->move(x, y);
    return label;
}

// Cancel, the play/stop button and OK, as they sit under the spinner.
// Returns the OK button.
TAdvGlassButton* buttonRow(QWidget* parent, int x, int y, TBackGroundSymbol symbol)
{
    // One offset carries the window's layout over: Cancel's top left corner lands on (x, y), and
    // the other two move by the same amount, which keeps the gaps between them.
    const QPoint shift = QPoint(x, y) - L::Cancel.topLeft();
    place(AlarmControls::CurvedButton(parent, QStringLiteral("Cancel"), TButtonDirection::bdLeft),
          L::Cancel.translated(shift));
    auto* ok =
        place(AlarmControls::CurvedButton(parent, QStringLiteral("OK"), TButtonDirection::bdRight),
              L::Ok.translated(shift));
    // Made last, so it is stacked above Cancel and OK wherever their rectangles overlap.
    auto* play = place(AlarmControls::CircleButton(parent, L::PlayStopRadius),
                       L::PlayStop.translated(shift));
    play->setBackGroundSymbol(symbol);
    return ok;
}

// Disables the sliders as well as greying the caption; the grey is set for the off caption alone,
// so a slider must be off to show it.
void offCaptionsGrey(std::initializer_list<TAdvSmoothSlider*> sliders)
{
    for (TAdvSmoothSlider* s : sliders) {
        s->setEnabled(false);
        s->setOffCaptionColor(Look::grayText);
    }
}

} // namespace

QWidget* backdrop(QWidget* parent)
{
    return new Backdrop(parent);
}

QWidget* alarmWindow(QWidget* parent)
{
    QWidget* w = backdrop(parent);
    w->resize(L::Client);
    // The controls belong to the page; the struct only names them while they are set.
    const AlarmControls c(w);
    // As in the wide view, where the arrow that widens it is gone.
    c.Expand->hide();
    // Columns count from 0: these two give 7 and 30, and the third keeps its starting value.
    c.AdvSmoothSpinner1->setSelectedValue(0, 7);
    c.AdvSmoothSpinner1->setSelectedValue(1, 30);
    c.AdvSmoothSlider2->setState(TAdvSmoothSliderState::ssOn);
    c.AdvSmoothSlider1->setState(TAdvSmoothSliderState::ssOn);
    c.AdvDateTimePicker1->setDate(QDate(2026, 12, 24));
    c.HTMLCheckList1->setChecked(1, true);
    c.HTMLCheckList1->setChecked(3, true);
    // The current row is set apart from the ticks: rows 1 and 3 are ticked, and only row 3 is
    // current.
    c.HTMLCheckList1->setItemIndex(3);
    return w;
}

QWidget* create(QWidget* parent)
{
    QWidget* page = backdrop(parent);
    page->resize(780, 730);

    heading(page, QStringLiteral("The window's arrangement (clock-time mode)"), 12, 8);
    place(alarmWindow(page), 12, 26, L::Client);

    // Each row starts at a fixed y, so a control that grows taller means moving the rows below it
    // by hand, and perhaps the page's height too.
    int y = 248;
    heading(page, QStringLiteral("Spinner: at rest, other values, a non-cyclic drum"), 12, y);
    place(AlarmControls::TimeSpinner(page), 12, y + 18, L::Spinner.size());
    auto* spinner = place(AlarmControls::TimeSpinner(page), 222, y + 18, L::Spinner.size());
    spinner->setSelectedValue(0, 12);
    spinner->setSelectedValue(1, 59);
    spinner->setSelectedValue(2, 1);
    auto* single = place(new TAdvSmoothSpinner(page), 432, y + 18, QSize(80, L::Spinner.height()));
    // One column is added by hand here, where TimeSpinner brings its own. The doubled percent sign
    // in the format stands for a single printed one.
    single->addColumn({0, 100, 10, QStringLiteral("%d%%"), false, QStringLiteral("Percent")});

    y = 410;
    heading(page, QStringLiteral("Sliders: on, off, disabled with a grey off caption"), 12, y);
    const struct
    {
        const char* on;
        const char* off;
        int knob;
        QSize size;
    } kinds[] = {{"AM", "PM", L::WideKnob, L::AmPm.size()},
                 {"At a Specific Time", "In So Many Minutes", L::WideKnob, L::Mode.size()},
                 {"Recurring", "One Time", L::NarrowKnob, L::Recurring.size()}};
    int x = 12;
    // Each kind fills one column of three sliders, 32 pixels apart: with y at 410 they sit at 430,
    // 462 and 494. The next column starts 20 pixels past this kind's width.
    for (const auto& k : kinds) {
        for (int variant = 0; variant < 3; ++variant) {
            auto* s = place(AlarmControls::Slider(page, QString::fromLatin1(k.on),
                                                  QString::fromLatin1(k.off), k.knob),
                            x, y + 20 + variant * 32, k.size);
            // Variants 1 and 2 are both off; the last is then disabled, so its grey off caption
            // can be compared with the plain one above it.
            s->setState(variant == 0 ? TAdvSmoothSliderState::ssOn : TAdvSmoothSliderState::ssOff);
            if (variant == 2)
                offCaptionsGrey({s});
        }
        x += k.size.width() + 20;
    }

    heading(page, QStringLiteral("Weekdays: plain, ticked, disabled"), 400, y);
    place(AlarmControls::WeekdayList(page), 400, y + 20, L::Weekdays.size());
    auto* ticked = place(AlarmControls::WeekdayList(page), 494, y + 20, L::Weekdays.size());
    ticked->setChecked(0, true);
    // Rows 0 and 6 are the two ends of the week's list, so the ticks show at its top and bottom
    // edges.
    ticked->setChecked(6, true);
    ticked->setItemIndex(6);
    auto* off = place(AlarmControls::WeekdayList(page), 588, y + 20, L::Weekdays.size());
    off->setChecked(2, true);
    off->setEnabled(false);

    y = 548;
    heading(page, QStringLiteral("Date picker: enabled, disabled"), 12, y);
    place(new TAdvDateTimePicker(page), 12, y + 20, L::Date.size())->setDate(QDate(2026, 3, 9));
    auto* dateOff = place(new TAdvDateTimePicker(page), 106, y + 20, L::Date.size());
    dateOff->setDate(QDate(2026, 12, 31));
    dateOff->setEnabled(false);
    heading(page, QStringLiteral("Edit box: empty, with text"), 200, y);
    place(new TCurvyEdit(page), 200, y + 20, L::Message.size());
    place(new TCurvyEdit(page), 200, y + 48, L::Message.size())
        ->setText(QStringLiteral("Tea is ready"));

    y = 628;
    heading(page,
            QStringLiteral("Glass buttons: at rest, stop symbol with OK held down, hover "
                           "shine, checked, disabled"),
            12, y);
    buttonRow(page, 12, y + 20, TBackGroundSymbol::bsPlay);
    // The row returns its OK button, which is the one held down here; Cancel and the stop button
    // stay at rest.
    buttonRow(page, 200, y + 20, TBackGroundSymbol::bsStop)->setDown(true);
    auto* shiny = place(AlarmControls::MessageButton(page), 390, y + 22, L::Message.size());
    // Setting the shine colour directly shows the hover look without a pointer over the button;
    // the one placed below it stays plain for comparison.
    shiny->setShineColor(Qt::white);
    place(AlarmControls::MessageButton(page), 390, y + 50, L::Message.size());
    auto* checked = place(AlarmControls::SoundButton(page), 12, y + 56, L::Sound.size());
    checked->setChecked(true);
    place(AlarmControls::SoundButton(page), 200, y + 56, L::Sound.size());
    place(AlarmControls::CircleButton(page, L::SmallRadius), 600, y + 22, L::Play.size())
        ->setBackGroundSymbol(TBackGroundSymbol::bsPlay);
    place(AlarmControls::CircleButton(page, L::SmallRadius), 624, y + 22, L::Play.size())
        ->setBackGroundSymbol(TBackGroundSymbol::bsStop);
    auto* disabled =
        place(AlarmControls::CurvedButton(page, QStringLiteral("OK"), TButtonDirection::bdRight),
              600, y + 50, L::Ok.size());
    disabled->setEnabled(false);
    return page;
}

} // namespace tindra::Gallery
