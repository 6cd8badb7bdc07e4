// SPDX-License-Identifier: GPL-3.0-or-later
#include "ButtonGlyph.h"

#include "GlassPaint.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <utility>

namespace tindra {

namespace {

// Draws a button's glyph and caption, keeping the glyph's state images in lists shared by all
// glyphs of the same cell size. TButtonGlyph::Draw computes the layout, then paints the glyph and
// the caption. A state's image is cut from the bitmap's row of cells when first painted, and its
// slot number is remembered until the bitmap or cell count changes. This pointer owns the cache:
// it is filled on demand and deleted when a destroyed glyph leaves the cache empty. Nothing here
// locks it, so glyphs must all be used on one thread.
TGlyphCache* gSharedGlyphCache = nullptr;

// Creates the cache when there is none, unlike SharedGlyphCache, which may return null.
TGlyphCache& sharedCache()
{
    if (gSharedGlyphCache == nullptr)
        gSharedGlyphCache = new TGlyphCache;
    return *gSharedGlyphCache;
}

// The system's button colours: face, highlight and shadow.
QColor btnFace()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}
QColor btnHighlight()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Light);
}
QColor btnShadow()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Dark);
}

// Drops the alpha byte, so that opaque pixels compare equal to plain constants such as 0x808080.
QRgb rgbOf(QRgb pixel)
{
    return pixel & 0xFFFFFFu;
}

// Paints `colour` on every pixel of `target` whose pixel in `source`, moved by
// `shift`, has the colour `sourceRgb`; other pixels stay as they are.
void paintWhere(QImage& target, const QImage& source, QRgb sourceRgb, QPoint shift,
                const QColor& colour)
{
    // Both images must be 32 bits a pixel, as the rows are read as QRgb; Format_RGB32 expects the
    // top byte to be 0xFF.
    const QRgb paint = colour.rgb() | 0xFF000000u;
    for (int y = 0; y < target.height(); ++y) {
        // Looks back from target to source: with shift (1, 1), target pixel (5, 5) is decided by
        // source pixel (4, 4), and row 0 has no source row.
        const int sy = y - shift.y();
        if (sy < 0 || sy >= source.height())
            continue;
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        for (int x = 0; x < target.width(); ++x) {
            const int sx = x - shift.x();
            if (sx >= 0 && sx < source.width() && rgbOf(from[sx]) == sourceRgb)
                line[x] = paint;
        }
    }
}

// Used for both measuring and drawing, so the measured size fits the text that is drawn.
Qt::TextFlag mnemonicFlag(TextFlags flags)
{
    return flags.testFlag(TextFlag::HidePrefix) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
}

} // namespace

// ---- TGlyphList ----

TGlyphList::TGlyphList(int width, int height) : TImageList(width, height) {}

// Reuses the lowest free slot and grows the list only when none is left. Used {true, false, true}
// gives 1. The slot is marked here, but FCount is raised only by AddMasked.
int TGlyphList::TakeFreeSlot()
{
    const auto free = std::find(Used.begin(), Used.end(), false);
    int slot = static_cast<int>(free - Used.begin());
    if (free == Used.end()) {
        // An empty image holds the place; AddMasked fills it through replaceMasked.
        slot = add(QImage());
        Used.resize(static_cast<size_t>(slot) + 1, false);
    }
    Used[static_cast<size_t>(slot)] = true;
    return slot;
}

int TGlyphList::AddMasked(const QImage& image, const QColor& maskColour)
{
    const int slot = TakeFreeSlot();
    replaceMasked(slot, image, maskColour);
    ++FCount;
    return slot;
}

void TGlyphList::Delete(int index)
{
    // A slot already free is ignored, so a repeated Delete cannot lower FCount twice.
    if (!isUsed(index))
        return;
    --FCount;
    // The image stays in the list and only its slot is freed. Removing it would shift the later
    // indices, which other glyphs hold in FIndexs.
    Used[static_cast<size_t>(index)] = false;
}

bool TGlyphList::isUsed(int index) const
{
    return index >= 0 && index < static_cast<int>(Used.size()) && Used[static_cast<size_t>(index)];
}

// ---- TGlyphCache ----

TGlyphList* TGlyphCache::GetList(int width, int height)
{
    for (auto it = GlyphLists.rbegin(); it != GlyphLists.rend(); ++it) {
        if ((*it)->width() == width && (*it)->height() == height)
            return it->get();
    }
    GlyphLists.push_back(std::make_unique<TGlyphList>(width, height));
    return GlyphLists.back().get();
}

