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
constexpr int kMargin = 6;  // between the border and the columns
constexpr int kGap = 6;     // between two columns
constexpr int kNotch = 120; // wheel delta of one notch
constexpr double kEase = 0.3;
const QColor kNumber(16, 36, 78);

int wrap(int index, int count)
{
    const int r = index % count;
    return r < 0 ? r + count : r;
}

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
    const int step = std::max(1, settings.Step);
    return std::max(0, settings.RangeTo - settings.RangeFrom) / step + 1;
}

int TAdvSmoothSpinner::Column::valueAt(int i) const
{
    return settings.RangeFrom + i * std::max(1, settings.Step);
}

TAdvSmoothSpinner::TAdvSmoothSpinner(QWidget* parent)
    : QWidget(parent), m_balloon(new THintBalloon(this))
{
    InstallPlatformAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    m_scrollTimer.setInterval(15);
    connect(&m_scrollTimer, &QTimer::timeout, this, &TAdvSmoothSpinner::scrollTick);
    m_typedTimer.setSingleShot(true);
    m_typedTimer.setInterval(1500);
    connect(&m_typedTimer, &QTimer::timeout, this, [this] { m_typed = -1; });
}

TAdvSmoothSpinner::~TAdvSmoothSpinner() = default;

int TAdvSmoothSpinner::addColumn(const TAdvSmoothSpinnerColumn& column)
{
    m_columns.push_back(Column{column});
    update();
    return columnCount() - 1;
}

int TAdvSmoothSpinner::selectedValue(int column) const
{
    const Column& c = m_columns.at(column);
    return c.valueAt(c.index);
}

void TAdvSmoothSpinner::setSelectedValue(int column, int value)
{
    Column& c = m_columns.at(column);
    const int offset = value - c.settings.RangeFrom;
    const int step = std::max(1, c.settings.Step);
    if (offset < 0 || offset % step != 0 || offset / step >= c.count())
        return;
    c.index = offset / step;
    c.shown = c.target = c.index;
    update();
    NotifyAccessibleValue(this, column);
}

QString TAdvSmoothSpinner::valueText(int column) const
{
    const Column& c = m_columns.at(column);
    return formatValue(c.settings.ValueFormat, c.valueAt(c.index));
}

void TAdvSmoothSpinner::selectValueByUser(int column, int value)
{
    const Column& c = m_columns.at(column);
    const int offset = value - c.settings.RangeFrom;
    const int step = std::max(1, c.settings.Step);
    if (offset < 0 || offset % step != 0 || offset / step >= c.count())
        return;
    stepByUser(column, offset / step - c.index);
}

void TAdvSmoothSpinner::setCurrentColumn(int column)
{
    if (column < 0 || column >= columnCount() || column == m_current)
        return;
    m_current = column;
    update();
    NotifyAccessibleFocus(this, column);
}

void TAdvSmoothSpinner::setHint(const QString& hint)
{
    m_hint = hint;
    m_balloon->setHint(hint);
}

int TAdvSmoothSpinner::rowHeight() const
{
    return std::clamp((height() - 2 * kMargin) / 5 + 2, 14, 40);
}

QRect TAdvSmoothSpinner::columnRect(int column) const
{
    const int n = std::max(1, columnCount());
    const int inner = width() - 2 * kMargin - (n - 1) * kGap;
    const int left = kMargin + (inner * column) / n + column * kGap;
    const int right = kMargin + (inner * (column + 1)) / n + column * kGap;
    return QRect(left, kMargin, right - left, height() - 2 * kMargin);
}

QRect TAdvSmoothSpinner::selectedRowRect() const
{
    const int h = rowHeight();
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
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void TAdvSmoothSpinner::stepByUser(int column, int steps)
{
    Column& c = m_columns.at(column);
    const int old = c.index;
    const int next = c.settings.Cyclic ? wrap(old + steps, c.count())
                                       : std::clamp(old + steps, 0, c.count() - 1);
    c.target += c.settings.Cyclic ? steps : next - old;
    selectByUser(column, next, c.shown);
}

void TAdvSmoothSpinner::selectByUser(int column, int index, double fromShown)
{
    Column& c = m_columns.at(column);
    c.shown = fromShown;
    m_scrollTimer.start();
    if (index == c.index)
        return;
    c.index = index;
    update();
    NotifyAccessibleValue(this, column);
    emit selectedValueChangedByUser(column, c.valueAt(index));
}

// Typing "7", "3", "0" sets 7 hours and 30 minutes: the digits make one number for
// the current column, which moves on to the next once no further digit could fit.
void TAdvSmoothSpinner::typeDigit(int digit)
{
    const Column& c = m_columns[m_current];
    int value = m_typed < 0 ? digit : m_typed * 10 + digit;
    m_typedDigits = m_typed < 0 ? 1 : m_typedDigits + 1;
    if (value > c.settings.RangeTo) {
        value = digit; // a fresh number in place of one that would not fit
        m_typedDigits = 1;
    }
    const int offset = value - c.settings.RangeFrom;
    const int step = std::max(1, c.settings.Step);
    m_typed = value;
    m_typedTimer.start();
    if (offset >= 0 && offset % step == 0 && offset / step < c.count())
        stepByUser(m_current, offset / step - c.index);
    const bool full = value * 10 > c.settings.RangeTo ||
                      m_typedDigits >= QString::number(c.settings.RangeTo).size();
    if (full && m_current + 1 < columnCount()) {
        m_current += 1;
        m_typed = -1;
        update();
    }
}

void TAdvSmoothSpinner::scrollTick()
{
    bool moving = false;
    for (int i = 0; i < columnCount(); ++i) {
        if (m_dragging && i == m_pressColumn)
            continue; // the pointer holds this drum
        Column& c = m_columns[i];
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
        m_scrollTimer.stop();
    update();
}

bool TAdvSmoothSpinner::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        if (!m_hint.isEmpty())
            m_balloon->popUp(static_cast<QHelpEvent*>(event)->globalPos() + QPoint(0, 18));
        return true;
    }
    return QWidget::event(event);
}

