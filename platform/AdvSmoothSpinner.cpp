// SPDX-License-Identifier: GPL-3.0-or-later
#include "AdvSmoothSpinner.h"

#include "Accessibility.h"
#include "HintBalloon.h"
#include "Look.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace tindra {

namespace {
// Shows columns of values as turning drums and lets wheel, drag, click, arrow keys and typed
// digits choose from them. In each column index is the chosen value, shown the fractional row now
// drawn at the centre, and target the row the drum is heading for. User input goes through
// stepByUser or a drag's release to selectByUser, which updates index and emits the signal at
// once, while scrollTick brings shown to target on a timer. The setters for the program move all
// three together and emit nothing. On cyclic columns shown and target may run past the range until
// the drum rests, so painting wraps the rows.
constexpr int kMargin = 6;  // between the border and the columns
constexpr int kGap = 6;     // between two columns
constexpr int kNotch = 120; // wheel delta of one notch
constexpr double kEase = 0.3;
const QColor kNumber(16, 36, 78);

// The remainder in C++ keeps the sign of the index, so -1 of 24 gives -1 and needs the count added
// to become 23. The count must not be zero, which Column::count ensures.
int wrap(int index, int count)
{
    const int r = index % count;
    return r < 0 ? r + count : r;
}

// Replaces each %d with the value and each %% with one percent sign, so "%d%%" with 7 gives "7%".
// Other sequences, such as "%02d", are copied as they stand, and a lone % at the end is kept.
QString formatValue(const QString& format, int value)
{
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == QLatin1Char('%') && i + 1 < format.size()) {
            if (format[i + 1] == QLatin1Char('d')) {
                out += QString::number(value);
                ++i;
                continue;
            }
            if (format[i + 1] == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}
} // namespace

int TAdvSmoothSpinner::Column::count() const
{
    // A step below 1 counts as 1, here and wherever a value is turned into an index; the two must
    // agree.
    const int step = std::max(1, settings.Step);
    // From 0 to 59 in steps of 5 there are 59 / 5 + 1 = 12 values, the last being 55. An inverted
    // range still gives one value, so a column is never empty and the clamps and wraps have a
    // valid range.
    return std::max(0, settings.RangeTo - settings.RangeFrom) / step + 1;
}

// Does not check the index: callers clamp or wrap it first.
int TAdvSmoothSpinner::Column::valueAt(int i) const
{
    return settings.RangeFrom + i * std::max(1, settings.Step);
}

TAdvSmoothSpinner::TAdvSmoothSpinner(QWidget* parent)
    : QWidget(parent), balloon_(new THintBalloon(this))
{
    InstallPlatformAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    scrollTimer_.setInterval(15);
    connect(&scrollTimer_, &QTimer::timeout, this, &TAdvSmoothSpinner::scrollTick);
    typedTimer_.setSingleShot(true);
    typedTimer_.setInterval(1500);
    // A pause of a second and a half ends the number being typed; -1 means that none is under way.
    connect(&typedTimer_, &QTimer::timeout, this, [this] { typed_ = -1; });
}

TAdvSmoothSpinner::~TAdvSmoothSpinner() = default;

int TAdvSmoothSpinner::addColumn(const TAdvSmoothSpinnerColumn& column)
{
    columns_.push_back(Column{column});
    update();
    // The returned index is what the other methods take as their column.
    return columnCount() - 1;
}

int TAdvSmoothSpinner::selectedValue(int column) const
{
    const Column& c = columns_.at(column);
    return c.valueAt(c.index);
}

void TAdvSmoothSpinner::setSelectedValue(int column, int value)
{
    Column& c = columns_.at(column);
    const int offset = value - c.settings.RangeFrom;
    const int step = std::max(1, c.settings.Step);
    // A value below the range, between two steps or past the end is ignored, not rounded. From 0
    // in steps of 15, 40 leaves a remainder of 10 and is dropped, while 45 becomes index 3.
    if (offset < 0 || offset % step != 0 || offset / step >= c.count())
        return;
    c.index = offset / step;
    // Moving all three together ends any turn under way, so the drum jumps to the value.
    c.shown = c.target = c.index;
    update();
    NotifyAccessibleValue(this, column);
}

void TAdvSmoothSpinner::setRangeTo(int column, int to)
{
    Column& c = columns_.at(column);
    c.settings.RangeTo = to;
    // A shorter range pulls the choice back to its last value: in a column from 1 in steps of 1, a
    // chosen 31 becomes 28 when the range ends at 28. No signal tells of it, so a caller that
    // needs the new value has to read it.
    c.index = std::min(c.index, c.count() - 1);
    c.shown = c.target = c.index;
    update();
    NotifyAccessibleValue(this, column);
}

QString TAdvSmoothSpinner::valueText(int column) const
{
    const Column& c = columns_.at(column);
    // Uses index and not shown, so the text already names the new value while the drum is still
    // turning.
    return formatValue(c.settings.ValueFormat, c.valueAt(c.index));
}

void TAdvSmoothSpinner::selectValueByUser(int column, int value)
{
    const Column& c = columns_.at(column);
    const int offset = value - c.settings.RangeFrom;
    const int step = std::max(1, c.settings.Step);
    if (offset < 0 || offset % step != 0 || offset / step >= c.count())
        return;
    // The distance is counted straight through the range, even on a cyclic column: from index 23
    // to 0 the drum turns back 23 rows, not on by one.
    stepByUser(column, offset / step - c.index);
}

void TAdvSmoothSpinner::setCurrentColumn(int column)
{
    if (column < 0 || column >= columnCount() || column == current_)
        return;
    current_ = column;
    update();
    NotifyAccessibleFocus(this, column);
}

void TAdvSmoothSpinner::setHint(const QString& hint)
{
    // Kept here as well because event has to know whether there is a hint to show.
    hint_ = hint;
    balloon_->setHint(hint);
}

int TAdvSmoothSpinner::rowHeight() const
{
    // About five rows share the height inside the margins: 132 pixels give 120 / 5 + 2 = 26. The
    // lower limit also keeps the divisions by this height away from zero.
    return std::clamp((height() - 2 * kMargin) / 5 + 2, 14, 40);
}

QRect TAdvSmoothSpinner::columnRect(int column) const
{
    const int n = std::max(1, columnCount());
    const int inner = width() - 2 * kMargin - (n - 1) * kGap;
    // Both edges come from the running total, so rounding leaves no strip over at the right. At a
    // width of 112, three columns share 88 pixels as 29, 29 and 30, and the last ends exactly at
    // the margin.
    const int left = kMargin + (inner * column) / n + column * kGap;
    const int right = kMargin + (inner * (column + 1)) / n + column * kGap;
    return QRect(left, kMargin, right - left, height() - 2 * kMargin);
}

QRect TAdvSmoothSpinner::selectedRowRect() const
{
    const int h = rowHeight();
    // The band stands out two pixels beyond the columns on either side.
    return QRect(kMargin - 2, (height() - h) / 2, width() - 2 * kMargin + 4, h);
}

int TAdvSmoothSpinner::columnAt(const QPoint& pos) const
{
    // Between two columns the nearer one counts, so the wheel never turns nothing.
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < columnCount(); ++i) {
        const QRect r = columnRect(i);
        const int distance = pos.x() < r.left()    ? r.left() - pos.x()
                             : pos.x() > r.right() ? pos.x() - r.right()
                                                   : 0;
        // The strict comparison gives a tie to the left column. The result is -1 only when there
        // are no columns; the height of the point plays no part.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void TAdvSmoothSpinner::stepByUser(int column, int steps)
{
    Column& c = columns_.at(column);
    const int old = c.index;
    // A cyclic column goes round, any other stops at its ends: at index 57 of 60, five steps on
    // lead to 59.
    const int next = c.settings.Cyclic ? wrap(old + steps, c.count())
                                       : std::clamp(old + steps, 0, c.count() - 1);
    // The target is moved, not set, so quick steps add up during a turn. On a cyclic column it is
    // left unwrapped: from 23 of 24 one step aims at 24, and the drum rolls on one row instead of
    // back over 23.
    c.target += c.settings.Cyclic ? steps : next - old;
    selectByUser(column, next, c.shown);
}

// The index must be in range already, and the caller sets the target beforehand.
void TAdvSmoothSpinner::selectByUser(int column, int index, double fromShown)
{
    Column& c = columns_.at(column);
    c.shown = fromShown;
    // Started before the early return, because a drum dragged a little and let go on its old value
    // still has to settle on the row.
    scrollTimer_.start();
    if (index == c.index)
        return;
    c.index = index;
    update();
    NotifyAccessibleValue(this, column);
    // Emitted last, when index already holds the new value, so a handler that reads the column
    // gets the same answer.
    emit selectedValueChangedByUser(column, c.valueAt(index));
}

// Typing "7", "3", "0" sets 7 hours and 30 minutes: the digits make one number for
// the current column, which moves on to the next once no further digit could fit.
void TAdvSmoothSpinner::typeDigit(int digit)
{
    const Column& c = columns_[current_];
    int value = typed_ < 0 ? digit : typed_ * 10 + digit;
    typedDigits_ = typed_ < 0 ? 1 : typedDigits_ + 1;
    // With hours up to 23, a 2 and then a 5 would make 25, so the 5 starts a new number.
    if (value > c.settings.RangeTo) {
        value = digit; // a fresh number in place of one that would not fit
        typedDigits_ = 1;
    }
    const int offset = value - c.settings.RangeFrom;
    const int step = std::max(1, c.settings.Step);
    typed_ = value;
    typedTimer_.start();
    // A number that is not a value of the column is remembered but not chosen: in a column from 1,
    // a typed 0 leaves the choice alone and may still be the start of 07.
    if (offset >= 0 && offset % step == 0 && offset / step < c.count())
        stepByUser(current_, offset / step - c.index);
    // Either test ends the number. In a range up to 23, a 7 is full at once since 70 is too much,
    // and a 1 waits for a second digit. The digit count is needed for 00, which times ten never
    // gets past the limit.
    const bool full = value * 10 > c.settings.RangeTo ||
                      typedDigits_ >= QString::number(c.settings.RangeTo).size();
    if (full && current_ + 1 < columnCount()) {
        setCurrentColumn(current_ + 1);
        // Cleared so that the next digit begins a number of its own in the new column.
        typed_ = -1;
    }
}

void TAdvSmoothSpinner::scrollTick()
{
    bool moving = false;
    for (int i = 0; i < columnCount(); ++i) {
        // A held drum does not count as moving either, so the timer may stop during a drag; the
        // release starts it again.
        if (dragging_ && i == pressColumn_)
            continue; // the pointer holds this drum
        Column& c = columns_[i];
        const double d = c.target - c.shown;
        if (std::abs(d) < 0.01) {
            // At rest the drum goes back to its plain position, however far it turned.
            c.shown = c.target = c.index;
        } else {
            c.shown += std::copysign(std::min(std::abs(d), std::max(0.02, std::abs(d) * kEase)), d);
            moving = true;
        }
    }
    if (!moving)
        scrollTimer_.stop();
    update();
}

bool TAdvSmoothSpinner::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        if (!hint_.isEmpty())
            balloon_->popUp(static_cast<QHelpEvent*>(event)->globalPos() + QPoint(0, 18));
        // Answered even without a hint, so the standard tooltip handling does not run.
        return true;
    }
    return QWidget::event(event);
}