void TGlyphCache::ReturnList(TGlyphList* list)
{
    // A list with slots still in use stays, because other glyphs are drawing from it.
    if (list == nullptr || list->Count() != 0)
        return;
    std::erase_if(GlyphLists, [list](const auto& entry) { return entry.get() == list; });
}

TGlyphCache* SharedGlyphCache()
{
    return gSharedGlyphCache;
}

// ---- layout ----

GlyphLayout placeGlyphAndCaption(QSize client, QSize glyph, QSize text, TButtonLayout layout,
                                 int margin, int spacing)
{
    const int CX = client.width();
    const int CY = client.height();
    const int GX = glyph.width();
    const int GY = glyph.height();
    const int TX = text.width();
    const int TY = text.height();
    const bool across = layout == blGlyphLeft || layout == blGlyphRight;

    QPoint G;
    QPoint P;
    if (across) {
        // Adding 1 rounds an odd remainder up: a 16-pixel glyph in a height of 25 starts at 5, not
        // 4.
        G.setY((CY - GY + 1) / 2);
        P.setY((CY - TY + 1) / 2);
    } else {
        G.setX((CX - GX + 1) / 2);
        P.setX((CX - TX + 1) / 2);
    }
    // With only one part to place there is no gap. This also turns an automatic spacing into 0, so
    // the lone part is centred when margin is -1.
    if (TX == 0 || GX == 0)
        spacing = 0;

    const int S = across ? CX : CY;
    const int g = across ? GX : GY;
    const int t = across ? TX : TY;
    if (margin == -1) {
        if (spacing < 0) {
            // Both automatic: the free space is split in three. For width 100, glyph 16 and text
            // 40 this gives 44 / 3 = 14, so the glyph is at 14 and the caption at 44.
            margin = (S - (g + t)) / 3;
            spacing = margin;
        } else {
            // Centres the block with a fixed gap: with the same sizes and spacing 4, margin is
            // (100 - 60 + 1) / 2 = 20 and the caption starts at 40.
            margin = (S - (g + spacing + t) + 1) / 2;
        }
    } else if (spacing < 0) {
        // A fixed margin with automatic spacing centres the caption in what is left beside the
        // glyph: margin 10 gives (74 - 40) / 2 = 17, so the caption starts at 43.
        spacing = ((S - (margin + g)) - t) / 2;
    }

    switch (layout) {
    case blGlyphLeft:
        G.setX(margin);
        P.setX(G.x() + GX + spacing);
        break;
    case blGlyphRight:
        // Here margin is measured from the far edge: margin 20 and spacing 4 put the glyph at 64
        // and the caption at 20.
        G.setX(CX - margin - GX);
        P.setX(G.x() - spacing - TX);
        break;
    case blGlyphTop:
        G.setY(margin);
        P.setY(G.y() + GY + spacing);
        break;
    case blGlyphBottom:
        G.setY(CY - margin - GY);
        P.setY(G.y() - spacing - TY);
        break;
    }
    return {G, QRect(P, QSize(TX, TY))};
}

// ---- TButtonGlyph ----

TButtonGlyph::TButtonGlyph()
{
    sharedCache();
}

TButtonGlyph::~TButtonGlyph()
{
    // Must come first, since this glyph's own slots would keep its list, and so the cache, from
    // being empty.
    ReleaseImages();
    if (gSharedGlyphCache != nullptr && gSharedGlyphCache->Empty()) {
        // Other glyphs may still exist, but with the cache empty they hold no list, and
        // MakeStateImage creates a new cache when one is needed.
        delete gSharedGlyphCache;
        gSharedGlyphCache = nullptr;
    }
}

QSize TButtonGlyph::cellSize() const
{
    // The division relies on setNumGlyphs refusing zero and less. A remainder is left out: 50
    // pixels in 4 cells gives cells of 12.
    return QSize(FOriginal.width() / FNumGlyphs, FOriginal.height());
}

void TButtonGlyph::setGlyph(const QImage& bitmap)
{
    setBitmap(bitmap);
    // Guesses square cells: 64 by 16 gives 4 cells, 80 by 16 would give 5 and so counts as 1. A
    // width that is no multiple of the height keeps the present count. When the count changes,
    // onChange runs a second time.
    if (!bitmap.isNull() && bitmap.height() > 0 && bitmap.width() % bitmap.height() == 0) {
        int cells = bitmap.width() / bitmap.height();
        if (cells > 4)
            cells = 1;
        setNumGlyphs(cells);
    }
}

