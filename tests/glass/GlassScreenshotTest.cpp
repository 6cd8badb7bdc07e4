// SPDX-License-Identifier: GPL-3.0-or-later
// The alarm window's glass controls as the window places them: the column headings
// "Hours", "Minutes" and "Seconds" and the arrow buttons, drawn on glass and off
// glass. The pictures are kept as artefacts; the checks are on their pixels.
#include "AeroButtons.h"
#include "AeroLabel.h"
#include "GlassTestSupport.h"

#include <QFontInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace tindra {
namespace {

using test::Host;

constexpr QSize kClient(554, 206);
constexpr QRect kShown(0, 0, 554, 128); // the rows the glass controls live in
constexpr QRect kExpand(219, 66, 17, 54);
constexpr QRect kShrink(537, 66, 17, 54);

// The alarm window's glass controls on a host window.
struct AlarmScene
{
    AlarmScene(bool glass, std::shared_ptr<const GlassEnvironment> environment)
        : host(glass, kClient)
    {
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(11);
        host.setFont(font);
        const auto label = [&](QRect geometry, const char* caption) {
            auto* l = new TAeroLabel(&host, environment);
            l->setGeometry(geometry);
            l->setCaption(caption);
            return l;
        };
        const auto arrow = [&](QRect geometry, bool right) {
            auto* b = new TAeroSpeedButton(&host, environment);
            b->setGeometry(geometry);
            b->setGlyph(test::arrowGlyph(right));
            return b;
        };
        label({30, 0, 49, 25}, "Hours");
        label({88, 0, 49, 25}, "Minutes");
        label({155, 0, 51, 25}, "Seconds");
        expand = arrow(kExpand, true);
        shrink = arrow(kShrink, false);
        arrow({559, 66, 17, 54}, false); // AeroSpeedButton1, beyond the client area
    }

    Host host;
    TAeroSpeedButton* expand = nullptr;
    TAeroSpeedButton* shrink = nullptr;
};

// What a desktop behind the window might show: the glass lets it through.
QImage desktop(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(120, 180, 120));
    painter.fillRect(image.rect(), sky);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 6));
    for (int x = -size.height(); x < size.width(); x += 40)
        painter.drawLine(x, size.height(), x + size.height(), 0);
    return image;
}

QImage checkerboard(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (int y = 0; y < size.height(); y += 8) {
        for (int x = 0; x < size.width(); x += 8)
            painter.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(204, 204, 204) : Qt::white);
    }
    return image;
}

QImage over(const QImage& background, const QImage& window)
{
    QImage out = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter(&out).drawImage(0, 0, window);
    return out.convertToFormat(QImage::Format_ARGB32);
}

// Rows of pictures with a title above each, saved as one PNG.
void saveSheet(const QString& fileName, const std::vector<std::pair<QString, QImage>>& rows)
{
    const int titleHeight = 18;
    int width = 0;
    int height = 0;
    for (const auto& [title, image] : rows) {
        width = std::max(width, image.width() + 16);
        height += titleHeight + image.height() + 8;
    }
    QImage sheet(width, height + 8, QImage::Format_ARGB32);
    sheet.fill(QColor(64, 64, 64));
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    int y = 8;
    for (const auto& [title, image] : rows) {
        painter.drawText(QRect(8, y, width - 16, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         title);
        y += titleHeight;
        painter.drawImage(8, y, image);
        y += image.height() + 8;
    }
    painter.end();
    EXPECT_TRUE(test::SaveArtefact(sheet, fileName));
}

QImage zoomed(const QImage& image, int factor)
{
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Every pixel of the arrow glyph drawn at `at` in `image`: white keyed out (what is
// behind it passes the test, given the pixel and its place in the glyph), the
// stripes as they are.
void expectArrowAt(const QImage& image, QPoint at, bool right,
                   const std::function<bool(QRgb, QPoint)>& isBackground)
{
    const QImage glyph = test::arrowGlyph(right);
    int stripes = 0;
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            const QRgb drawn = image.pixel(at.x() + x, at.y() + y);
            if (glyph.pixel(x, y) == qRgb(255, 255, 255)) {
                ASSERT_TRUE(isBackground(drawn, QPoint(x, y)))
                    << x << "," << y << " " << std::hex << drawn;
            } else {
                ASSERT_EQ(drawn, glyph.pixel(x, y)) << x << "," << y;
                ++stripes;
            }
        }
    }
    EXPECT_GT(stripes, 300);
}

// The window's captions are Tahoma (the test main registers Wine's where the
// system has none); without it, a wider substitute makes "Minutes" and
// "Seconds" too wide for the glass headings, which then end in "...".
QString useTahoma()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    return QFontInfo(font).family();
}