void TAdvSmoothSpinner::wheelEvent(QWheelEvent* event)
{
    const int column = columnAt(event->position().toPoint());
    // Without the focus the wheel is passed on, so scrolling a surrounding page does not change a
    // value by accident.
    if (!hasFocus() || column < 0) {
        event->ignore();
        return;
    }
    if (column != current_) {
        setCurrentColumn(column);
        // A part of a notch collected over one column must not turn another.
        wheelRemainder_ = 0;
    }
    // Away from the user turns the drum back, towards the user brings the next value up;
    // fine-grained wheels add up to whole notches.
    wheelRemainder_ += event->angleDelta().y();
    // Division drops the fraction towards zero in both directions: three deltas of -50 make one
    // notch of -120 and leave -30 for the next event.
    const int notches = wheelRemainder_ / kNotch;
    wheelRemainder_ -= notches * kNotch;
    if (notches != 0)
        stepByUser(column, -notches);
    update();
    event->accept();
}

void TAdvSmoothSpinner::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressColumn_ = columnAt(event->position().toPoint());
    if (pressColumn_ < 0)
        return;
    setCurrentColumn(pressColumn_);
    pressPos_ = event->position().toPoint();
    // The drum may be caught while turning, so the drag starts from the row drawn now.
    pressShown_ = columns_[pressColumn_].shown;
    dragging_ = false;
    update();
}

