// SPDX-License-Identifier: GPL-3.0-or-later
#include "AdvDateTimePicker.h"

#include "Accessibility.h"
#include "Look.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <algorithm>

namespace tindra {

namespace {

constexpr int kButton = 15; // least width of the drop-down button

// The locale's short date, with a two-digit year and a numeric month where the long
// form would not fit into the field.
QString fittingFormat(const QFontMetrics& metrics, int room)
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Only a short date too wide for the field is cut down below.
    const QDate widest(2000, 12, 28);
    auto fits = [&] {
        return metrics.horizontalAdvance(QLocale().toString(widest, format)) <= room;
    };
    if (!fits()) {
        format.replace(QStringLiteral("MMMM"), QStringLiteral("MM"))
            .replace(QStringLiteral("MMM"), QStringLiteral("MM"));
        // A month in digits wants a separator that reads as one.
        format.replace(QLatin1Char(' '), QLatin1Char('.'));
    }
    if (!fits())
        format.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    return format;
}

// The date field draws its drop-down button in the light blues of the other controls.
class DateField : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;

protected:
    // F4 and Alt+Down drop the calendar down, as in the system's own date pickers. The
    // date edit opens it only for a press on its arrow, so that is what they make.
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool drop = event->key() == Qt::Key_F4 ||
                          (event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier);
        if (!drop || !calendarPopup())
            return QDateEdit::keyPressEvent(event);
        const QPointF arrow(width() - 4, height() / 2.0);
        QHoverEvent hover(QEvent::HoverMove, arrow, mapToGlobal(arrow), arrow);
        QCoreApplication::sendEvent(this, &hover);
        QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QDateEdit::mousePressEvent(&press);
    }

    // Tab leaves the field at once, as it leaves every other control: the date edit's
    // own Tab went through the day, the month and the year first, three stops for one
    // field. Left and Right still move between them, Up and Down change them.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

    void resizeEvent(QResizeEvent* event) override
    {
        QDateEdit::resizeEvent(event);
        setDisplayFormat(fittingFormat(fontMetrics(), lineEdit()->width() - 4));
    }

    // The field and its button are ours entirely; the text is the line edit's own.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                           QPalette::Base));
        p.setRenderHint(QPainter::Antialiasing);
        // The button covers all the style leaves beside the text, however wide that is.
        const int left = std::min(lineEdit()->geometry().right() + 1, width() - kButton);
        const QRectF button(left, 0, width() - left, height());
        const QRectF face = button.adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(isEnabled() ? Look::edgeBlue : QColor(170, 185, 205), 1));
        p.setBrush(
            Look::vertical(face, Look::paleBlue, isEnabled() ? Look::knobBlue : Look::paleBlue));
        p.drawRoundedRect(face, 2, 2);
        const QPointF c = face.center() + QPointF(0, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? palette().color(QPalette::WindowText) : Look::grayText);
        p.drawPolygon(QPolygonF{c + QPointF(-3.5, -2), c + QPointF(3.5, -2), c + QPointF(0, 2)});
    }
};

} // namespace

TAdvDateTimePicker::TAdvDateTimePicker(QWidget* parent)
    : QWidget(parent), editor_(new DateField(QDate::currentDate(), this))
{
    InstallPlatformAccessibility();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    setFocusProxy(editor_);
    setFocusPolicy(Qt::StrongFocus);

    editor_->setFrame(false);
    editor_->setCalendarPopup(true);
    editor_->setFont(Look::captionFont());
    editor_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Base, Qt::white);
    editor_->setPalette(pal);

    calendar()->setFont(Look::captionFont());
    calendar()->setGridVisible(false);
    calendar()->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // As the weekday list beside it has its days: Sunday first.
    calendar()->setFirstDayOfWeek(Qt::Sunday);
    calendar()->installEventFilter(this);
    // The field is one control to a screen reader, whichever inner part has the focus.
    editor_->installEventFilter(this);
    editor_->findChild<QLineEdit*>()->installEventFilter(this);
    connect(calendar(), &QCalendarWidget::currentPageChanged, this, &TAdvDateTimePicker::markDays);

    connect(editor_, &QDateEdit::dateChanged, this, [this](QDate date) {
        NotifyAccessibleValue(this);
        if (!assigning_)
            emit dateChangedByUser(date);
    });
}

QDate TAdvDateTimePicker::date() const
{
    return editor_->date();
}

void TAdvDateTimePicker::setDate(const QDate& date)
{
    assigning_ = true;
    editor_->setDate(date);
    assigning_ = false;
}

void TAdvDateTimePicker::setColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    QPalette pal = calendar()->palette();
    pal.setColor(QPalette::Highlight,
                 color.isValid() ? color : palette().color(QPalette::Highlight));
    calendar()->setPalette(pal);
}

QCalendarWidget* TAdvDateTimePicker::calendar() const
{
    return editor_->calendarWidget();
}

QString TAdvDateTimePicker::dateText(const QDate& date) const
{
    return editor_->locale().toString(date, editor_->displayFormat());
}

QString TAdvDateTimePicker::spokenDate() const
{
    return editor_->locale().toString(date(), QLocale::LongFormat);
}

void TAdvDateTimePicker::setToday(std::function<QDate()> today)
{
    today_ = std::move(today);
}

void TAdvDateTimePicker::markDays()
{
    QCalendarWidget* c = calendar();
    const QDate today = today_();
    c->setDateTextFormat(QDate(), QTextCharFormat()); // forget the last page's marks
    // The page shows some days of the months beside it as well.
    const QDate first = QDate(c->yearShown(), c->monthShown(), 1).addDays(-7);
    const QDate last = first.addDays(7 + 31 + 14);
    QTextCharFormat past;
    past.setForeground(Look::grayText);
    for (QDate d = first; d <= last && d < today; d = d.addDays(1))
        c->setDateTextFormat(d, past);
    QTextCharFormat now;
    now.setFontWeight(QFont::Bold);
    now.setBackground(Look::lightBlue);
    c->setDateTextFormat(today, now);
}

bool TAdvDateTimePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == calendar() && event->type() == QEvent::Show)
        markDays();
    if (watched != calendar() && event->type() == QEvent::FocusIn)
        NotifyAccessibleFocusLater(this, -1);
    return QWidget::eventFilter(watched, event);
}

} // namespace tindra
