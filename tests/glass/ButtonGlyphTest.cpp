// SPDX-License-Identifier: GPL-3.0-or-later
#include "ButtonGlyph.h"

#include "GlassTestSupport.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace tindra {
namespace {

// ---- the glyph list and the cache ----

TEST(GlyphList, ReusesTheLowestFreeSlot)
{
    // The list is told only the cell size; its slots appear as images are added. Count() is the
    // number of slots in use, imageCount() the number that exist, free ones included, so the two
    // drift apart after a Delete.
    TGlyphList list(8, 8);
    const QImage image = test::solidImage({8, 8}, Qt::red, Qt::white);
    EXPECT_EQ(list.AddMasked(image, QColor()), 0);
    EXPECT_EQ(list.AddMasked(image, QColor()), 1);
    EXPECT_EQ(list.AddMasked(image, QColor()), 2);
    EXPECT_EQ(list.Count(), 3);
    // Slot 1 is freed before slot 0, so a list that handed slots back in the order they were freed
    // would answer 1 first and fail below.
    list.Delete(1);
    list.Delete(0);
    list.Delete(0); // not in use any more: nothing happens
    EXPECT_EQ(list.Count(), 1);
    // Deleting leaves the slot in place: three exist and only slot 2 is in use. The next two
    // images fill 0 and 1, and only the third makes the list grow, to slot 3.
    EXPECT_EQ(list.imageCount(), 3);
    EXPECT_EQ(list.AddMasked(image, QColor()), 0);
    EXPECT_EQ(list.AddMasked(image, QColor()), 1);
    EXPECT_EQ(list.AddMasked(image, QColor()), 3);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.imageCount(), 4);
}

TEST(GlyphList, MasksTheGivenColourOrTheBottomLeftPixel)
{
    TGlyphList list(4, 4);
    // Three colours are needed to tell the two masks apart: green in the bottom-left pixel, blue
    // at (1, 1) and red elsewhere.
    QImage image = test::solidImage({4, 4}, Qt::red, Qt::green);
    image.setPixelColor(1, 1, Qt::blue);
    // An invalid QColor asks for the colour of the bottom-left pixel, which is (0, 3) here because
    // y counts downwards. A valid colour replaces that choice, so the corner then stays visible.
    const int byCorner = list.AddMasked(image, QColor());
    const int byBlue = list.AddMasked(image, QColor(Qt::blue));
    EXPECT_EQ(qAlpha(list.image(byCorner).pixel(0, 3)), 0);
    // qRgb() carries an alpha of 255, so this comparison checks that the pixel is opaque as well
    // as blue.
    EXPECT_EQ(list.image(byCorner).pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(list.image(byBlue).pixel(1, 1)), 0);
    EXPECT_EQ(list.image(byBlue).pixel(0, 3), qRgb(0, 255, 0));
    EXPECT_EQ(list.image(byBlue).pixel(2, 2), qRgb(255, 0, 0));
}

TEST(GlyphCache, HandsOutOneListPerSize)
{
    TGlyphCache cache;
    EXPECT_TRUE(cache.Empty());
    TGlyphList* small = cache.GetList(16, 16);
    TGlyphList* tall = cache.GetList(13, 50);
    EXPECT_NE(small, tall);
    // Asking again for a size that has a list gives the same pointer, which is what lets separate
    // glyphs share one.
    EXPECT_EQ(cache.GetList(16, 16), small);
    EXPECT_EQ(cache.GetList(13, 50), tall);
    EXPECT_EQ(cache.listCount(), 2);

    // This image takes slot 0 of the new list, the slot that Delete(0) empties further down.
    small->AddMasked(test::solidImage({16, 16}, Qt::red, Qt::white), QColor());
    cache.ReturnList(small); // still holds an image: kept
    cache.ReturnList(nullptr);
    EXPECT_EQ(cache.listCount(), 2);
    cache.ReturnList(tall); // empty: freed
    EXPECT_EQ(cache.listCount(), 1);
    // Emptying the list does not remove it from the cache; the ReturnList call after it does. The
    // pointer must not be used once an empty list has been returned.
    small->Delete(0);
    cache.ReturnList(small);
    EXPECT_TRUE(cache.Empty());
}