void TButtonGlyph::setBitmap(const QImage& bitmap)
{
    FOriginal = bitmap;
    GlyphBitmapChanged();
}

void TButtonGlyph::setNumGlyphs(int count)
{
    if (count == FNumGlyphs || count <= 0)
        return;
    ReleaseImages();
    FNumGlyphs = count;
    GlyphBitmapChanged();
}

void TButtonGlyph::GlyphBitmapChanged()
{
    if (!FOriginal.isNull())
        FTransparentColor = autoTransparentColour(FOriginal);
    // Comes before onChange, so a repaint started there cannot find slots cut from the old bitmap.
    ReleaseImages();
    if (onChange)
        onChange();
}

// May be called repeatedly. The slots go first so that ReturnList can see an empty list, and the
// pointer is cleared last because the list may by then be destroyed.
void TButtonGlyph::ReleaseImages()
{
    for (int& slot : FIndexs) {
        if (slot != -1 && FGlyphList != nullptr)
            FGlyphList->Delete(slot);
        slot = -1;
    }
    if (gSharedGlyphCache != nullptr)
        gSharedGlyphCache->ReturnList(FGlyphList);
    FGlyphList = nullptr;
}

// Returns the slot for a state, making its image on first use, or -1 when there is no bitmap.
int TButtonGlyph::MakeStateImage(TButtonState state)
{
    // Without a third cell, bsDown shares the slot of bsUp instead of storing the same picture
    // twice.
    if (state == bsDown && FNumGlyphs < 3)
        state = bsUp;
    if (FIndexs[state] != -1)
        return FIndexs[state];
    if (FOriginal.width() == 0 && FOriginal.height() == 0)
        return -1;

    const QSize cell = cellSize();
    if (FGlyphList == nullptr)
        FGlyphList = sharedCache().GetList(cell.width(), cell.height());

    QImage image(cell, QImage::Format_RGB32);
    // This background survives only in the etched image below; the other cases replace the whole
    // image with the source cell.
    image.fill(btnFace());
    // A state without a cell of its own uses the first one.
    const int ordinal = state < FNumGlyphs ? state : 0;
    // paintWhere needs 32-bit rows. The conversion gives up any alpha, so transparency rests on
    // the key colour.
    const QImage source = FOriginal.copy(QRect(QPoint(ordinal * cell.width(), 0), cell))
                              .convertToFormat(QImage::Format_RGB32);

    if (state != bsDisabled) {
        image = source;
        // The bitmap's automatic transparent colour: its bottom-left pixel.
        FIndexs[state] = FGlyphList->AddMasked(image, QColor());
        return FIndexs[state];
    }
    if (FNumGlyphs > 1) {
        // The disabled cell in system colours; each pass picks pixels of the cell
        // as it was, not as earlier passes left it.
        image = source;
        // The two images share their pixels until scanLine detaches the target at the first write,
        // which leaves source unchanged for the later passes.
        paintWhere(image, source, 0xFFFFFF, QPoint(0, 0), btnHighlight());
        paintWhere(image, source, 0x808080, QPoint(0, 0), btnShadow());
        // Runs last so that the background wins: if the transparent colour is white, the first
        // pass made it highlight and this one turns it into face.
        paintWhere(image, source, rgbOf(FTransparentColor.rgb()), QPoint(0, 0), btnFace());
    } else {
        // Etched: the black pixels as a shadow over a highlight one pixel down right.
        paintWhere(image, source, 0x000000, QPoint(1, 1), btnHighlight());
        // Painted second to cover the highlight where they overlap: a lone black pixel at (4, 4)
        // gives shadow there and highlight at (5, 5).
        paintWhere(image, source, 0x000000, QPoint(0, 0), btnShadow());
    }
    FIndexs[bsDisabled] = FGlyphList->AddMasked(image, QColor());
    return FIndexs[bsDisabled];
}

