// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph of a glass speed button: the bitmap of up to four cells (up, disabled,
// down, exclusive), one image per button state made from it on first need and kept
// in image lists shared by every glyph of the same cell size, and the placing and
// drawing of glyph and caption in the three ways: classic, themed and on glass.
#pragma once

#include "ImageList.h"

#include <QColor>
#include <QFlags>
#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QFontMetrics;
class QPainter;

namespace tindra {

enum TButtonState
{
    bsUp = 0,
    bsDisabled = 1,
    bsDown = 2,
    bsExclusive = 3
};
enum TButtonLayout
{
    blGlyphLeft = 0,
    blGlyphRight = 1,
    blGlyphTop = 2,
    blGlyphBottom = 3
};

// Added to a state handed to the drawing when the button is painted on glass.
inline constexpr int OnGlassBit = 4;

// How captions are laid out and drawn: right to left (glyph sides swap, text reads
// right to left), and with hidden keyboard cues (no ampersand underline).
enum class TextFlag
{
    RightToLeft = 0x1,
    HidePrefix = 0x2
};
Q_DECLARE_FLAGS(TextFlags, TextFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TextFlags)

// An image list whose slots are reused: a deleted image's slot takes the next one.
class TGlyphList : public TImageList
{
    Q_OBJECT

public:
    TGlyphList(int width, int height);

    // Puts the image, masked by the colour, into the lowest free slot; returns it.
    int AddMasked(const QImage& image, const QColor& maskColour);
    // Frees the slot (its pixels stay until the slot is reused).
    void Delete(int index);
    // Live images.
    int Count() const { return FCount; }
    bool isUsed(int index) const;

private:
    int TakeFreeSlot();

    std::vector<bool> Used;
    int FCount = 0;
};

// One glyph list per cell size.
class TGlyphCache
{
public:
    TGlyphList* GetList(int width, int height);
    // Frees the list once it holds no live image.
    void ReturnList(TGlyphList* list);
    bool Empty() const { return GlyphLists.empty(); }
    int listCount() const { return static_cast<int>(GlyphLists.size()); }

private:
    std::vector<std::unique_ptr<TGlyphList>> GlyphLists;
};

// The cache every glyph shares: made by the first glyph, freed by the last glyph
// to go when it holds no list. Null while there is none.
TGlyphCache* SharedGlyphCache();

// Where the glyph's top-left corner and the caption go.
struct GlyphLayout
{
    QPoint glyph;
    QRect caption;
    bool operator==(const GlyphLayout&) const = default;
};

// Glyph and caption placed in a client area of the given size, relative to its
// top-left corner. margin -1 centres; a negative spacing is automatic.
GlyphLayout placeGlyphAndCaption(QSize client, QSize glyph, QSize text, TButtonLayout layout,
                                 int margin, int spacing);

class TButtonGlyph
{
public:
    TButtonGlyph();
    ~TButtonGlyph();
    TButtonGlyph(const TButtonGlyph&) = delete;
    TButtonGlyph& operator=(const TButtonGlyph&) = delete;

    const QImage& glyph() const { return FOriginal; }
    // Takes the bitmap (a null image empties the glyph). A bitmap whose width is a
    // whole multiple of its height has that many cells, or 1 above 4.
    void setGlyph(const QImage& bitmap);
    // The bitmap's content changes (as when an image is drawn onto it); the cell
    // count stays what it was.
    void setBitmap(const QImage& bitmap);
    int numGlyphs() const { return FNumGlyphs; }
    void setNumGlyphs(int count);
    QColor transparentColour() const { return FTransparentColor; }
    // Draw the caption anti-aliased, left aligned in a widened rectangle.
    bool useGDIP() const { return FUseGDIP; }
    void setUseGDIP(bool on) { FUseGDIP = on; }
    // Called after the glyph changed.
    std::function<void()> onChange;

    QSize cellSize() const;
    // The slot of the state's image, -1 while it is not made; and its list.
    int slotOf(TButtonState state) const { return FIndexs[state]; }
    const TGlyphList* glyphList() const { return FGlyphList; }

    // Makes the state's image when it is not made yet; returns its slot, or -1 for
    // an empty glyph. Down uses the up image below three cells.
    int MakeStateImage(TButtonState state);
    // Gives back every state image.
    void ReleaseImages();

    // Places glyph and caption in the client rectangle. The caption moves by the
    // offset only when themes are off.
    GlyphLayout ComputeLayout(const QFontMetrics& metrics, const QRect& client, QPoint offset,
                              const QString& caption, TButtonLayout layout, int margin, int spacing,
                              TextFlags flags, bool themesEnabled) const;
    // Draws the state's image at the point. `state` may carry OnGlassBit.
    void PaintGlyph(QPainter& painter, QPoint at, int state, bool transparent, bool themesEnabled);
    // Draws the caption in the painter's font and pen colour.
    void PaintCaption(QPainter& painter, const QString& caption, const QRect& rect, int state,
                      TextFlags flags) const;
    // Layout, glyph and caption; returns the caption rectangle.
    QRect Draw(QPainter& painter, const QRect& client, QPoint offset, const QString& caption,
               TButtonLayout layout, int margin, int spacing, int state, bool transparent,
               TextFlags flags, bool themesEnabled);

private:
    void GlyphBitmapChanged();

    QImage FOriginal;
    TGlyphList* FGlyphList = nullptr;
    std::array<int, 4> FIndexs{-1, -1, -1, -1};
    QColor FTransparentColor{0x80, 0x80, 0x00}; // olive
    int FNumGlyphs = 1;
    bool FUseGDIP = false;
};

// Draws the caption anti-aliased in the painter's font and pen colour, left aligned
// and vertically centred in the rectangle widened by 2 pixels left and 50 right.
void PaintCaptionGdiPlus(QPainter& painter, const QString& caption, const QRect& rect);

} // namespace tindra