void TAdvSmoothSpinner::mouseMoveEvent(QMouseEvent* event)
{
    if (pressColumn_ < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    const int dy = event->position().toPoint().y() - pressPos_.y();
    if (!dragging_ && std::abs(dy) < QApplication::startDragDistance())
        return;
    dragging_ = true;
    Column& c = columns_[pressColumn_];
    // The drum follows the pointer: dragging up brings the following values to the row.
    double shown = pressShown_ - double(dy) / rowHeight();
    // Lets the drum give by nearly half a row past either end, yet still rounds to a valid one: of
    // 24 rows, 23.45 rounds to 23 and -0.45 to 0.
    if (!c.settings.Cyclic)
        shown = std::clamp(shown, -0.45, c.count() - 0.55);
    // Only the picture follows the pointer; index waits for the release, so a whole drag emits at
    // most one change.
    c.shown = c.target = shown;
    update();
}

void TAdvSmoothSpinner::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressColumn_ < 0 || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // Cleared first, so that the timer may turn this drum again.
    const int column = std::exchange(pressColumn_, -1);
    Column& c = columns_[column];
    if (std::exchange(dragging_, false)) {
        const int row = static_cast<int>(std::lround(c.shown));
        c.target = row;
        // On a cyclic column the drum may have passed the end: 24.3 of 24 rows settles on row 24,
        // which is index 0.
        selectByUser(column, wrap(row, c.count()), c.shown);
        return;
    }
    // A click on a row above or below the highlighted one turns the drum to it.
    const QRect sel = selectedRowRect();
    const double rows = (event->position().y() - sel.center().y()) / rowHeight();
    const int steps = static_cast<int>(std::lround(rows));
    if (steps == 0)
        return;
    // Without this check stepByUser would clamp, and a click on an empty row would choose the last
    // or first value.
    if (!c.settings.Cyclic && (c.index + steps < 0 || c.index + steps >= c.count()))
        return; // an empty row past the end of the range
    stepByUser(column, steps);
}