TEST(SharedGlyphCache, LivesFromTheFirstGlyphToTheLastWithoutImages)
{
    // The cache is shared by the whole process, so this also requires that no glyph of an earlier
    // test is still alive.
    ASSERT_EQ(SharedGlyphCache(), nullptr);
    {
        // Held by pointer so that it can be destroyed before the second glyph, although it was
        // created first.
        auto first = std::make_unique<TButtonGlyph>();
        TGlyphCache* cache = SharedGlyphCache();
        ASSERT_NE(cache, nullptr);
        TButtonGlyph second;
        EXPECT_EQ(SharedGlyphCache(), cache);
        second.setGlyph(test::arrowGlyph(true));
        // Setting a bitmap alone takes no slot; making a state image does. Without this call the
        // cache would hold no list when the first glyph goes.
        second.MakeStateImage(bsUp);
        first.reset(); // the cache still holds the second glyph's list
        EXPECT_EQ(SharedGlyphCache(), cache);
        EXPECT_EQ(cache->listCount(), 1);
    }
    EXPECT_EQ(SharedGlyphCache(), nullptr);
}

TEST(SharedGlyphCache, GlyphsOfOneCellSizeShareOneList)
{
    const QImage glyph = test::arrowGlyph(true);
    auto expand = std::make_unique<TButtonGlyph>();
    auto shrink = std::make_unique<TButtonGlyph>();
    TButtonGlyph other;
    expand->setGlyph(glyph);
    shrink->setGlyph(test::arrowGlyph(false));
    other.setGlyph(test::solidImage({16, 16}, Qt::red, Qt::white));

    // Slots are numbered per list in the order the images are first asked for. The two arrows have
    // one size and so draw from one sequence, 0, 1, 2, while the 16 x 16 glyph starts at 0 in its
    // own list.
    EXPECT_EQ(expand->MakeStateImage(bsUp), 0);
    EXPECT_EQ(shrink->MakeStateImage(bsUp), 1);
    EXPECT_EQ(expand->MakeStateImage(bsDisabled), 2);
    EXPECT_EQ(other.MakeStateImage(bsUp), 0);
    // This plain pointer outlives the glyph it was asked from: after expand is destroyed the list
    // stays, because shrink still has an image in it.
    const TGlyphList* list = expand->glyphList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(shrink->glyphList(), list);
    EXPECT_NE(other.glyphList(), list);
    EXPECT_EQ(SharedGlyphCache()->listCount(), 2);
    EXPECT_EQ(list->Count(), 3);

    expand.reset(); // frees slots 0 and 2 only
    EXPECT_EQ(list->Count(), 1);
    EXPECT_FALSE(list->isUsed(0));
    EXPECT_TRUE(list->isUsed(1));
    EXPECT_FALSE(list->isUsed(2));
    // Freeing slots does not renumber the others. Glyphs remember their images by index, so moving
    // an image down would leave its owner pointing at the wrong one.
    EXPECT_EQ(shrink->slotOf(bsUp), 1);
    // A freed slot is the next image's.
    EXPECT_EQ(shrink->MakeStateImage(bsDisabled), 0);

    // This releases slots 1 and 0, the last two in use, so the arrows' list goes and only the 16 x
    // 16 one remains.
    shrink.reset();
    EXPECT_EQ(SharedGlyphCache()->listCount(), 1);
}

// ---- the number of cells ----

struct CellsCase
{
    // Size of the whole bitmap, with all its cells side by side.
    QSize size;
    int cells;
};

class GlyphCells : public ::testing::TestWithParam<CellsCase>
{
};

TEST_P(GlyphCells, FollowTheBitmapsShape)
{
    TButtonGlyph glyph;
    glyph.setGlyph(test::solidImage(GetParam().size, Qt::red, Qt::white));
    EXPECT_EQ(glyph.numGlyphs(), GetParam().cells);
}

// A width of two, three or four times the height gives that many cells, as 64 / 16 = 4. 80 / 16 =
// 5 is more than four and gives 1, as do a square and a bitmap narrower than it is high.
INSTANTIATE_TEST_SUITE_P(ButtonGlyph, GlyphCells,
                         ::testing::Values(CellsCase{{13, 50}, 1}, CellsCase{{64, 16}, 4},
                                           CellsCase{{80, 16}, 1}, CellsCase{{16, 16}, 1},
                                           CellsCase{{32, 16}, 2}, CellsCase{{48, 16}, 3},
                                           CellsCase{{8, 16}, 1}));