GlyphLayout TButtonGlyph::ComputeLayout(const QFontMetrics& metrics, const QRect& client,
                                        QPoint offset, const QString& caption, TButtonLayout layout,
                                        int margin, int spacing, TextFlags flags,
                                        bool themesEnabled) const
{
    // Mirrors only the sideways layouts; top and bottom stay as they are.
    if (flags.testFlag(TextFlag::RightToLeft)) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    const QSize text = caption.isEmpty() ? QSize(0, 0) : metrics.size(mnemonicFlag(flags), caption);
    GlyphLayout placed =
        placeGlyphAndCaption(client.size(), cellSize(), text, layout, margin, spacing);
    placed.glyph += client.topLeft();
    placed.caption.translate(client.topLeft());
    // The offset moves the caption alone, and only without themes; the glyph keeps its place.
    if (!themesEnabled)
        placed.caption.translate(offset);
    return placed;
}

void TButtonGlyph::PaintGlyph(QPainter& painter, QPoint at, int state, bool transparent,
                              bool themesEnabled)
{
    if (FOriginal.width() == 0 || FOriginal.height() == 0)
        return;
    const bool onGlass = (state & OnGlassBit) != 0;
    // The low two bits of state carry the button state; OnGlassBit is tested apart from them.
    const auto plain = static_cast<TButtonState>(state & 3);
    const int slot = MakeStateImage(plain);
    if (slot < 0 || FGlyphList == nullptr)
        return;
    if (themesEnabled) {
        if (onGlass) {
            QImage cell(cellSize(), QImage::Format_RGB32);
            cell.fill(Qt::white);
            {
                // The inner block ends this painter before the cell is read below; an image should
                // not be used while a painter is still active on it.
                QPainter cellPainter(&cell);
                FGlyphList->draw(cellPainter, QPoint(0, 0), slot);
            }
            PaintBitmapKeyed(painter, at, true, cell);
        } else {
            FGlyphList->draw(painter, at, slot);
        }
        return;
    }
    // For bsExclusive the face colour is withheld even when the button is not transparent.
    if (transparent || plain == bsExclusive)
        FGlyphList->draw(painter, at, slot);
    else
        FGlyphList->draw(painter, at, slot, btnFace());
}

void TButtonGlyph::PaintCaption(QPainter& painter, const QString& caption, const QRect& rect,
                                int state, TextFlags flags) const
{
    const auto plain = static_cast<TButtonState>(state & 3);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    if (flags.testFlag(TextFlag::RightToLeft))
        painter.setLayoutDirection(Qt::RightToLeft);
    const int drawing = Qt::AlignHCenter | Qt::AlignTop | mnemonicFlag(flags);
    // Tested before FUseGDIP, so a disabled caption is always embossed: highlight one pixel down
    // right, then shadow over it. The other two ways use the pen the caller has set.
    if (plain == bsDisabled) {
        painter.setPen(btnHighlight());
        painter.drawText(rect.translated(1, 1), drawing, caption);
        painter.setPen(btnShadow());
        painter.drawText(rect, drawing, caption);
    } else if (FUseGDIP) {
        PaintCaptionGdiPlus(painter, caption, rect);
    } else {
        painter.drawText(rect, drawing, caption);
    }
    painter.restore();
}

void PaintCaptionGdiPlus(QPainter& painter, const QString& caption, const QRect& rect)
{
    painter.save();
    QFont font = painter.font();
    if (!QFontDatabase::hasFamily(font.family()))
        font.setFamily(QStringLiteral("Arial"));
    font.setStrikeOut(false);
    font.setStyleStrategy(QFont::PreferAntialias);
    painter.setFont(font);
    QColor colour = painter.pen().color();
    colour.setAlpha(255);
    painter.setPen(colour);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Left alignment lets the rectangle grow without moving the text to a new centre. A caption
    // rectangle from 20 to 60 is drawn in 18 to 110, which leaves room for text wider than was
    // measured.
    painter.drawText(rect.adjusted(-2, 0, 50, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption);
    painter.restore();
}

QRect TButtonGlyph::Draw(QPainter& painter, const QRect& client, QPoint offset,
                         const QString& caption, TButtonLayout layout, int margin, int spacing,
                         int state, bool transparent, TextFlags flags, bool themesEnabled)
{
    // Measures with the painter's current font, so the caller must set the caption's font before
    // calling Draw.
    const GlyphLayout placed = ComputeLayout(painter.fontMetrics(), client, offset, caption, layout,
                                             margin, spacing, flags, themesEnabled);
    PaintGlyph(painter, placed.glyph, state, transparent, themesEnabled);
    PaintCaption(painter, caption, placed.caption, state, flags);
    return placed.caption;
}

} // namespace tindra
