// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the table from Windows zone names to IANA ones that the calendar
// reader links. Calendars from Outlook and Exchange name Windows zones, which
// libical does not know; Qt carries Unicode's table of them, and the engine,
// which has no Qt, takes it from here at build time.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <map>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || args[1] != QLatin1String("--output")) {
        std::fprintf(stderr, "usage: MakeWindowsZones --output FILE.cpp\n");
        return 2;
    }
    std::map<QByteArray, QByteArray> table;
    // Qt lists the Windows names only through the IANA zones they stand for.
    for (const QByteArray& zone : QTimeZone::availableTimeZoneIds()) {
        const QByteArray windows = QTimeZone::ianaIdToWindowsId(zone);
        if (windows.isEmpty())
            continue;
        const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(windows);
        if (!iana.isEmpty())
            table.emplace(windows, iana);
    }
    QByteArray out = "// Made by MakeWindowsZones from Qt's table; not to be edited.\n"
                     "#include \"CalendarReader.h\"\n\n#include <algorithm>\n#include "
                     "<iterator>\n#include <utility>\n\nnamespace tindra {\n\nnamespace {\n\n"
                     "constexpr std::pair<std::string_view, std::string_view> Zones[] = {\n";
    for (const auto& [windows, iana] : table)
        out += "    {\"" + windows + "\", \"" + iana + "\"},\n";
    out += "};\n\n} // namespace\n\nstd::string_view IanaZoneForWindowsZone(std::string_view "
           "windowsName)\n{\n    const auto* it = std::lower_bound(std::begin(Zones), "
           "std::end(Zones), windowsName,\n        [](const auto& z, std::string_view n) { return "
           "z.first < n; });\n    if (it == std::end(Zones) || it->first != windowsName)\n        "
           "return {};\n    return it->second;\n}\n\n} // namespace tindra\n";
    QFile file(args[2]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        std::fprintf(stderr, "MakeWindowsZones: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return table.empty() ? 1 : 0;
}