TEST(ButtonGlyph, KeepsItsCellsForABitmapOfNoWholeMultiple)
{
    TButtonGlyph glyph;
    glyph.setGlyph(test::solidImage({64, 16}, Qt::red, Qt::white));
    ASSERT_EQ(glyph.numGlyphs(), 4);
    // 50 is 3 x 16 + 2, no whole multiple of the height, so the 4 cells of the bitmap before stay.
    // The empty image and the count of 0 below leave them alone too.
    glyph.setGlyph(test::solidImage({50, 16}, Qt::red, Qt::white));
    EXPECT_EQ(glyph.numGlyphs(), 4);
    glyph.setGlyph(QImage());
    EXPECT_EQ(glyph.numGlyphs(), 4);
    glyph.setNumGlyphs(0);
    EXPECT_EQ(glyph.numGlyphs(), 4);
}

TEST(ButtonGlyph, TakesTheBottomLeftPixelAsItsTransparentColour)
{
    TButtonGlyph glyph;
    // Olive is the answer as long as no bitmap has been set to take a corner pixel from.
    EXPECT_EQ(glyph.transparentColour(), QColor(0x80, 0x80, 0x00));
    glyph.setGlyph(test::solidImage({16, 16}, Qt::red, Qt::cyan));
    EXPECT_EQ(glyph.transparentColour(), QColor(Qt::cyan));
}

TEST(ButtonGlyph, ChangingTheBitmapOrItsCellsReleasesTheImagesAndReports)
{
    TButtonGlyph glyph;
    int changes = 0;
    glyph.onChange = [&] { ++changes; };
    glyph.setGlyph(test::solidImage({32, 16}, Qt::red, Qt::white));
    // Only a lower bound: the new bitmap also changes the number of cells from 1 to 2, and the
    // test leaves open whether that is reported separately.
    EXPECT_GE(changes, 1);
    glyph.MakeStateImage(bsUp);
    ASSERT_NE(glyph.slotOf(bsUp), -1);
    changes = 0;
    // The bitmap had 2 cells of 16 x 16. As one cell it is 32 wide, so images cut at the old width
    // no longer fit and must be given back before the next is made.
    glyph.setNumGlyphs(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(glyph.slotOf(bsUp), -1);
    EXPECT_EQ(glyph.glyphList(), nullptr);
    // Setting the count it already has is no change: the counter stays at 1.
    glyph.setNumGlyphs(1);
    EXPECT_EQ(changes, 1);
}

// ---- which cell each state shows ----

// A glyph of `cells` cells of 8 x 8, each a solid colour of its own with a white
// bottom-left pixel.
const QColor kCellColours[] = {QColor(200, 0, 0), QColor(0, 150, 0), QColor(0, 0, 200),
                               QColor(200, 200, 0)};

QImage cellsGlyph(int cells)
{
    // The width is a whole multiple of the height, so setGlyph works out the cell count by itself.
    // `cells` may be at most 4, the number of entries in kCellColours.
    QImage image(8 * cells, 8, QImage::Format_RGB32);
    for (int c = 0; c < cells; ++c) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                image.setPixelColor(8 * c + x, y, kCellColours[c]);
        }
        // Each cell gets a white corner, not just the first, so whichever cell is cut out has a
        // transparent pixel at (0, 7) to check.
        image.setPixelColor(8 * c, 7, Qt::white);
    }
    return image;
}

struct StateCase
{
    int cells;
    TButtonState state;
    int shownCell;
    // Whether the state returns the very slot of bsUp, rather than a separate image that may still
    // come from cell 0.
    bool sharesUpSlot;
};

// GoogleTest finds this overload by argument lookup, so it has to stay in the namespace of
// StateCase. It makes a failing case readable in the output.
void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << c.cells << " cells, state " << c.state;
}

class StateImages : public ::testing::TestWithParam<StateCase>
{
};

TEST_P(StateImages, ComeFromTheirOwnCellOrTheFirst)
{
    const StateCase& c = GetParam();
    TButtonGlyph glyph;
    glyph.setGlyph(cellsGlyph(c.cells));
    ASSERT_EQ(glyph.numGlyphs(), c.cells);
    const int up = glyph.MakeStateImage(bsUp);
    const int slot = glyph.MakeStateImage(c.state);
    EXPECT_EQ(slot == up, c.sharesUpSlot);
    const QImage image = glyph.glyphList()->image(slot);
    EXPECT_EQ(image.pixelColor(4, 4), kCellColours[c.shownCell]);
    EXPECT_EQ(qAlpha(image.pixel(0, 7)), 0);
}

