// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's generated assets into a folder: the default alarm sound
// (a soft three-bell chime, rung twice), the icon picture at the hicolor sizes
// asked for and, drawn by the same code, the scalable icon.
//   tindra-make-assets OUTPUT_FOLDER [ICON_SIZE...]

#include "AlarmClockIcon.h"
#include "DataLayout.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Rate = 22050;

// A struck bell: a few inharmonic partials, each dying away at its own pace.
void AddBell(std::vector<double>& out, double startSeconds, double frequency, double gain)
{
    struct Partial
    {
        double ratio, level, decay;
    };
    static constexpr Partial partials[] = {
        {1.0, 1.0, 2.2}, {2.0, 0.45, 3.5}, {2.76, 0.25, 5.0}, {5.4, 0.12, 8.0}, {0.5, 0.15, 1.6},
    };
    const auto start = static_cast<std::size_t>(startSeconds * Rate);
    for (std::size_t i = start; i < out.size(); ++i) {
        const double t = double(i - start) / Rate;
        const double attack = std::min(1.0, t / 0.004); // no click at the strike
        double v = 0;
        for (const Partial& p : partials)
            v += p.level * std::exp(-p.decay * t) * std::sin(2 * M_PI * frequency * p.ratio * t);
        out[i] += gain * attack * v;
    }
}

bool WriteWave(const QString& path, const std::vector<double>& samples)
{
    QByteArray data;
    for (double s : samples) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        data.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    }
    auto le32 = [](std::uint32_t v) {
        const char b[] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        return QByteArray(b, 4);
    };
    auto le16 = [](std::uint16_t v) {
        const char b[] = {char(v), char(v >> 8)};
        return QByteArray(b, 2);
    };
    QByteArray wav = "RIFF" + le32(36 + data.size()) + "WAVE";
    wav += "fmt " + le32(16) + le16(1) + le16(1) + le32(Rate) + le32(Rate * 2) + le16(2) + le16(16);
    wav += "data" + le32(data.size()) + data;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(wav) == wav.size();
}

// The picture as an SVG document on the drawing's own grid: the desktop scales
// it to any size a launcher or a high-density screen asks for.
bool WriteScalableIcon(const QString& path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(tindra::AlarmClockGrid, tindra::AlarmClockGrid));
    svg.setViewBox(QRect(0, 0, tindra::AlarmClockGrid, tindra::AlarmClockGrid));
    svg.setTitle(QStringLiteral("Tindra"));
    svg.setDescription(QStringLiteral("An alarm clock with two bells"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    tindra::DrawAlarmClock(p);
    return p.end();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tindra-make-assets OUTPUT_FOLDER [ICON_SIZE...]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path()))
        return 1;

    std::vector<double> sound(static_cast<std::size_t>(3.2 * Rate), 0.0);
    // E5, G#5, B5, then the octave: a major arpeggio, twice.
    const double notes[] = {659.25, 830.61, 987.77, 1318.51};
    for (int round = 0; round < 2; ++round)
        for (int n = 0; n < 4; ++n)
            AddBell(sound, round * 1.4 + n * 0.16, notes[n], 0.28);
    // Fade out the last 150 ms so the end joins the next play-through cleanly.
    const std::size_t fade = Rate * 15 / 100;
    for (std::size_t i = 0; i < fade; ++i)
        sound[sound.size() - fade + i] *= 1.0 - double(i) / fade;

    if (!WriteWave(out.filePath(QString::fromLatin1(tindra::DefaultSoundFileName)), sound))
        return 1;
    if (!tindra::AlarmClockImage(256).save(out.filePath(QStringLiteral("tindra.png"))))
        return 1;
    // The desktop's menus and docks pick the size nearest to theirs from the
    // hicolor theme; a drawing made at each size stays sharp where a scaled
    // one would blur.
    const QString scalable = QStringLiteral("icons/hicolor/scalable/apps");
    if (!QDir(out).mkpath(scalable) ||
        !WriteScalableIcon(out.filePath(scalable + QStringLiteral("/tindra.svg"))))
        return 1;
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString dir = QStringLiteral("icons/hicolor/%1x%1/apps").arg(size);
        if (size <= 0 || !QDir(out).mkpath(dir) ||
            !tindra::AlarmClockImage(size).save(
                out.filePath(dir + QStringLiteral("/tindra.png"))) ||
            !tindra::RingingAlarmClockImage(size).save(out.filePath(
                dir + QStringLiteral("/%1.png").arg(QLatin1String(tindra::RingingIconName)))))
            return 1;
    }
    return 0;
}
