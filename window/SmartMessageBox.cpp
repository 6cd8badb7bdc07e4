// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmartMessageBox.h"

#include "Accessibility.h"
#include "Requests.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>

namespace tindra {

namespace {

constexpr int ShadowOffset = 3;
constexpr int RollStepMs = 15;

} // namespace

SmartMessageLook::SmartMessageLook()
{
    Font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans")});
    Font.setPixelSize(11);
}

QString NoticeText(const QString& title, const QString& body)
{
    return QString::fromStdString(tindra::NoticeText(title.toStdString(), body.toStdString()));
}

QRect PlaceNotice(const QRect& client, const QSize& size, const std::optional<QRect>& last)
{
    if (!last) {
        QRect r(QPoint(0, 0), size);
        r.moveCenter(client.center());
        return r;
    }
    int x = last->x();
    int y = last->y() + last->height();
    const int bottomLimit = client.y() + client.height() - NoticeMarginY;
    const int rightLimit = client.x() + client.width() - NoticeMarginX;
    // Only where a notice starts counts: it may reach past the area, as the
    // centred first one often does over the narrow window.
    if (y > bottomLimit) {
        y = client.y() + NoticeMarginY;
        x = last->x() + last->width();
        if (x > rightLimit)
            x = client.x() + NoticeMarginX;
    }
    return QRect(QPoint(x, y), size);
}

TSmartMessage::TSmartMessage(const QString& text, const SmartMessageLook& look, qint64 shownAtMs)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      text_(text), look_(look), shownAtMs_(shownAtMs)
{
    // Told before it is named, so that its first reader already meets a notification.
    SetAccessibleWindowRole(this, QAccessible::Notification);
    setWindowTitle(tr("Notice"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setWindowOpacity(look_.Opacity);

    document_.setDefaultFont(look_.Font);
    document_.setDocumentMargin(0);
    document_.setHtml(text_); // the body's markup counts as markup
    const int inner = look_.Width - 2 * look_.Margin - (look_.Shadow ? ShadowOffset : 0);
    document_.setTextWidth(inner);
    SetAccessibleNotification(this, Title(), Body());
    const int height = static_cast<int>(std::ceil(document_.size().height())) + 2 * look_.Margin +
                       (look_.Shadow ? ShadowOffset : 0);
    fullSize_ = QSize(look_.Width, height);
    resize(fullSize_);
    // Only the height rolls: a window of fixed width, as every notice is, is
    // one a tiling compositor floats where it is put, rather than tiles.
    setFixedWidth(look_.Width);
    setMinimumHeight(1);
}

namespace {
// The notice's words line by line: the frame's line breaks come out as new lines.
QStringList NoticeLines(const QTextDocument& document)
{
    QStringList lines;
    for (const QString& line : document.toPlainText().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}
} // namespace

QString TSmartMessage::Title() const
{
    return NoticeLines(document_).value(0);
}

QString TSmartMessage::Body() const
{
    return NoticeLines(document_).mid(1).join(QLatin1Char('\n'));
}

void TSmartMessage::SetReveal(qreal reveal)
{
    const int h = std::max(
        1, static_cast<int>(std::lround(fullSize_.height() * std::clamp(reveal, 0.0, 1.0))));
    resize(fullSize_.width(), h);
    // Rounded corners without relying on a compositor for transparency: the
    // box and its shadow, each a region of its own so their overlap stays in.
    const int shadow = look_.Shadow ? ShadowOffset : 0;
    const QRectF box(0, 0, fullSize_.width() - shadow, fullSize_.height() - shadow);
    auto rounded = [this](const QRectF& r) {
        QPainterPath path;
        path.addRoundedRect(r, look_.Corner, look_.Corner);
        return QRegion(path.toFillPolygon().toPolygon());
    };
    QRegion shape = rounded(box);
    if (shadow > 0)
        shape += rounded(box.translated(shadow, shadow));
    setMask(shape.intersected(QRect(0, 0, width(), h)));
    update();
}

void TSmartMessage::Paint(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const int shadow = look_.Shadow ? ShadowOffset : 0;
    const QRectF box(0.5, 0.5, fullSize_.width() - shadow - 1, fullSize_.height() - shadow - 1);
    if (look_.Shadow) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(150, 160, 175));
        painter.drawRoundedRect(box.translated(shadow, shadow), look_.Corner, look_.Corner);
    }
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, look_.ColorFrom);
    fill.setColorAt(1, look_.ColorTo);
    painter.setBrush(fill);
    painter.setPen(QPen(look_.BorderColor, 1));
    painter.drawRoundedRect(box, look_.Corner, look_.Corner);

    painter.save();
    painter.translate(look_.Margin, look_.Margin);
    document_.drawContents(&painter);
    painter.restore();
}

QImage TSmartMessage::Render() const
{
    QImage image(fullSize_, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Paint(painter);
    return image;
}

void TSmartMessage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    NotifyAccessibleShown(this);
}

void TSmartMessage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Rolling in reveals the notice from its top edge down.
    Paint(painter);
}