// The cells run up, disabled, down, exclusive. With fewer than three, bsDown falls back to the up
// image and its slot; with fewer than four, bsExclusive also shows cell 0 but in a slot of its
// own. The disabled image of a single cell is left out because it is drawn differently, as tested
// further down.
INSTANTIATE_TEST_SUITE_P(
    ButtonGlyph, StateImages,
    ::testing::Values(StateCase{1, bsDown, 0, true}, StateCase{1, bsExclusive, 0, false},
                      StateCase{2, bsDown, 0, true}, StateCase{2, bsExclusive, 0, false},
                      StateCase{2, bsDisabled, 1, false}, StateCase{3, bsDown, 2, false},
                      StateCase{3, bsExclusive, 0, false}, StateCase{3, bsDisabled, 1, false},
                      StateCase{4, bsDown, 2, false}, StateCase{4, bsExclusive, 3, false},
                      StateCase{4, bsUp, 0, true}));

TEST(ButtonGlyph, EmptyGlyphMakesNoImage)
{
    TButtonGlyph glyph;
    EXPECT_EQ(glyph.MakeStateImage(bsUp), -1);
    EXPECT_EQ(glyph.MakeStateImage(bsDisabled), -1);
    EXPECT_EQ(glyph.glyphList(), nullptr);
}

// ---- the disabled looks ----

const QColor kFace(200, 200, 200);
// Neither yellow nor blue occurs in the bitmaps of the next two tests, so finding one in a result
// proves that it came from the system colours.
const QColor kHighlight(255, 255, 0);
const QColor kShadow(0, 0, 255);

TEST(ButtonGlyph, OneCellDisabledIsTheEtchedFormOfItsBlackPixels)
{
    // The colours have to be in place before MakeStateImage, since they end up in the pixels of
    // the image it stores.
    test::ScopedButtonColours colours(kFace, kHighlight, kShadow);
    QImage bitmap(8, 8, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    // Black pixels turn into shadow where they are and into highlight one pixel right and down:
    // (2, 2) and (3, 2) give highlight at (3, 3) and (4, 3).
    bitmap.setPixelColor(2, 2, Qt::black);
    bitmap.setPixelColor(3, 2, Qt::black);
    bitmap.setPixelColor(5, 5, QColor(1, 0, 0)); // not black: no trace
    TButtonGlyph glyph;
    glyph.setGlyph(bitmap);
    const int slot = glyph.MakeStateImage(bsDisabled);
    const QImage disabled = glyph.glyphList()->image(slot);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const QRgb pixel = disabled.pixel(x, y);
            if ((x == 2 || x == 3) && y == 2)
                EXPECT_EQ(pixel, kShadow.rgb()) << x << "," << y;
            else if ((x == 3 || x == 4) && y == 3)
                EXPECT_EQ(pixel, kHighlight.rgb()) << x << "," << y;
            else // the face colour, keyed out as the bottom-left pixel's
                EXPECT_EQ(qAlpha(pixel), 0) << x << "," << y;
        }
    }
}

TEST(ButtonGlyph, SeveralCellsDisabledIsItsCellInSystemColours)
{
    test::ScopedButtonColours colours(kFace, kHighlight, kShadow);
    const QColor olive(128, 128, 0);
    QImage bitmap(16, 8, QImage::Format_RGB32);
    bitmap.fill(olive); // the transparent colour, from the bottom-left pixel
    // The second cell starts at x = 8, so (9, 1) here is (1, 1) in the disabled image. White
    // becomes the highlight, mid grey the shadow, and red passes through unchanged.
    bitmap.setPixelColor(9, 1, Qt::white);
    bitmap.setPixelColor(10, 1, QColor(128, 128, 128));
    bitmap.setPixelColor(11, 1, Qt::red);
    TButtonGlyph glyph;
    glyph.setGlyph(bitmap);
    ASSERT_EQ(glyph.numGlyphs(), 2);
    const int slot = glyph.MakeStateImage(bsDisabled);
    const QImage disabled = glyph.glyphList()->image(slot);
    EXPECT_EQ(disabled.pixel(1, 1), kHighlight.rgb());
    EXPECT_EQ(disabled.pixel(2, 1), kShadow.rgb());
    EXPECT_EQ(disabled.pixel(3, 1), qRgb(255, 0, 0));
    // Olive became the face colour, which the bottom-left pixel keys out.
    EXPECT_EQ(qAlpha(disabled.pixel(5, 5)), 0);
}

