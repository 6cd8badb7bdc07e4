// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Notices: small boxes that confirm what the user just did. Each shows over the
// alarm window's client area (shown or hidden), takes no focus, rolls in, stays
// at least its minimum duration, then goes at the first key, click or pointer
// movement in the program's windows, and at its maximum duration in any case.

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

namespace tindra {

// Milliseconds from some fixed start; notices measure their lifetimes on it.
class MonotonicClock
{
public:
    virtual ~MonotonicClock() = default;
    virtual qint64 ElapsedMs() const = 0;
};

class SteadyClock final : public MonotonicClock
{
public:
    SteadyClock() { timer_.start(); }
    qint64 ElapsedMs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

// The settings each new notice copies when it is added.
struct SmartMessageLook
{
    QFont Font;
    QColor ColorFrom{227, 244, 255};
    QColor ColorTo{240, 245, 251};
    QColor BorderColor{175, 210, 255};
    bool Shadow = true;
    int MinDurationMs = 2000;
    int MaxDurationMs = 4000;
    qreal Opacity = 0.94;
    int Corner = 8;
    int Margin = 8;
    int Width = 200;

    SmartMessageLook();
};

// The frame every notice's text is built in: a centred paragraph with the title
// bold and underlined, then the body as given, markup and all.
QString NoticeText(const QString& title, const QString& body);

inline constexpr int NoticeMarginX = 10;
inline constexpr int NoticeMarginY = 20;

// Where a notice of the given size goes over client (screen coordinates): centred
// when it is the only one, else directly below the last one still showing; a
// notice that would start within the bottom margin starts a new column to the
// right, and a column that would start within the right margin starts again at
// the left margin.
QRect PlaceNotice(const QRect& client, const QSize& size, const std::optional<QRect>& last);

// One notice on the screen.
class TSmartMessage final : public QWidget
{
    Q_OBJECT
public:
    TSmartMessage(const QString& text, const SmartMessageLook& look, qint64 shownAtMs);

    const QString& Text() const { return text_; }
    const SmartMessageLook& Look() const { return look_; }
    const QTextDocument& Document() const { return document_; }
    // The title and the body as plain text, as a screen reader reads them.
    QString Title() const;
    QString Body() const;
    qint64 ShownAtMs() const { return shownAtMs_; }
    QSize FullSize() const { return fullSize_; }
    // The picture of the whole notice, as it looks once rolled in.
    QImage Render() const;
    // How much of the notice shows, 0 to 1, while it rolls in or out.
    void SetReveal(qreal reveal);

signals:
    // A roll in or out has finished.
    void Rolled();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Read out as it shows.
    void showEvent(QShowEvent* event) override;

private:
    void Paint(QPainter& painter) const;

    QString text_;
    SmartMessageLook look_;
    qint64 shownAtMs_;
    mutable QTextDocument document_; // drawing it is not const in Qt
    QSize fullSize_;
};

class TAdvSmartMessageBox final : public QObject
{
    Q_OBJECT
public:
    // anchor: the window whose client area the notices show over.
    TAdvSmartMessageBox(QWidget* anchor, const MonotonicClock& clock, QObject* parent = nullptr);
    ~TAdvSmartMessageBox() override;

    SmartMessageLook& DefaultMessage() { return default_; }
    void SetRollDurationMs(int ms) { rollMs_ = ms; }

    // Adds a notice with the default message's current settings and shows it;
    // returns once it has rolled in, events pumped meanwhile.
    TSmartMessage* Show(const QString& text);
    // Notices still showing (not rolling out), oldest first.
    std::vector<TSmartMessage*> Showing() const;
    // Sends away every notice past its maximum duration.
    void CheckLifetimes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UserActivity();
    void Go(TSmartMessage* message);
    void Roll(TSmartMessage* message, bool in);

    QPointer<QWidget> anchor_;
    const MonotonicClock& clock_;
    SmartMessageLook default_;
    int rollMs_ = 220;
    std::vector<QPointer<TSmartMessage>> showing_;
};

} // namespace tindra