TAdvSmartMessageBox::TAdvSmartMessageBox(QWidget* anchor, const MonotonicClock& clock,
                                         QObject* parent)
    : QObject(parent), anchor_(anchor), clock_(clock)
{
    qApp->installEventFilter(this);
}

TAdvSmartMessageBox::~TAdvSmartMessageBox()
{
    for (const QPointer<TSmartMessage>& m : showing_)
        delete m.data();
}

std::vector<TSmartMessage*> TAdvSmartMessageBox::Showing() const
{
    std::vector<TSmartMessage*> result;
    for (const QPointer<TSmartMessage>& m : showing_)
        if (m)
            result.push_back(m.data());
    return result;
}

TSmartMessage* TAdvSmartMessageBox::Show(const QString& text)
{
    auto* message = new TSmartMessage(text, default_, clock_.ElapsedMs());
    const std::vector<TSmartMessage*> earlier = Showing();
    std::optional<QRect> last;
    if (!earlier.empty())
        last = QRect(earlier.back()->pos(), earlier.back()->FullSize());
    // The client area of a hidden window is where it will show again.
    const QRect client = anchor_ ? anchor_->geometry() : QRect();
    const QRect place = PlaceNotice(client, message->FullSize(), last);
    message->move(place.topLeft());
    showing_.emplace_back(message);

    // The maximum duration ends it even when nothing happens meanwhile.
    QTimer::singleShot(default_.MaxDurationMs, Qt::PreciseTimer, this,
                       [this] { CheckLifetimes(); });
    Roll(message, true);
    return message;
}

void TAdvSmartMessageBox::Roll(TSmartMessage* message, bool in)
{
    if (rollMs_ <= 0) {
        if (in) {
            message->SetReveal(1.0);
            message->show();
        } else {
            message->close();
        }
        return;
    }
    if (in) {
        message->SetReveal(0.0);
        message->show();
    }
    // The animation belongs to the notice, so it ends with it whatever happens.
    auto* step = new QTimer(message);
    step->setTimerType(Qt::PreciseTimer);
    auto* elapsed = new QElapsedTimer;
    elapsed->start();
    QObject::connect(step, &QTimer::destroyed, [elapsed] { delete elapsed; });
    QObject::connect(step, &QTimer::timeout, message, [=, ms = rollMs_] {
        const qreal t = std::min<qreal>(1.0, qreal(elapsed->elapsed()) / ms);
        message->SetReveal(in ? t : 1.0 - t);
        if (t < 1.0)
            return;
        step->stop();
        if (!in)
            message->close();
        emit message->Rolled();
    });
    step->start(RollStepMs);
    if (!in)
        return;
    // Rolling in is waited for: the caller carries on once the notice is all there.
    QPointer<TSmartMessage> guard(message);
    QEventLoop loop;
    QObject::connect(message, &TSmartMessage::Rolled, &loop, &QEventLoop::quit);
    QObject::connect(message, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (guard) {
        // Painted before returning: a caller may block the thread next.
        guard->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TAdvSmartMessageBox::Go(TSmartMessage* message)
{
    showing_.erase(std::remove(showing_.begin(), showing_.end(), message), showing_.end());
    Roll(message, false);
}

void TAdvSmartMessageBox::CheckLifetimes()
{
    const qint64 now = clock_.ElapsedMs();
    for (TSmartMessage* m : Showing())
        if (now - m->ShownAtMs() >= m->Look().MaxDurationMs)
            Go(m);
}

void TAdvSmartMessageBox::UserActivity()
{
    const qint64 now = clock_.ElapsedMs();
    for (TSmartMessage* m : Showing())
        if (now - m->ShownAtMs() >= m->Look().MinDurationMs)
            Go(m);
}

bool TAdvSmartMessageBox::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        // Only the program's own windows deliver these, so this is the user
        // busy with the program.
        if (!showing_.empty() && (watched->isWidgetType() || watched->isWindowType()))
            UserActivity();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tindra