// ---- layout ----

struct PlaceCase
{
    // Also the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    QSize client;
    QSize glyph;
    QSize text;
    TButtonLayout layout;
    // Distance of the glyph from the side the layout names, or -1 to have it worked out. For
    // blGlyphBottom it counts from the lower edge: with margin 2 the glyph sits at 50 - 2 - 16 =
    // 32.
    int margin;
    // Gap between glyph and caption, or -1 for automatic. With margin 3 and automatic spacing, the
    // caption is centred in what is left: (100 - 19 - 40) div 2 = 20, hence x = 3 + 16 + 20 = 39.
    int spacing;
    QPoint glyphAt;
    QRect caption;
};

void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class GlyphPlacing : public ::testing::TestWithParam<PlaceCase>
{
};

TEST_P(GlyphPlacing, FollowsMarginAndSpacing)
{
    const PlaceCase& c = GetParam();
    const GlyphLayout placed =
        placeGlyphAndCaption(c.client, c.glyph, c.text, c.layout, c.margin, c.spacing);
    EXPECT_EQ(placed.glyph, c.glyphAt);
    EXPECT_EQ(placed.caption, c.caption);
}

// Centring is (free + 1) div 2, so an odd pixel goes before the item: a caption 13 high in 30
// lands at 18 div 2 = 9. In centredBottom the group is 16 + 4 + 13 = 33 high, which makes the
// margin 18 div 2 = 9. It is measured from below, so the glyph is at 50 - 9 - 16 = 25 and the
// caption at 25 - 4 - 13 = 8.
INSTANTIATE_TEST_SUITE_P(
    ButtonGlyph, GlyphPlacing,
    ::testing::Values(
        // Equal thirds of the free 100 - 56 = 44 pixels: 14 each.
        PlaceCase{
            "thirds", {100, 30}, {16, 16}, {40, 13}, blGlyphLeft, -1, -1, {14, 7}, {44, 9, 40, 13}},
        // A group of 16 + 4 + 40 centred: 20 on either side.
        PlaceCase{"centredGroup",
                  {100, 30},
                  {16, 16},
                  {40, 13},
                  blGlyphLeft,
                  -1,
                  4,
                  {20, 7},
                  {40, 9, 40, 13}},
        PlaceCase{"centredRight",
                  {100, 30},
                  {16, 16},
                  {40, 13},
                  blGlyphRight,
                  -1,
                  4,
                  {64, 7},
                  {20, 9, 40, 13}},
        PlaceCase{"centredTop",
                  {60, 50},
                  {16, 16},
                  {40, 13},
                  blGlyphTop,
                  -1,
                  4,
                  {22, 9},
                  {10, 29, 40, 13}},
        PlaceCase{"centredBottom",
                  {60, 50},
                  {16, 16},
                  {40, 13},
                  blGlyphBottom,
                  -1,
                  4,
                  {22, 25},
                  {10, 8, 40, 13}},
        PlaceCase{"marginAutoSpacing",
                  {100, 30},
                  {16, 16},
                  {40, 13},
                  blGlyphLeft,
                  3,
                  -1,
                  {3, 7},
                  {39, 9, 40, 13}},
        PlaceCase{
            "bothGiven", {100, 30}, {16, 16}, {40, 13}, blGlyphLeft, 2, 6, {2, 7}, {24, 9, 40, 13}},
        PlaceCase{"bothGivenBottom",
                  {60, 50},
                  {16, 16},
                  {40, 13},
                  blGlyphBottom,
                  2,
                  6,
                  {22, 32},
                  {10, 13, 40, 13}},
        // No caption: spacing 0, the glyph centred. The arrow buttons, themed
        // (content 13 x 50) and classic (15 x 52 inside the edge).
        PlaceCase{
            "arrowThemed", {13, 50}, {13, 50}, {0, 0}, blGlyphLeft, -1, 4, {0, 0}, {13, 25, 0, 0}},
        PlaceCase{
            "arrowClassic", {15, 52}, {13, 50}, {0, 0}, blGlyphLeft, -1, 4, {1, 1}, {14, 26, 0, 0}},
        // A negative spacing is 0 too, so no thirds.
        PlaceCase{"noCaptionAutoSpacing",
                  {16, 16},
                  {13, 13},
                  {0, 0},
                  blGlyphLeft,
                  -1,
                  -1,
                  {2, 2},
                  {15, 8, 0, 0}},
        // (10 - 14 + 1) div 2 = -3 div 2 = -1, truncated toward zero.
        PlaceCase{
            "tooSmall", {10, 10}, {14, 14}, {0, 0}, blGlyphTop, -1, 4, {-1, -1}, {5, 13, 0, 0}},
        // No glyph: spacing 0 as well.
        PlaceCase{
            "noGlyph", {100, 30}, {0, 0}, {40, 13}, blGlyphLeft, -1, 4, {30, 15}, {30, 9, 40, 13}}),
    [](const auto& info) { return std::string(info.param.name); });

