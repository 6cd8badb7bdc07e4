// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of painting the alarm window's glass controls: a 49 x 25 heading and a
// 17 x 54 arrow button, each in the classic, themed and glass ways, and of making
// the arrow's state images. Nothing is cached between glass paints, so these are
// the costs of every repaint.
#include "AeroButtons.h"
#include "AeroLabel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace tindra;

// Index 0 is classic and 1 themed; every other value falls to glass, so the benchmarks' range of 0
// to 2 reaches each way once.
std::shared_ptr<const GlassEnvironment> way(int index)
{
    switch (index) {
    case 0:
        return FixedGlassEnvironment::classic();
    case 1:
        return FixedGlassEnvironment::themed();
    default:
        return FixedGlassEnvironment::glass();
    }
}

QImage arrow()
{
    QImage image(13, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < 13; ++x) {
        // The half height shrinks from 24 at x = 0 to 24 - 23 = 1 at x = 12, so the columns run
        // from rows 1 to 48 down to rows 24 and 25, inside the 50 rows.
        const int half = 24 - (x * 23) / 12;
        for (int y = 25 - half; y < 25 + half; ++y)
            image.setPixelColor(x, y, x % 2 ? QColor(70, 90, 130) : QColor(Qt::black));
    }
    return image;
}

// The parent the measured control is built on, never shown. A control must be declared after it:
// destroyed first, it leaves the parent, which would otherwise delete a child living on the stack.
struct Window
{
    explicit Window(int index) : environment(way(index))
    {
        if (index == 2)
            host.setAttribute(Qt::WA_TranslucentBackground);
        host.resize(260, 130);
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(11);
        host.setFont(font);
    }
    std::shared_ptr<const GlassEnvironment> environment;
    QWidget host;
};

void LabelPaint(benchmark::State& state)
{
    Window window(static_cast<int>(state.range(0)));
    TAeroLabel label(&window.host, window.environment);
    label.setGeometry(88, 0, 49, 25);
    label.setCaption(QStringLiteral("Minutes"));
    // Made once outside the loop, so that its allocation is not timed with the painting.
    QImage target(label.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        label.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(LabelPaint)->ArgName("way")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void ButtonPaint(benchmark::State& state)
{
    Window window(static_cast<int>(state.range(0)));
    TAeroSpeedButton button(&window.host, window.environment);
    button.setGeometry(219, 66, 17, 54);
    button.setGlyph(arrow());
    QImage target(button.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        button.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(ButtonPaint)->ArgName("way")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void MakeStateImages(benchmark::State& state)
{
    TButtonGlyph glyph;
    const QImage bitmap = arrow();
    for (auto _ : state) {
        // Set anew in each pass, so that both state images are made again rather than possibly
        // reused from the pass before.
        glyph.setGlyph(bitmap); // releases the images
        benchmark::DoNotOptimize(glyph.MakeStateImage(bsUp));
        benchmark::DoNotOptimize(glyph.MakeStateImage(bsDisabled));
    }
}
BENCHMARK(MakeStateImages)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Widgets need the application object, so it comes before any benchmark runs; it also takes
    // Qt's own options out of the arguments before the benchmark library reads them.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