void TAdvSmoothSpinner::keyPressEvent(QKeyEvent* event)
{
    if (columnCount() == 0)
        return QWidget::keyPressEvent(event);
    const Column& c = columns_[current_];
    switch (event->key()) {
    // Up raises the value, as in every spin box: the drum turns back to bring it.
    case Qt::Key_Up:
        stepByUser(current_, 1);
        break;
    case Qt::Key_Down:
        stepByUser(current_, -1);
        break;
    case Qt::Key_PageUp:
        stepByUser(current_, 5);
        break;
    case Qt::Key_PageDown:
        stepByUser(current_, -5);
        break;
    case Qt::Key_Home:
        // Written as a distance so that Home and End land exactly on the first and last index, on
        // cyclic columns too.
        stepByUser(current_, -c.index);
        break;
    case Qt::Key_End:
        stepByUser(current_, c.count() - 1 - c.index);
        break;
    case Qt::Key_Left:
        setCurrentColumn(std::max(0, current_ - 1));
        // The digits typed so far belong to the column being left.
        typed_ = -1;
        break;
    case Qt::Key_Right:
        setCurrentColumn(std::min(columnCount() - 1, current_ + 1));
        typed_ = -1;
        break;
    default:
        // Digits of other scripts pass isDigit as well, and digitValue turns them into 0 to 9.
        if (event->text().size() == 1 && event->text()[0].isDigit())
            return typeDigit(event->text()[0].digitValue());
        return QWidget::keyPressEvent(event);
    }
}

void TAdvSmoothSpinner::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The column the keys turn is what has the focus, not the spinner around it.
    NotifyAccessibleFocusLater(this, current_);
}

void TAdvSmoothSpinner::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit pointerEntered();
}

void TAdvSmoothSpinner::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    balloon_->hide();
    emit pointerLeft();
}

