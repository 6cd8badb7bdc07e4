// SPDX-License-Identifier: GPL-3.0-or-later
#include "AeroLabel.h"

#include "AeroButtons.h"
#include "GlassPaint.h"
#include "GlassTestSupport.h"
#include "ImageList.h"
#include "Rects.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace tindra {
namespace {

using test::Host;
using test::isInk;
using test::render;
using test::renderIn;

// ---- the layout, to the pixel ----

struct LayoutCase
{
    const char* name;
    QSize client;
    QSize text;
    // On glass, half of this count is added to the caption's width beside the image, so it matters
    // apart from the text's size.
    int captionLength;
    bool imageValid;
    TImagePos pos;
    bool glass;
    // (0, 0) in the cases without an image, where there is nothing to place. An image without a
    // caption stands at (1, 1) whatever the position asked for.
    QPoint imagePoint;
    // Empty when there is an image but no caption. Without an image it runs from (7, 6) to the
    // client's far corner, on glass as on the classic way.
    QRect textRect;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name instead
// of its raw bytes when a test fails.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class LabelLayoutTable : public ::testing::TestWithParam<LayoutCase>
{
};

// Image and caption are centred as one block. For leftGlass, 100 - 43 - 4 - 16 = 37 is left over,
// and half of it, 18, is the image's left edge. The caption then starts at 18 + 16 + 4 = 38. The
// classic caption is 3 narrower, which gives 20 and 40.
TEST_P(LabelLayoutTable, PlacesImageAndCaption)
{
    const LayoutCase& c = GetParam();
    const LabelLayout layout = labelLayout(QRect(QPoint(0, 0), c.client), c.text, c.captionLength,
                                           c.imageValid, QSize(16, 16), c.pos, 4, c.glass);
    // The function works on plain numbers, with no widget or font involved, so the expected pixels
    // are the same on any machine.
    EXPECT_EQ(layout.imagePoint, c.imagePoint);
    EXPECT_EQ(layout.textRect, c.textRect);
}

// Client 100 x 32, image 16 x 16, spacing 4, caption 40 x 13 of 6 characters
// (on glass it counts as 40 + 6 / 2 = 43 wide beside the image).
INSTANTIATE_TEST_SUITE_P(
    AeroLabel, LabelLayoutTable,
    ::testing::Values(
        LayoutCase{"leftClassic",
                   {100, 32},
                   {40, 13},
                   6,
                   true,
                   ipLeft,
                   false,
                   {20, 5},
                   ltrb(40, 5, 100, 32)},
        LayoutCase{
            "leftGlass", {100, 32}, {40, 13}, 6, true, ipLeft, true, {18, 5}, ltrb(38, 5, 100, 32)},
        LayoutCase{"rightClassic",
                   {100, 32},
                   {40, 13},
                   6,
                   true,
                   ipRight,
                   false,
                   {64, 5},
                   ltrb(20, 5, 60, 32)},
        LayoutCase{"rightGlass",
                   {100, 32},
                   {40, 13},
                   6,
                   true,
                   ipRight,
                   true,
                   {66, 5},
                   ltrb(19, 5, 62, 32)},
        // (32 - 16 - 4 - 13) div 2 = -1 div 2 = 0: truncated toward zero.
        LayoutCase{"topClassic",
                   {100, 32},
                   {40, 13},
                   6,
                   true,
                   ipTop,
                   false,
                   {42, 0},
                   ltrb(26, 20, 100, 32)},
        LayoutCase{
            "topGlass", {100, 32}, {40, 13}, 6, true, ipTop, true, {42, 0}, ltrb(26, 20, 100, 32)},
        LayoutCase{"bottomClassic",
                   {100, 32},
                   {40, 13},
                   6,
                   true,
                   ipBottom,
                   false,
                   {42, 16},
                   ltrb(26, -1, 100, 12)},
        LayoutCase{"bottomGlass",
                   {100, 32},
                   {40, 13},
                   6,
                   true,
                   ipBottom,
                   true,
                   {42, 16},
                   ltrb(26, -1, 100, 12)},
        // (40 - 41 - 4 - 16) div 2 = -21 div 2 = -10, not -11.
        LayoutCase{"leftTooNarrow",
                   {40, 32},
                   {41, 13},
                   6,
                   true,
                   ipLeft,
                   false,
                   {-10, 5},
                   ltrb(10, 5, 40, 32)},
        LayoutCase{
            "imageNoCaption", {100, 32}, {0, 0}, 0, true, ipLeft, false, {1, 1}, ltrb(0, 0, 0, 0)},
        LayoutCase{"imageNoCaptionGlass",
                   {100, 32},
                   {0, 0},
                   0,
                   true,
                   ipBottom,
                   true,
                   {1, 1},
                   ltrb(0, 0, 0, 0)},
        LayoutCase{
            "noImage", {49, 25}, {33, 13}, 5, false, ipLeft, false, {0, 0}, ltrb(7, 6, 49, 25)},
        LayoutCase{"noImageGlass",
                   {49, 25},
                   {33, 13},
                   5,
                   false,
                   ipRight,
                   true,
                   {0, 0},
                   ltrb(7, 6, 49, 25)},
        LayoutCase{
            "nothing", {100, 32}, {0, 0}, 0, false, ipTop, false, {0, 0}, ltrb(7, 6, 100, 32)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- properties ----

TEST(AeroLabel, StartsWithItsDefaults)
{
    // No parent is given, so nothing here can come from a surrounding window.
    TAeroLabel label(nullptr, FixedGlassEnvironment::classic());
    EXPECT_EQ(label.geometry(), QRect(0, 0, 100, 32));
    EXPECT_EQ(label.glowSize(), 12);
    EXPECT_EQ(label.imageIndex(), -1);
    EXPECT_EQ(label.imagePos(), ipLeft);
    EXPECT_EQ(label.spacing(), 4);
    EXPECT_EQ(label.images(), nullptr);
    EXPECT_EQ(label.caption(), QString());
    EXPECT_EQ(label.font().family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(label.isEnabled());
}

TEST(AeroLabel, VersionReadsOneZeroZeroZeroAndIgnoresWrites)
{
    TAeroLabel label(nullptr, FixedGlassEnvironment::classic());
    // 16777216 is 0x01000000: one byte for each part of the version, with the major number in the
    // highest byte.
    EXPECT_EQ(label.GetVersionNr(), 16777216u);
    EXPECT_EQ(label.version(), QStringLiteral("1.0.0.0"));
    label.setVersion(QStringLiteral("2.0.0.0"));
    // setProperty returns true because the property can be written. The write succeeds and changes
    // nothing, which lets a stored version be loaded without an error.
    EXPECT_TRUE(label.setProperty("version", QStringLiteral("3.1.0.0")));
    EXPECT_EQ(label.version(), QStringLiteral("1.0.0.0"));
}

// A value out of range is ignored, not moved to the nearer end: 16 leaves the default of 12 rather
// than giving 15, and -1 leaves 12 rather than 0.
struct GlowCase
{
    int value;
    int expected;
};

class GlowSizeTable : public ::testing::TestWithParam<GlowCase>
{
};

TEST_P(GlowSizeTable, AcceptsZeroThroughFifteenOnly)
{
    TAeroLabel label(nullptr, FixedGlassEnvironment::glass());
    label.setGlowSize(GetParam().value);
    EXPECT_EQ(label.glowSize(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(AeroLabel, GlowSizeTable,
                         ::testing::Values(GlowCase{16, 12}, GlowCase{-1, 12}, GlowCase{0, 0},
                                           GlowCase{15, 15}, GlowCase{7, 7}, GlowCase{100, 12}));

// Whether a label draws on glass is settled in its constructor. Both labels share one environment
// that is switched in between, and each keeps what it found when it was made.
TEST(AeroLabel, ChoosesItsWayOnceWhenMade)
{
    auto environment = FixedGlassEnvironment::glass();
    TAeroLabel glassLabel(nullptr, environment);
    environment->setCompositionEnabled(false);
    TAeroLabel plainLabel(nullptr, environment);
    // Switched back on, so that a label asking anew at this point would show it: plainLabel would
    // then answer true.
    environment->setCompositionEnabled(true);
    EXPECT_TRUE(glassLabel.drawsOnGlass());
    EXPECT_FALSE(plainLabel.drawsOnGlass());

    // The other environments all lead to the classic way.
    EXPECT_FALSE(TAeroLabel(nullptr, FixedGlassEnvironment::themed()).drawsOnGlass());
    EXPECT_FALSE(
        TAeroLabel(nullptr, std::make_shared<FixedGlassEnvironment>(false, true)).drawsOnGlass());
    EXPECT_FALSE(TAeroLabel(nullptr, FixedGlassEnvironment::classic()).drawsOnGlass());
}

TEST(AeroLabel, SettersRepaintOnlyOnChange)
{
    Host host(false);
    TAeroLabel label(&host, FixedGlassEnvironment::classic());
    // Declared after the label and so destroyed before it. That is allowed because the label
    // forgets a list that goes away.
    TImageList images(16, 16);
    images.add(test::solidImage({16, 16}, Qt::red, Qt::white));
    host.show();
    // Paint events reach a window once it is exposed, so counting before that would find nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    test::PaintCounter paints(&label);

    // Events still pending from earlier steps are handled before the count is reset, so that their
    // paints are not charged to the change. The second round of events delivers the repaint which
    // the change itself asked for.
    const auto paintsAfter = [&](const std::function<void()>& change) {
        QCoreApplication::processEvents();
        paints.count = 0;
        change();
        QCoreApplication::processEvents();
        return paints.count;
    };
    // Each setter is called twice with the same value: the first call paints once and the second
    // not at all. The values stay set from line to line, so the order of the pairs matters.
    EXPECT_EQ(paintsAfter([&] { label.setCaption("Hours"); }), 1);
    EXPECT_EQ(paintsAfter([&] { label.setCaption("Hours"); }), 0);
    EXPECT_EQ(paintsAfter([&] { label.setImages(&images); }), 1);
    EXPECT_EQ(paintsAfter([&] { label.setImages(&images); }), 0);
    EXPECT_EQ(paintsAfter([&] { label.setImageIndex(0); }), 1);
    EXPECT_EQ(paintsAfter([&] { label.setImageIndex(0); }), 0);
    EXPECT_EQ(paintsAfter([&] { label.setImagePos(ipTop); }), 1);
    EXPECT_EQ(paintsAfter([&] { label.setImagePos(ipTop); }), 0);
    EXPECT_EQ(paintsAfter([&] { label.setSpacing(6); }), 1);
    EXPECT_EQ(paintsAfter([&] { label.setSpacing(6); }), 0);
    // The glow size repaints on a change even though this label is a classic one.
    EXPECT_EQ(paintsAfter([&] { label.setGlowSize(3); }), 1);
    EXPECT_EQ(paintsAfter([&] { label.setGlowSize(3); }), 0);
    // Out of range and therefore ignored, so the value stays 3 and nothing is painted.
    EXPECT_EQ(paintsAfter([&] { label.setGlowSize(16); }), 0);
    EXPECT_EQ(paintsAfter([&] { label.setEnabled(false); }), 1);
    EXPECT_EQ(paintsAfter([&] {
                  QFont font = label.font();
                  font.setPixelSize(15);
                  label.setFont(font);
              }),
              1);
}

// The label does not own its list. When the list is deleted elsewhere, the label has to drop its
// pointer, or the next paint would read freed memory.
TEST(AeroLabel, ForgetsADestroyedImageList)
{
    Host host(false);
    TAeroLabel label(&host, FixedGlassEnvironment::classic());
    auto* images = new TImageList(16, 16);
    images->add(test::solidImage({16, 16}, Qt::red, Qt::white));
    label.setImages(images);
    label.setImageIndex(0);
    // The image has 16 x 16 = 256 pixels, and its bottom-left corner is not red, which leaves 255.
    // This first count shows that the image was drawn at all, so that the later zero means
    // something.
    EXPECT_EQ(test::countPixels(renderIn(host, label), [](QRgb p) { return p == qRgb(255, 0, 0); }),
              255);
    // The image index is still 0 afterwards; the missing list alone must keep the image away.
    delete images;
    EXPECT_EQ(label.images(), nullptr);
    EXPECT_EQ(test::countPixels(renderIn(host, label), [](QRgb p) { return p == qRgb(255, 0, 0); }),
              0);
}

TEST(AeroLabel, ReportsTheMouseEnteringAndLeaving)
{
    Host host(false);
    TAeroLabel label(&host, FixedGlassEnvironment::glass());
    // In the window the label covers x from 30 to 78 and y from 0 to 24, so (40, 10) lies on it
    // and (5, 100) does not.
    label.setGeometry(30, 0, 49, 25);
    QSignalSpy entered(&label, &TAeroLabel::mouseEntered);
    QSignalSpy left(&label, &TAeroLabel::mouseLeft);
    QSignalSpy clicked(&label, &TAeroLabel::clicked);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // The pointer is first put outside, so that the next move really crosses the label's edge.
    QTest::mouseMove(&host, QPoint(5, 100));
    QTest::mouseMove(&host, QPoint(40, 10));
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 0);
    // The point is in the label's own coordinates and is (40, 10) in the window, where the pointer
    // already is. The click therefore causes no further entering or leaving.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseMove(&host, QPoint(5, 100));
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 1);
}

// ---- pixels ----

struct Way
{
    const char* name;
    // Selects the environment for the label and, in the tests, the kind of window it stands in.
    // The two have to match.
    bool glass;
};

void PrintTo(const Way& way, std::ostream* os)
{
    *os << way.name;
}

// Each test on this fixture runs twice, on the classic way and on glass, for behaviour that must
// not depend on which one was chosen.
class LabelWays : public ::testing::TestWithParam<Way>
{
protected:
    std::shared_ptr<const GlassEnvironment> environment() const
    {
        return GetParam().glass ? FixedGlassEnvironment::glass() : FixedGlassEnvironment::classic();
    }
    static QFont alarmFont()
    {
        QFont font;
        // A size in pixels does not change with the screen's resolution, so the captions fit the
        // small labels used here.
        font.setPixelSize(11);
        return font;
    }
};

INSTANTIATE_TEST_SUITE_P(AeroLabel, LabelWays,
                         ::testing::Values(Way{"classic", false}, Way{"glass", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LabelWays, CaptionWithoutImageStartsAtSevenSix)
{
    Host host(GetParam().glass);
    host.setFont(alarmFont());
    TAeroLabel label(&host, environment());
    label.setGeometry(30, 0, 49, 25);
    label.setCaption("Hours");

    // Where "Hours" puts its ink when drawn with its top-left corner at (7, 6).
    QImage reference(label.size(), QImage::Format_ARGB32);
    // White ground and black ink give the letters' bounding box without any label involved. The
    // font is the label's own, taken after it has inherited it from the window.
    reference.fill(Qt::white);
    {
        QPainter painter(&reference);
        painter.setFont(label.font());
        painter.setPen(Qt::black);
        painter.drawText(ltrb(7, 6, 49, 25), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         "Hours");
    }
    const QRect expected = test::boundingBox(reference, isInk);
    // Without this check two empty boxes would compare equal, and a label that draws nothing would
    // pass.
    ASSERT_TRUE(expected.isValid());
    EXPECT_EQ(test::boundingBox(renderIn(host, label), isInk), expected);
}

TEST_P(LabelWays, ImageWithoutCaptionStandsAtOneOne)
{
    // Yellow is neither the image's red nor the white of its corner, so the ground cannot be
    // mistaken for either.
    Host host(GetParam().glass, {240, 140}, Qt::yellow);
    TAeroLabel label(&host, environment());
    label.setGeometry(10, 10, 49, 25);
    TImageList images(16, 16);
    images.add(test::solidImage({16, 16}, Qt::red, Qt::white));
    label.setImages(&images);
    label.setImageIndex(0);
    const QImage image = renderIn(host, label);
    // The image's red pixels (all but its keyed or masked bottom-left corner).
    EXPECT_EQ(test::boundingBox(image, [](QRgb p) { return p == qRgb(255, 0, 0); }),
              QRect(1, 1, 16, 16));
    EXPECT_EQ(test::countPixels(image, [](QRgb p) { return p == qRgb(255, 0, 0); }), 255);
}

TEST_P(LabelWays, IndexPastTheCountDrawsNoImage)
{
    Host host(GetParam().glass, {240, 140}, Qt::yellow);
    host.setFont(alarmFont());
    TAeroLabel label(&host, environment());
    label.setGeometry(10, 10, 49, 25);
    label.setCaption("Hours");
    const QImage withoutImage = renderIn(host, label);

    TImageList images(16, 16);
    images.add(test::solidImage({16, 16}, Qt::red, Qt::white));
    label.setImages(&images);
    // The list holds one image, at index 0, so 1 is the first index past its end.
    label.setImageIndex(1);
    // Equal pictures show more than a missing image: the caption has also stayed where it stands
    // without one, with no room kept beside it.
    EXPECT_EQ(renderIn(host, label), withoutImage);
}

TEST_P(LabelWays, AmpersandUnderlinesTheNextCharacter)
{
    Host host(GetParam().glass);
    host.setFont(alarmFont());
    TAeroLabel label(&host, environment());
    label.setGeometry(10, 10, 60, 25);
    label.setCaption("Hours");
    const QRect plain = test::boundingBox(renderIn(host, label), isInk);
    label.setCaption("&Hours");
    const QRect prefixed = test::boundingBox(renderIn(host, label), isInk);
    // The same text with a line below the H, which starts at the pen position
    // (left of the letter's ink) and reaches lower.
    EXPECT_LE(prefixed.left(), plain.left());
    // The line may begin left of the H's ink but not before the caption's own left edge, which is
    // at 7.
    EXPECT_GE(prefixed.left(), 7);
    // An unchanged right edge and top show that the ampersand itself was not drawn and did not
    // push the letters along.
    EXPECT_EQ(prefixed.right(), plain.right());
    EXPECT_EQ(prefixed.top(), plain.top());
    EXPECT_GT(prefixed.bottom(), plain.bottom());
}

TEST_P(LabelWays, DisablingKeepsTheLook)
{
    Host host(GetParam().glass, {240, 140}, Qt::yellow);
    TAeroLabel label(&host, environment());
    label.setGeometry(10, 10, 49, 25);
    label.setCaption("Minutes");
    const QImage enabled = renderIn(host, label);
    label.setEnabled(false);
    // Whole pictures are compared, so greyed or embossed letters would show up as a difference.
    EXPECT_EQ(renderIn(host, label), enabled);
}

TEST(AeroLabelGlass, EmptyLabelKeepsTheWindowsTintedGlass)
{
    Host host(true);
    TAeroLabel label(&host, FixedGlassEnvironment::glass());
    label.setGeometry(20, 20, 49, 25);
    const QImage under = test::parentUnder(host, label);
    // Checked first, because over clear glass the comparison below would hold without proving that
    // the tint is kept.
    ASSERT_TRUE(test::isWindowTint(under.pixel(0, 0))) << "the window's tint, not clear glass";
    EXPECT_EQ(renderIn(host, label), under);
}

TEST(AeroLabelClassic, EmptyLabelShowsItsParent)
{
    Host host(false, {240, 140}, Qt::yellow);
    TAeroLabel label(&host, FixedGlassEnvironment::classic());
    label.setGeometry(20, 20, 49, 25);
    const QImage image = renderIn(host, label);
    // All 49 x 25 = 1225 pixels are the window's yellow: the label fills in no ground of its own.
    EXPECT_EQ(test::countPixels(image, [](QRgb p) { return p == qRgb(255, 255, 0); }), 49 * 25);
}

// The label is compared pixel by pixel with the window beneath it. Changes must stay near the
// letters, nothing may become more transparent than the tint, and a glow must appear exactly when
// its size is not 0.
TEST(AeroLabelGlass, TheTintedGlassStaysWhereNoTextOrGlowIs)
{
    for (const int glow : {0, 4, 12}) {
        Host host(true);
        TAeroLabel label(&host, FixedGlassEnvironment::glass());
        label.setGeometry(0, 0, 120, 40);
        label.setCaption("Minutes");
        label.setGlowSize(glow);
        const QImage under = test::parentUnder(host, label);
        const QImage image = renderIn(host, label);
        const QRect ink = test::boundingBox(image, isInk);
        ASSERT_TRUE(ink.isValid()) << glow;
        // The letters' box widened by the glow size and one more pixel on each side: with a glow
        // of 4 that is 5 pixels each way.
        const QRect reach = ink.adjusted(-glow - 1, -glow - 1, glow + 1, glow + 1);
        // Starts as a null rectangle, which a union ignores, and grows to enclose each pixel that
        // differs from the ground.
        QRect touched;
        int glowPixels = 0; // lighter and more opaque than the tint beneath: the glow
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb drawn = image.pixel(x, y);
                const QRgb tint = under.pixel(x, y);
                // Less alpha than the ground beneath would let the desktop show through the window
                // at that spot.
                ASSERT_GE(qAlpha(drawn), qAlpha(tint)) << "a hole at " << x << "," << y;
                if (drawn != tint)
                    touched |= QRect(x, y, 1, 1);
                // The margin of 8 grey levels keeps small rounding differences from being counted
                // as glow.
                if (qGray(drawn) > qGray(tint) + 8 && qAlpha(drawn) > qAlpha(tint))
                    ++glowPixels;
            }
        }
        EXPECT_TRUE(reach.contains(touched)) << glow;
        // Without a glow not one pixel may be lighter. With one, more than 100 have to be, so that
        // a few stray pixels do not pass for it.
        if (glow == 0)
            EXPECT_EQ(glowPixels, 0);
        else
            EXPECT_GT(glowPixels, 100) << glow;
    }
}

TEST(AeroLabelGlass, KeysOutTheImagesBottomLeftColour)
{
    Host host(true);
    TAeroLabel label(&host, FixedGlassEnvironment::glass());
    label.setGeometry(0, 0, 49, 25);
    // White ground (the key, at the bottom-left), a blue square and a white pixel in it.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 4; y < 12; ++y) {
        for (int x = 4; x < 12; ++x)
            picture.setPixelColor(x, y, QColor(0, 0, 200));
    }
    // Inside the square and cut off from the white around it, yet it must vanish too: the key
    // works by colour, not by connected area.
    picture.setPixelColor(7, 7, Qt::white);
    // One step away from white in red alone. It has to be drawn, which shows that the key matches
    // exactly and has no tolerance.
    picture.setPixelColor(8, 8, QColor(254, 255, 255));
    TImageList images(16, 16);
    images.add(picture);
    label.setImages(&images);
    label.setImageIndex(0);

    const QImage under = test::parentUnder(host, label);
    const QImage image = renderIn(host, label);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb source = picture.pixel(x, y);
            // The image stands at (1, 1) in the label, hence the shift by one in both directions.
            const QRgb drawn = image.pixel(x + 1, y + 1);
            if (source == qRgb(255, 255, 255))
                EXPECT_EQ(drawn, under.pixel(x + 1, y + 1)) << x << "," << y;
            else
                EXPECT_EQ(drawn, source) << x << "," << y;
        }
    }
}

// The label has to shorten a caption in the same way as Qt's own elision does. It is drawn once
// with text shortened beforehand and once with the full text, and the two pictures must be equal.
TEST(AeroLabelGlass, TooWideCaptionEndsWithAnEllipsis)
{
    Host host(true);
    host.setFont(QFont(QString(), 9));
    TAeroLabel label(&host, FixedGlassEnvironment::glass());
    label.setGeometry(0, 0, 51, 25);
    label.setGlowSize(0);
    const QString text = "Seconds and more";
    // The caption starts at x = 7, which leaves 51 - 7 = 44 pixels of the label's width for it.
    const QString elided = label.fontMetrics().elidedText(text, Qt::ElideRight, 51 - 7);
    // If the font were so narrow that the text fitted, both pictures would show the full caption
    // and the comparison would prove nothing.
    ASSERT_NE(elided, text);
    ASSERT_TRUE(elided.endsWith(QChar(0x2026)));
    label.setCaption(elided);
    const QImage expected = renderIn(host, label);
    label.setCaption(text);
    EXPECT_EQ(renderIn(host, label), expected);
}

// The classic way adds no ellipsis. The narrow label must show the same pixels as the first 51
// columns of a wide one, which means the letters are simply cut off at the edge.
TEST(AeroLabelClassic, TooWideCaptionIsClippedAtItsRectangle)
{
    Host host(false);
    host.setFont(QFont(QString(), 9));
    TAeroLabel label(&host, FixedGlassEnvironment::classic());
    label.setGeometry(0, 0, 51, 25);
    label.setCaption("Seconds and more");
    const QImage narrow = renderIn(host, label);
    label.resize(200, 25);
    const QImage wide = renderIn(host, label).copy(0, 0, 51, 25);
    EXPECT_EQ(narrow, wide);
}

TEST(GlassPaint, KeyedImageThatCannotBeAllocatedRaises)
{
    QImage canvas(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    // Wider than any image can be: Qt refuses it without trying.
    TImageList huge(100000000, 1);
    // The exception is caught by hand because its text is checked as well as its type.
    try {
        PaintListImageKeyed(painter, QPoint(0, 0), &huge, 0);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Could not allocate memory for image");
    }
    // No list or a negative index: nothing to do, nothing raised.
    EXPECT_NO_THROW(PaintListImageKeyed(painter, QPoint(0, 0), nullptr, 0));
    // The same oversized list raises nothing here, so the index has to be checked before any
    // memory is asked for.
    EXPECT_NO_THROW(PaintListImageKeyed(painter, QPoint(0, 0), &huge, -1));
}

TEST(GlassPaint, TextBreaksLinesAtCarriageReturnsAsAtLineFeeds)
{
    // Draws the text on a clear picture of fixed size, so that two results can be compared
    // directly as images.
    const auto drawn = [](const QString& text) {
        QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        drawGlassText(painter, image.rect(), text);
        return image;
    };
    const QImage twoLines = drawn("Hours\nMinutes");
    const QImage oneLine = drawn("Hours Minutes");
    // Makes sure that a line feed does break the line. If it did not, the comparisons below would
    // be between pictures of a single line.
    ASSERT_GT(test::boundingBox(twoLines, isInk).height(),
              test::boundingBox(oneLine, isInk).height());
    EXPECT_EQ(drawn("Hours\rMinutes"), twoLines);
    // A carriage return with its line feed counts as one break. Taken as two, it would give the
    // empty line that the last check tells apart.
    EXPECT_EQ(drawn("Hours\r\nMinutes"), twoLines);
    EXPECT_NE(drawn("Hours\n\nMinutes"), twoLines) << "two breaks leave an empty line";
}

// At two device pixels a point a glass caption is drawn at that resolution: its
// letters have the very shapes of the classic caption's, drawn straight there.
TEST(AeroLabelGlass, CaptionAtTwoPixelsAPointIsAsSharpAsAClassicOne)
{
    // Indexed by the bool of the loop: 0 holds the classic picture and 1 the glass one.
    QImage pictures[2];
    for (const bool glass : {false, true}) {
        Host host(glass);
        QFont font;
        font.setPixelSize(11);
        host.setFont(font);
        TAeroLabel label(&host,
                         glass ? FixedGlassEnvironment::glass() : FixedGlassEnvironment::classic());
        label.setGeometry(30, 0, 49, 25);
        label.setCaption("Minutes");
        // A glow would add pixels around the letters and spoil the comparison with the classic
        // caption, which has none.
        label.setGlowSize(0);
        const QImage image = test::renderAt(host, 2);
        ASSERT_EQ(image.size(), host.size() * 2);
        // Position and size are in points, so both are doubled: the label at (30, 0) of 49 x 25 is
        // cut out at (60, 0) as 98 x 50 pixels.
        pictures[glass] = image.copy(QRect(label.pos() * 2, label.size() * 2));
    }
    const int inked = test::countPixels(pictures[0], isInk);
    // Enough ink is required first, because the limit below is a share of it.
    ASSERT_GT(inked, 100);
    // The two ways need not agree in each pixel; a difference below a tenth of the classic
    // caption's ink is accepted.
    EXPECT_LT(test::inkDifference(pictures[1], pictures[0]), inked / 10);
}

// Records the three mouse signals of a control. They are named by their signatures as text, so one
// struct serves both control classes through a plain QObject pointer. A signature that does not
// match fails at run time and not when compiling: that spy stays empty.
struct MouseSpies
{
    explicit MouseSpies(QObject* control)
        : down(control, SIGNAL(mouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint))),
          moved(control, SIGNAL(mouseMoved(Qt::MouseButtons, Qt::KeyboardModifiers, QPoint))),
          up(control, SIGNAL(mouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)))
    {}
    QSignalSpy down;
    QSignalSpy moved;
    QSignalSpy up;
};

// Both glass controls report the mouse as any control does.
TEST(GlassControls, ReportMouseDownMoveAndUp)
{
    Host host(false);
    // Owned by the window, which deletes its children when it goes.
    auto* label = new TAeroLabel(&host, FixedGlassEnvironment::classic());
    label->setGeometry(10, 10, 49, 25);
    auto* button = new TAeroSpeedButton(&host, FixedGlassEnvironment::classic());
    button->setGeometry(80, 10, 17, 54);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    for (QWidget* control : {static_cast<QWidget*>(label), static_cast<QWidget*>(button)}) {
        SCOPED_TRACE(control->metaObject()->className());
        // Made anew for each control, so the counts start from zero.
        MouseSpies spies(control);
        // The right button and Shift are used here and the left button in the double click, so
        // that a control reporting a fixed button would be found out.
        QTest::mousePress(control, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 6));
        QTest::mouseMove(control, QPoint(7, 8));
        QTest::mouseRelease(control, Qt::RightButton, Qt::ShiftModifier, QPoint(7, 8));
        test::doubleClick(*control, QPoint(3, 4));

        // The double click: a press, a release, its second press and a release.
        ASSERT_EQ(spies.down.count(), 3);
        EXPECT_EQ(spies.down[0][0].value<Qt::MouseButton>(), Qt::RightButton);
        EXPECT_EQ(spies.down[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
        EXPECT_EQ(spies.down[0][2].toPoint(), QPoint(5, 6));
        // Qt delivers the second press of a double click as an event of its own kind, and the
        // control must report it as a press like any other.
        EXPECT_EQ(spies.down[2][0].value<Qt::MouseButton>(), Qt::LeftButton);
        EXPECT_EQ(spies.down[2][2].toPoint(), QPoint(3, 4));
        // Further moves may be reported besides the one made here, so a least number is asked for
        // and the first one is examined.
        ASSERT_GE(spies.moved.count(), 1);
        EXPECT_EQ(spies.moved[0][2].toPoint(), QPoint(7, 8));
        ASSERT_EQ(spies.up.count(), 3);
        EXPECT_EQ(spies.up[0][0].value<Qt::MouseButton>(), Qt::RightButton);
        EXPECT_EQ(spies.up[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
        EXPECT_EQ(spies.up[0][2].toPoint(), QPoint(7, 8));
        EXPECT_EQ(spies.up[2][0].value<Qt::MouseButton>(), Qt::LeftButton);
    }
}
} // namespace
} // namespace tindra
