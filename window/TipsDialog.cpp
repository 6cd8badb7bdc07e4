// SPDX-License-Identifier: GPL-3.0-or-later
#include "TipsDialog.h"

#include "AlarmClockIcon.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tindra {

namespace {

// The painted caption reaches down to 37 (a 32-pixel picture set 5 from the top); the layout
// starts the text at 42 + 8 = 50, so the two never overlap.
constexpr int CaptionHeight = 42;
constexpr int TextMargin = 22;
const QColor FillFrom(218, 229, 243);
const QColor FillTo(208, 222, 240);
const QColor SkyBlue(135, 206, 235);

// The macro only marks each literal for the translation tools and leaves it in English;
// ShowFirstStartTips looks it up when shown, under the same "FirstStartTips" context, which must
// match in both places.
const char* const FirstStartTips[] = {
    QT_TRANSLATE_NOOP("FirstStartTips", "Tindra lives on the System Tray (next to the time)."),
    QT_TRANSLATE_NOOP("FirstStartTips", "Right Click on the Tindra icon to set an alarm."),
    QT_TRANSLATE_NOOP("FirstStartTips", "For Help, press F1 anytime Tindra is open."),
    QT_TRANSLATE_NOOP("FirstStartTips",
                      "To Expand Tindra, click on the Arrow Button on the Right."),
};

QFont Tahoma(int pixels, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Liberation Sans")});
    // Pixels rather than points, so the text keeps its proportion to the fixed margins and
    // caption.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

TAdvSmoothMessageDialog::TAdvSmoothMessageDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setWindowTitle(QStringLiteral("Tindra"));
    setModal(true);
    setFixedWidth(340);

    text_ = new QLabel(this);
    text_->setFont(Tahoma(11));
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setAttribute(Qt::WA_TranslucentBackground);

    button_ = new QPushButton(tr("OK"), this);
    button_->setFont(Tahoma(11));
    button_->setFixedSize(80, 24);
    button_->setDefault(true);
    button_->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgb(218,229,243); border: 1px solid rgb(135,206,235);"
        " border-radius: 4px; color: black; }"
        "QPushButton:pressed { background: rgb(208,222,240); }"
        "QPushButton:focus { border: 1px solid rgb(60,140,210); }"));
    // The result given here is what exec() returns; closing from the title bar rejects the dialog
    // instead, which gives 0.
    connect(button_, &QPushButton::clicked, this, [this] { done(OkResult); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(TextMargin, CaptionHeight + 8, TextMargin, 14);
    layout->setSpacing(16);
    layout->addWidget(text_);
    layout->addWidget(button_, 0, Qt::AlignHCenter);
}

void TAdvSmoothMessageDialog::SetText(const QString& text)
{
    text_->setText(text);
    // Needs the new text in place: the width stays 340, leaving 296 for wrapped lines, and the
    // height follows from them. Centring comes after, since it uses the resulting size.
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = geometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

QString TAdvSmoothMessageDialog::Text() const
{
    return text_->text();
}

void TAdvSmoothMessageDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2-wide pen straddles the outline, so the box is drawn in by 1: at width 340 it runs from
    // 1 to 339 and its stroke just fits from 0 to 340.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, FillFrom);
    fill.setColorAt(1, FillTo);
    p.setBrush(fill);
    p.setPen(QPen(SkyBlue, 2));
    p.drawRoundedRect(box, 5, 5);

    p.drawImage(QPoint(5, 5), AlarmClockImage(32));
    p.setFont(Tahoma(13, true));
    p.setPen(QColor(30, 60, 110));
    p.drawText(QRect(44, 5, width() - 50, 32), Qt::AlignVCenter | Qt::AlignLeft, windowTitle());
}

void TAdvSmoothMessageDialog::keyPressEvent(QKeyEvent* event)
{
    // No button carries the cancel result, so Escape closes nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Enter still reaches QDialog here, which clicks the default button.
    QDialog::keyPressEvent(event);
}

int SmoothMessageDialogRunner::Execute(const QString& text)
{
    // A fresh dialog for each text; exec() blocks in its own event loop until it closes.
    TAdvSmoothMessageDialog dialog;
    dialog.SetText(text);
    return dialog.exec();
}

void ShowFirstStartTips(MessageDialog& dialog, const std::function<bool()>& ending)
{
    // ending() is asked only after a tip was closed by its button, so the first tip shows
    // regardless. Closing the second from the title bar returns 0 and skips the last two.
    for (const char* tip : FirstStartTips)
        if (dialog.Execute(QCoreApplication::translate("FirstStartTips", tip)) !=
                TAdvSmoothMessageDialog::OkResult ||
            ending())
            return;
}

} // namespace tindra