void TAdvSmoothSpinner::paintColumn(QPainter& p, int column) const
{
    const QRect r = columnRect(column);
    const QRectF rf = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(rf.topLeft(), rf.bottomLeft());
    fill.setColorAt(0, QColor(176, 206, 244));
    fill.setColorAt(0.5, QColor(232, 242, 255));
    fill.setColorAt(1, QColor(176, 206, 244));
    p.setPen(QPen(QColor(96, 128, 176), 1));
    p.setBrush(fill);
    p.drawRoundedRect(rf, 3, 3);

    // The clip lies one pixel inside the column, so passing numbers do not cover its border.
    paintNumbers(p, column, r.adjusted(1, 1, -1, -1));
}

// Used twice in a paint: for the whole column, and again for the part inside the chosen row. The
// clip alone differs, so both passes place the numbers alike.
void TAdvSmoothSpinner::paintNumbers(QPainter& p, int column, const QRect& clip) const
{
    const Column& c = columns_[column];
    const QRect r = columnRect(column);
    p.save();
    p.setClipRect(clip);
    p.setPen(kNumber);
    p.setFont(Look::captionFont(17, true));
    const int h = rowHeight();
    const double centre = selectedRowRect().center().y() + 0.5;
    // Two rows more than half the visible ones are taken on each side, so half-seen numbers at the
    // edges are drawn. At 120 pixels and rows of 26 that is 4 / 2 + 2 = 4.
    const int first = static_cast<int>(std::floor(c.shown)) - (r.height() / h / 2 + 2);
    const int last = static_cast<int>(std::ceil(c.shown)) + (r.height() / h / 2 + 2);
    for (int row = first; row <= last; ++row) {
        if (!c.settings.Cyclic && (row < 0 || row >= c.count()))
            continue;
        // The row equal to shown lies at the centre. With shown at 3.25 and rows of 26, row 3 is
        // drawn 6.5 pixels above it.
        const double y = centre + (row - c.shown) * h;
        const QRectF cell(r.left(), y - h / 2.0, r.width(), h);
        p.drawText(cell, Qt::AlignCenter,
                   formatValue(c.settings.ValueFormat, c.valueAt(wrap(row, c.count()))));
    }
    p.restore();
}

void TAdvSmoothSpinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    QLinearGradient back(frame.topLeft(), frame.bottomLeft());
    back.setColorAt(0, Qt::black);
    back.setColorAt(0.5, QColor(152, 182, 220));
    back.setColorAt(1, Qt::black);
    const QPainterPath outline = Look::roundedRect(frame, 4);
    p.fillPath(outline, back);

    for (int i = 0; i < columnCount(); ++i)
        paintColumn(p, i);

    // Values far from the chosen row fade into the dark at both ends.
    p.save();
    p.setClipPath(outline);
    // Each fade covers 36 percent of the height, which leaves the middle 28 percent untouched.
    const double fade = height() * 0.36;
    QLinearGradient top(0, 0, 0, fade);
    top.setColorAt(0, QColor(0, 0, 0, 190));
    top.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, 0, width(), fade), top);
    QLinearGradient bottom(0, height() - fade, 0, height());
    bottom.setColorAt(0, QColor(0, 0, 0, 0));
    bottom.setColorAt(1, QColor(0, 0, 0, 190));
    p.fillRect(QRectF(0, height() - fade, width(), fade), bottom);
    p.restore();

    // Painted after the fades so they do not darken it. Its half-transparent white pales the
    // numbers below, hence the second pass over them.
    const QRectF sel = QRectF(selectedRowRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(192, 192, 192), 1));
    p.setBrush(QColor(255, 255, 255, 128));
    p.drawRoundedRect(sel, 2, 2);
    // The chosen values stay as dark as the others on the white row.
    for (int i = 0; i < columnCount(); ++i)
        paintNumbers(p, i, columnRect(i).adjusted(1, 1, -1, -1) & selectedRowRect());
    if (hasFocus() && columnCount() > 0) {
        // The column the keys turn gets a white rim on its part of the row.
        const QRect col = columnRect(current_);
        p.setPen(QPen(QColor(255, 255, 255, 230), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(col.left() + 1, sel.top() + 2, col.width() - 2, sel.height() - 4),
                          2, 2);
    }

    // The frame comes last, over the edges of the fills.
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
}

} // namespace tindra