TEST(GlassScreenshot, AlarmWindowControlsOnAndOffGlass)
{
    const QString family = useTahoma();
    AlarmScene glass(true, FixedGlassEnvironment::glass());
    AlarmScene themed(false, FixedGlassEnvironment::themed());
    AlarmScene classic(false, FixedGlassEnvironment::classic());

    const QImage onGlass = test::render(glass.host).copy(kShown);
    const QImage offGlass = test::render(themed.host).copy(kShown);
    const QImage classicLook = test::render(classic.host).copy(kShown);
    saveSheet("glass-alarm-window.png",
              {{QString("On glass, as the desktop shows it (captions in %1)").arg(family),
                over(desktop(kShown.size()), onGlass)},
               {"On glass, the window's own pixels (transparency as a checkerboard)",
                over(checkerboard(kShown.size()), onGlass)},
               {"On glass, the narrow view's part, twice the size",
                zoomed(over(desktop(kShown.size()), onGlass).copy(0, 0, 240, 128), 2)},
               {"Off glass, themed", offGlass},
               {"Classic (themes off)", classicLook}});

    ASSERT_TRUE(glass.expand->onGlass());
    EXPECT_FALSE(themed.expand->onGlass());

    // On glass: the arrows' white is the window's tinted glass, and so is every
    // pixel where no caption, glow or stripe is.
    Host bare(true, kClient);
    const QImage tint = test::render(bare).copy(kShown);
    ASSERT_TRUE(test::isWindowTint(tint.pixel(0, 0)));
    const auto glassAt = [&tint](QPoint at) {
        return [&tint, at](QRgb p, QPoint g) { return p == tint.pixel(at + g); };
    };
    expectArrowAt(onGlass, kExpand.topLeft() + QPoint(2, 2), true,
                  glassAt(kExpand.topLeft() + QPoint(2, 2)));
    expectArrowAt(onGlass, kShrink.topLeft() + QPoint(2, 2), false,
                  glassAt(kShrink.topLeft() + QPoint(2, 2)));
    QRect touched;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 215; ++x) {
            if (onGlass.pixel(x, y) != tint.pixel(x, y))
                touched |= QRect(x, y, 1, 1);
        }
    }
    EXPECT_TRUE(QRect(30 - 1, 0, 206 - 30 + 2, 25).contains(touched))
        << touched.x() << "," << touched.width();
    const QRect ink = test::boundingBox(onGlass.copy(30, 0, 49, 25), test::isInk);
    EXPECT_EQ(ink.topLeft().y(),
              test::boundingBox(classicLook.copy(30, 0, 49, 25), test::isInk).top());

    // Off glass: the arrows stand on the window's colour, in the same place.
    const QRgb window = themed.host.palette().color(QPalette::Window).rgb();
    const auto windowColour = [window](QRgb p, QPoint) { return p == window; };
    expectArrowAt(offGlass, kExpand.topLeft() + QPoint(2, 2), true, windowColour);
    expectArrowAt(classicLook, kExpand.topLeft() + QPoint(2, 2), true, windowColour);
    expectArrowAt(classicLook, kShrink.topLeft() + QPoint(2, 2), false, windowColour);
}

// On a screen of two device pixels a point the glass captions are as sharp as
// the classic ones: each is drawn at the screen's own resolution.
TEST(GlassScreenshot, AlarmWindowControlsAtTwoPixelsAPoint)
{
    AlarmScene glass(true, FixedGlassEnvironment::glass());
    AlarmScene classic(false, FixedGlassEnvironment::classic());
    const QRect shown(0, 0, 240, 128);
    const QImage onGlass =
        test::renderAt(glass.host, 2).copy(QRect(QPoint(0, 0), shown.size() * 2));
    const QImage classicLook =
        test::renderAt(classic.host, 2).copy(QRect(QPoint(0, 0), shown.size() * 2));
    saveSheet("glass-alarm-window-2x.png",
              {{"On glass at 2x, as the desktop shows it", over(desktop(onGlass.size()), onGlass)},
               {"Classic at 2x", classicLook},
               {"The heading \"Minutes\" on glass at 2x, four times the size",
                zoomed(over(desktop(onGlass.size()), onGlass).copy(176, 0, 98, 50), 4)}});

    // The ink of each heading: the letters of the glass ones have the shapes of
    // the classic ones, both drawn at 2x (glow aside, which is lighter than ink).
    for (const QRect heading : {QRect(30, 0, 49, 25), QRect(88, 0, 49, 25)}) {
        const QRect pixels(heading.topLeft() * 2, heading.size() * 2);
        const int inked = test::countPixels(classicLook.copy(pixels), test::isInk);
        ASSERT_GT(inked, 100);
        EXPECT_LT(test::inkDifference(onGlass.copy(pixels), classicLook.copy(pixels)), inked / 10);
    }
}

TEST(GlassScreenshot, ArrowButtonInItsStates)
{
    std::vector<std::pair<QString, QImage>> rows;
    struct Look
    {
        const char* title;
        bool glass;
        std::shared_ptr<FixedGlassEnvironment> environment;
    };
    const Look looks[] = {{"On glass", true, FixedGlassEnvironment::glass()},
                          {"Off glass, themed", false, FixedGlassEnvironment::themed()},
                          {"Classic", false, FixedGlassEnvironment::classic()}};
    for (const Look& look : looks) {
        AlarmScene scene(look.glass, look.environment);
        scene.host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.host));
        TAeroSpeedButton& button = *scene.expand;
        const auto shot = [&] {
            const QImage image = test::render(scene.host).copy(kExpand.adjusted(-3, -3, 3, 3));
            return look.glass ? over(desktop(image.size()), image) : image;
        };
        QTest::mouseMove(&scene.host, QPoint(5, 150));
        const QImage rest = shot();
        QTest::mouseMove(&button, QPoint(8, 27));
        const QImage hot = shot();
        EXPECT_TRUE(button.mouseInControl());
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(8, 27));
        const QImage pressed = shot();
        EXPECT_EQ(button.state(), bsDown);
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(8, 27));
        QTest::mouseMove(&scene.host, QPoint(5, 150));
        button.setEnabled(false);
        const QImage disabled = shot();

        QImage strip(4 * (rest.width() + 4), rest.height(), QImage::Format_ARGB32);
        strip.fill(Qt::transparent);
        QPainter painter(&strip);
        int x = 0;
        for (const QImage& image : {rest, hot, pressed, disabled}) {
            painter.drawImage(x, 0, image);
            x += image.width() + 4;
        }
        painter.end();
        rows.push_back({QString("%1: at rest, mouse over, pressed, disabled").arg(look.title),
                        zoomed(strip, 3)});
    }
    saveSheet("glass-arrow-button-states.png", rows);
}

} // namespace
} // namespace tindra