class ComputeLayoutTest : public ::testing::Test
{
protected:
    ComputeLayoutTest()
    {
        glyph.setGlyph(test::solidImage({16, 16}, Qt::red, Qt::white));
        font.setPixelSize(11);
    }
    GlyphLayout compute(TButtonLayout layout, TextFlags flags, bool themes, QPoint offset = {})
    {
        // The client area starts at (5, 3) rather than the origin, so a result that was not moved
        // by its corner shows up. Margin -1 and spacing 4 ask for a centred group.
        return glyph.ComputeLayout(QFontMetrics(font), QRect(5, 3, 100, 30), offset, "Caption",
                                   layout, -1, 4, flags, themes);
    }
    TButtonGlyph glyph;
    QFont font;
};

TEST_F(ComputeLayoutTest, MeasuresTheCaptionAndMovesByTheClientCorner)
{
    // Measured here with the same font instead of written as numbers, so the test holds whatever
    // font the machine provides.
    const QSize text = QFontMetrics(font).size(Qt::TextShowMnemonic, "Caption");
    const GlyphLayout expected =
        placeGlyphAndCaption({100, 30}, {16, 16}, text, blGlyphLeft, -1, 4);
    const GlyphLayout placed = compute(blGlyphLeft, {}, true);
    EXPECT_EQ(placed.glyph, expected.glyph + QPoint(5, 3));
    EXPECT_EQ(placed.caption, expected.caption.translated(5, 3));
}

TEST_F(ComputeLayoutTest, RightToLeftSwapsTheGlyphsSide)
{
    EXPECT_EQ(compute(blGlyphLeft, TextFlag::RightToLeft, true), compute(blGlyphRight, {}, true));
    EXPECT_EQ(compute(blGlyphRight, TextFlag::RightToLeft, true), compute(blGlyphLeft, {}, true));
    EXPECT_EQ(compute(blGlyphTop, TextFlag::RightToLeft, true), compute(blGlyphTop, {}, true));
    // The comparisons above would also hold if both sides gave the same wrong layout; this one
    // ties the result to real positions, with the glyph beyond the caption's right edge.
    EXPECT_GT(compute(blGlyphLeft, TextFlag::RightToLeft, true).glyph.x(),
              compute(blGlyphLeft, TextFlag::RightToLeft, true).caption.right());
}

TEST_F(ComputeLayoutTest, OffsetMovesOnlyTheCaptionAndOnlyWithThemesOff)
{
    const GlyphLayout still = compute(blGlyphLeft, {}, false);
    const GlyphLayout pressed = compute(blGlyphLeft, {}, false, {1, 1});
    EXPECT_EQ(pressed.glyph, still.glyph);
    EXPECT_EQ(pressed.caption, still.caption.translated(1, 1));
    EXPECT_EQ(compute(blGlyphLeft, {}, true, {1, 1}), compute(blGlyphLeft, {}, true));
}

// ---- caption drawing ----

QImage drawCaption(TButtonGlyph& glyph, int state, const QRect& rect, const QString& text = "Wq")
{
    QImage image(80, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::NoAntialias); // crisp pixels: each is ink or not
    painter.setFont(font);
    // An enabled caption takes its colour from this pen; a disabled one uses the system's
    // highlight and shadow instead.
    painter.setPen(Qt::black);
    glyph.PaintCaption(painter, text, rect, state, {});
    return image;
}

