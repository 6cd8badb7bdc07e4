#include "AlarmControls.h"

#include "AdvDateTimePicker.h"
#include "AdvGlassButton.h"
#include "AdvSmoothSlider.h"
#include "AdvSmoothSpinner.h"
#include "AeroButtons.h"
#include "AeroLabel.h"
#include "CurvyEdit.h"
#include "Gallery.h"
#include "HTMLCheckList.h"
#include "Look.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <iterator>

namespace tindra {

namespace {

template <class W> W* Place(W* widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, width, height);
    return widget;
}

TAeroLabel* Heading(QWidget* window, const QString& caption, int left, int width)
{
    auto* label = Place(new TAeroLabel(window), left, 0, width, 25);
    label->setCaption(caption);
    return label;
}

TAeroSpeedButton* Arrow(QWidget* window, int left, bool pointsRight)
{
    auto* button = Place(new TAeroSpeedButton(window), left, 66, 17, 54);
    button->setGlyph(ArrowGlyph(pointsRight));
    return button;
}

// A dotted ring over a control that draws no focus of its own.
class FocusRing final : public QWidget
{
public:
    explicit FocusRing(QWidget* control) : QWidget(control)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Look::drawFocusMark(p, Look::roundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 2));
    }
};

// The arrows are speed buttons, which take no focus of their own; this makes one
// reachable with Tab, pressed with Space or Return, and marked while focused.
class ArrowKeys final : public QObject
{
public:
    explicit ArrowKeys(TAeroSpeedButton* arrow)
        : QObject(arrow), arrow_(arrow), ring_(new FocusRing(arrow))
    {
        arrow->setFocusPolicy(Qt::TabFocus);
        arrow->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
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

QImage ArrowGlyph(bool pointsRight)
{
    QImage image(13, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QColor stripes[] = {QColor(0, 0, 0), QColor(70, 90, 130)};
    for (int x = 0; x < 13; ++x) {
        // From 48 rows high at the base to 2 at the tip, the first and last rows white.
        const int step = pointsRight ? x : 12 - x;
        const int halfHeight = 24 - step * 23 / 12;
        for (int y = 25 - halfHeight; y < 25 + halfHeight; ++y)
            image.setPixelColor(x, y, stripes[x % 2]);
    }
    return image;
}

AlarmControls::AlarmControls(QWidget* window)
{
    AdvSmoothSpinner1 = Gallery::timeSpinner(window);
    // Each column's heading is what it holds.
    AeroLabel2 = Heading(window, AdvSmoothSpinner1->column(0).Caption, 30, 49);
    AeroLabel3 = Heading(window, AdvSmoothSpinner1->column(1).Caption, 88, 49);
    AeroLabel4 = Heading(window, AdvSmoothSpinner1->column(2).Caption, 155, 51);
    Place(AdvSmoothSpinner1, 16, 30, 200, 123);
    Expand = Arrow(window, 219, true);

    AdvGlassButtonCancel =
        Place(Gallery::curvedButton(window, QStringLiteral("Cancel"), bdLeft), 29, 168, 75, 26);
    AdvGlassButtonOK =
        Place(Gallery::curvedButton(window, QStringLiteral("OK"), bdRight), 125, 168, 75, 26);
    // Made after its neighbours so that it lies over their curved-in ends.
    AdvGlassButton1 = Place(Gallery::circleButton(window, 12), 102, 168, 25, 25);
    AdvGlassButton1->setBackGroundSymbol(bsPlay);

    AdvGlassButton2 = Place(Gallery::messageButton(window), 237, 31, 195, 22);
    CurvyEdit1 = Place(new TCurvyEdit(window), 237, 31, 195, 22);
    CurvyEdit1->setFocusPolicy(Qt::ClickFocus);
    CurvyEdit1->setPlaceholderText(QStringLiteral("Type a message, then Enter"));
    CurvyEdit1->hide();

    AdvSmoothSlider1 = Place(
        Gallery::slider(window, QStringLiteral("AM"), QStringLiteral("PM"), 26), 238, 79, 49, 26);
    AdvSmoothSlider2 = Place(Gallery::slider(window, QStringLiteral("At a Specific Time"),
                                             QStringLiteral("In So Many Minutes"), 26),
                             293, 79, 140, 26);

    AdvGlassButtonPlay = Place(Gallery::circleButton(window, 10), 238, 130, 22, 22);
    AdvGlassButtonPlay->setBackGroundSymbol(bsPlay);
    AdvGlassButtonStop = Place(Gallery::circleButton(window, 10), 261, 130, 22, 22);
    AdvGlassButtonStop->setBackGroundSymbol(bsStop);
    AdvGlassButton3 = Place(Gallery::soundButton(window), 283, 130, 150, 22);

    AdvDateTimePicker1 = Place(new TAdvDateTimePicker(window), 450, 3, 84, 21);
    AdvDateTimePicker1->setColor(Maroon);
    HTMLCheckList1 = Place(Gallery::weekdayList(window), 450, 30, 84, 123);
    HTMLCheckList1->setItemHeight(17);
    AdvSmoothSlider3 =
        Place(Gallery::slider(window, QStringLiteral("Recurring"), QStringLiteral("One Time"), 20),
              450, 159, 84, 20);

    Shrink = Arrow(window, 537, false);
    AeroSpeedButton1 = Arrow(window, 559, false);

    TAdvGlassButton* const glass[] = {AdvGlassButtonOK,   AdvGlassButtonCancel, AdvGlassButton1,
                                      AdvGlassButtonPlay, AdvGlassButtonStop,   AdvGlassButton2,
                                      AdvGlassButton3};
    std::copy(std::begin(glass), std::end(glass), glassButtons_);

    new ArrowKeys(Expand);
    new ArrowKeys(Shrink);
    // The arrows come after the controls they show or hide.
    QWidget* const tabOrder[] = {AdvGlassButton1,    AdvGlassButtonOK,  AdvGlassButtonCancel,
                                 AdvSmoothSlider2,   AdvSmoothSlider1,  AdvDateTimePicker1,
                                 HTMLCheckList1,     AdvSmoothSlider3,  AdvGlassButtonPlay,
                                 AdvGlassButtonStop, AdvSmoothSpinner1, Expand,
                                 AdvGlassButton2,    AdvGlassButton3,   Shrink};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    NameForScreenReaders();
}

// Controls whose captions do not say what they are for. The glass buttons read
// their captions, or their symbols ("Play", "Stop"); the sliders the caption
// they show.
void AlarmControls::NameForScreenReaders()
{
    AdvSmoothSpinner1->setAccessibleName(QStringLiteral("Time"));
    Expand->setAccessibleName(QStringLiteral("More options"));
    Shrink->setAccessibleName(QStringLiteral("Fewer options"));
    AeroSpeedButton1->setAccessibleName(QStringLiteral("Fewer options"));
    CurvyEdit1->setAccessibleName(QStringLiteral("Message"));
    AdvDateTimePicker1->editor()->setAccessibleName(QStringLiteral("Date"));
    HTMLCheckList1->setAccessibleName(QStringLiteral("Weekdays"));
}

} // namespace tindra