void TAdvSmoothSpinner::wheelEvent(QWheelEvent* event)
{
    const int column = columnAt(event->position().toPoint());
    if (!hasFocus() || column < 0) {
        event->ignore();
        return;
    }
    if (column != m_current) {
        setCurrentColumn(column);
        m_wheelRemainder = 0;
    }
    // Away from the user turns the drum back, towards the user brings the next value up;
    // fine-grained wheels add up to whole notches.
    m_wheelRemainder += event->angleDelta().y();
    const int notches = m_wheelRemainder / kNotch;
    m_wheelRemainder -= notches * kNotch;
    if (notches != 0)
        stepByUser(column, -notches);
    update();
    event->accept();
}

void TAdvSmoothSpinner::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressColumn = columnAt(event->position().toPoint());
    if (m_pressColumn < 0)
        return;
    setCurrentColumn(m_pressColumn);
    m_pressPos = event->position().toPoint();
    m_pressShown = m_columns[m_pressColumn].shown;
    m_dragging = false;
    update();
}

void TAdvSmoothSpinner::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressColumn < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    const int dy = event->position().toPoint().y() - m_pressPos.y();
    if (!m_dragging && std::abs(dy) < QApplication::startDragDistance())
        return;
    m_dragging = true;
    Column& c = m_columns[m_pressColumn];
    // The drum follows the pointer: dragging up brings the following values to the row.
    double shown = m_pressShown - double(dy) / rowHeight();
    if (!c.settings.Cyclic)
        shown = std::clamp(shown, -0.45, c.count() - 0.55);
    c.shown = c.target = shown;
    update();
}

void TAdvSmoothSpinner::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressColumn < 0 || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const int column = std::exchange(m_pressColumn, -1);
    Column& c = m_columns[column];
    if (std::exchange(m_dragging, false)) {
        const int row = static_cast<int>(std::lround(c.shown));
        c.target = row;
        selectByUser(column, wrap(row, c.count()), c.shown);
        return;
    }
    // A click on a row above or below the highlighted one turns the drum to it.
    const QRect sel = selectedRowRect();
    const double rows = (event->position().y() - sel.center().y()) / rowHeight();
    const int steps = static_cast<int>(std::lround(rows));
    if (steps == 0)
        return;
    if (!c.settings.Cyclic && (c.index + steps < 0 || c.index + steps >= c.count()))
        return; // an empty row past the end of the range
    stepByUser(column, steps);
}

void TAdvSmoothSpinner::keyPressEvent(QKeyEvent* event)
{
    if (columnCount() == 0)
        return QWidget::keyPressEvent(event);
    const Column& c = m_columns[m_current];
    switch (event->key()) {
    case Qt::Key_Up:
        stepByUser(m_current, -1);
        break;
    case Qt::Key_Down:
        stepByUser(m_current, 1);
        break;
    case Qt::Key_PageUp:
        stepByUser(m_current, -5);
        break;
    case Qt::Key_PageDown:
        stepByUser(m_current, 5);
        break;
    case Qt::Key_Home:
        stepByUser(m_current, -c.index);
        break;
    case Qt::Key_End:
        stepByUser(m_current, c.count() - 1 - c.index);
        break;
    case Qt::Key_Left:
        setCurrentColumn(std::max(0, m_current - 1));
        m_typed = -1;
        break;
    case Qt::Key_Right:
        setCurrentColumn(std::min(columnCount() - 1, m_current + 1));
        m_typed = -1;
        break;
    default:
        if (event->text().size() == 1 && event->text()[0].isDigit())
            return typeDigit(event->text()[0].digitValue());
        return QWidget::keyPressEvent(event);
    }
}

void TAdvSmoothSpinner::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit pointerEntered();
}

void TAdvSmoothSpinner::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_balloon->hide();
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

    paintNumbers(p, column, r.adjusted(1, 1, -1, -1));
}

void TAdvSmoothSpinner::paintNumbers(QPainter& p, int column, const QRect& clip) const
{
    const Column& c = m_columns[column];
    const QRect r = columnRect(column);
    p.save();
    p.setClipRect(clip);
    p.setPen(kNumber);
    p.setFont(Look::captionFont(17, true));
    const int h = rowHeight();
    const double centre = selectedRowRect().center().y() + 0.5;
    const int first = static_cast<int>(std::floor(c.shown)) - (r.height() / h / 2 + 2);
    const int last = static_cast<int>(std::ceil(c.shown)) + (r.height() / h / 2 + 2);
    for (int row = first; row <= last; ++row) {
        if (!c.settings.Cyclic && (row < 0 || row >= c.count()))
            continue;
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

    const QRectF sel = QRectF(selectedRowRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(192, 192, 192), 1));
    p.setBrush(QColor(255, 255, 255, 128));
    p.drawRoundedRect(sel, 2, 2);
    // The chosen values stay as dark as the others on the white row.
    for (int i = 0; i < columnCount(); ++i)
        paintNumbers(p, i, columnRect(i).adjusted(1, 1, -1, -1) & selectedRowRect());
    if (hasFocus() && columnCount() > 0) {
        // The column the keys turn gets a white rim on its part of the row.
        const QRect col = columnRect(m_current);
        p.setPen(QPen(QColor(255, 255, 255, 230), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(col.left() + 1, sel.top() + 2, col.width() - 2, sel.height() - 4),
                          2, 2);
    }

    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
}

} // namespace tindra