TEST(ButtonGlyph, DisabledCaptionIsDrawnTwice)
{
    test::ScopedButtonColours colours(kFace, QColor(255, 0, 0), QColor(0, 0, 255));
    TButtonGlyph glyph;
    // The state is a number with the glass flag as an extra bit. The cast gives both elements one
    // type, which a braced list in a range loop needs.
    for (const int state : {int(bsDisabled), bsDisabled | OnGlassBit}) {
        glyph.setUseGDIP(state & OnGlassBit); // plays no part when disabled
        const QImage image = drawCaption(glyph, state, QRect(10, 5, 40, 20));
        const auto isShadow = [&](int x, int y) {
            // The loop below asks for the neighbour up and to the left, which is -1 on the first
            // row and column. Those count as no shadow, as QImage::pixel must not be called
            // outside the image.
            return x >= 0 && y >= 0 && image.pixel(x, y) == qRgb(0, 0, 255);
        };
        int shadow = 0;
        int highlight = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                ASSERT_TRUE(pixel == qRgb(255, 255, 255) || pixel == qRgb(255, 0, 0) ||
                            pixel == qRgb(0, 0, 255));
                // Highlight shows exactly where the shadow, moved down right, is not covered by it.
                const bool expectHighlight = isShadow(x - 1, y - 1) && !isShadow(x, y);
                EXPECT_EQ(pixel == qRgb(255, 0, 0), expectHighlight) << x << "," << y;
                shadow += isShadow(x, y);
                highlight += pixel == qRgb(255, 0, 0);
            }
        }
        // A blank image would pass all the pixel checks above, so these two counts prove that
        // something was drawn.
        EXPECT_GT(shadow, 20);
        EXPECT_GT(highlight, 10);
    }
}

TEST(ButtonGlyph, EnabledCaptionIsDrawnOnceInThePenColour)
{
    TButtonGlyph glyph;
    const QImage image = drawCaption(glyph, bsUp, QRect(10, 5, 40, 20));
    EXPECT_EQ(test::countPixels(
                  image, [](QRgb p) { return p != qRgb(255, 255, 255) && p != qRgb(0, 0, 0); }),
              0);
    EXPECT_GT(test::countPixels(image, [](QRgb p) { return p == qRgb(0, 0, 0); }), 20);
}

TEST(ButtonGlyph, GdiPlusCaptionStartsAtTheLeftAndIsSmoothed)
{
    TButtonGlyph glyph;
    const QRect rect(20, 5, 50, 20);
    // The rectangle spans x = 20 to 69 with its middle near 45. A narrow "I" therefore starts
    // beyond 35 when centred and close to 20 when it begins at the left.
    const QImage centred = drawCaption(glyph, bsUp | OnGlassBit, rect, "I");
    glyph.setUseGDIP(true);
    const QImage left = drawCaption(glyph, bsUp | OnGlassBit, rect, "I");
    // Smoothing leaves pale grey pixels around the stroke; the limit of 160 keeps them out of the
    // measured box.
    const auto dark = [](QRgb p) { return qGray(p) < 160; };
    const QRect centredInk = test::boundingBox(centred, dark);
    const QRect leftInk = test::boundingBox(left, dark);
    EXPECT_GT(centredInk.left(), 35);
    EXPECT_LT(leftInk.left(), 24);
    EXPECT_GE(leftInk.left(), 18);
    // Not on glass, the same flag still chooses the smoothed text.
    EXPECT_EQ(drawCaption(glyph, bsUp, rect, "I"), left);
}

TEST(ButtonGlyph, HiddenPrefixDrawsNoUnderline)
{
    TButtonGlyph glyph;
    QImage shown(60, 30, QImage::Format_ARGB32);
    QImage hidden(60, 30, QImage::Format_ARGB32);
    QImage plain(60, 30, QImage::Format_ARGB32);
    const auto draw = [&](QImage& image, const QString& text, TextFlags flags) {
        // A new QImage has undefined contents, so each is filled first; otherwise comparing whole
        // images would mean nothing.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        glyph.PaintCaption(painter, text, QRect(5, 5, 50, 20), bsUp, flags);
    };
    draw(shown, "&Go", {});
    draw(hidden, "&Go", TextFlag::HidePrefix);
    draw(plain, "Go", {});
    EXPECT_EQ(hidden, plain);
    // The control for the check above: it shows that the underline is visible at this size, so the
    // equality of the other two really means it was left out.
    EXPECT_NE(shown, plain);
}

} // namespace
} // namespace tindra
