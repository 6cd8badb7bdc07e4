// SPDX-License-Identifier: GPL-3.0-or-later
// A label for glass: a one-line caption, optionally beside one image of an image
// list. On a translucent window where a compositor runs it draws the glass way: the
// caption with a glow over the window's own tinted glass, and the image with its
// background colour keyed out. The way is chosen once, when the label is made.
#pragma once

#include "GlassEnvironment.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace tindra {

class TImageList;

// Where the image stands relative to the caption.
enum TImagePos
{
    ipLeft = 0,
    ipRight = 1,
    ipTop = 2,
    ipBottom = 3
};

// Where a paint puts the image's top-left corner and the caption.
struct LabelLayout
{
    QPoint imagePoint;
    QRect textRect;
    bool operator==(const LabelLayout&) const = default;
};

// The layout of a label whose client rectangle is `client`, with a caption of the
// measured size `text` and `captionLength` UTF-16 units (0: no caption), and an
// image of size `image` when `imageValid`. On glass the caption beside the image is
// taken as wider by half its length.
LabelLayout labelLayout(const QRect& client, QSize text, int captionLength, bool imageValid,
                        QSize image, TImagePos imagePos, int spacing, bool glass);

class TAeroLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(int glowSize READ glowSize WRITE setGlowSize)
    Q_PROPERTY(int imageIndex READ imageIndex WRITE setImageIndex)
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(QString version READ version WRITE setVersion)

public:
    explicit TAeroLabel(
        QWidget* parent = nullptr,
        std::shared_ptr<const GlassEnvironment> environment = GlassEnvironment::system());

    QString caption() const { return FCaption; }
    void setCaption(const QString& caption);

    // 0 through 15; other values are ignored.
    int glowSize() const { return FGlowSize; }
    void setGlowSize(int size);

    int imageIndex() const { return FImageIndex; }
    void setImageIndex(int index);

    // Not owned; the label forgets a list that is destroyed.
    TImageList* images() const { return FImages; }
    void setImages(TImageList* images);

    TImagePos imagePos() const { return FImagePos; }
    void setImagePos(TImagePos pos);

    int spacing() const { return FSpacing; }
    void setSpacing(int spacing);

    // "1.0.0.0", from GetVersionNr; writes are ignored.
    QString version() const;
    void setVersion(const QString&) {}
    virtual quint32 GetVersionNr() const;

    // Whether this label draws the glass way; fixed when it was made.
    bool drawsOnGlass() const { return FIsAeroVista; }

    // The layout the next paint uses.
    LabelLayout currentLayout() const;

signals:
    void clicked();
    void doubleClicked();
    void mouseEntered();
    void mouseLeft();
    // Any button, in the label's coordinates; a double click's second press is a
    // press as well. Moves come with or without a button held.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint at);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool imageValid() const;
    QColor textColour() const;

    bool FIsAeroVista = false;
    QPointer<TImageList> FImages;
    int FImageIndex = -1;
    TImagePos FImagePos = ipLeft;
    int FSpacing = 4;
    int FGlowSize = 12;
    QString FCaption;
    bool FClickArmed = false;
};

} // namespace tindra
