// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the engine's table of which locales write their times on the 12-hour
// clock, from Qt's own locale data, so that the companion, which has no Qt at
// run time, chooses the clock the program's window chooses.
//
//   MakeLocaleClocks OUTPUT.cpp

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include <map>

namespace {

// A format's quoted text is literal: "HH 'h' mm" has no AM/PM in it.
bool TwelveHour(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression(QStringLiteral("'[^']*'")));
    return format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeLocaleClocks OUTPUT.cpp\n");
        return 2;
    }
    std::map<QByteArray, bool> table;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        if (locale.language() == QLocale::C)
            continue;
        table.emplace(locale.name().toLatin1(), TwelveHour(locale));
        // A language alone stands for the territory Qt gives it first.
        const QLocale main(locale.language());
        table.emplace(main.name().section(QLatin1Char('_'), 0, 0).toLatin1(), TwelveHour(main));
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "MakeLocaleClocks: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "// Made by i18n/MakeLocaleClocks from Qt " << QT_VERSION_STR << "'s locale data.\n"
        << "#include \"HourClock.h\"\n\nnamespace tindra {\n\nnamespace {\n"
        << "constexpr LocaleClockEntry entries[] = {\n";
    for (const auto& [name, twelve] : table)
        out << "    {\"" << name << "\", " << (twelve ? "true" : "false") << "},\n";
    out << "};\n} // namespace\n\nstd::span<const LocaleClockEntry> LocaleClockTable()\n{\n"
        << "    return entries;\n}\n\n} // namespace tindra\n";
    return 0;
}
