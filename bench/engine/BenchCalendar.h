// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmarks' calendar: events weekly on some days, one in ten with a
// moved instance, in four kinds of zone (a VTIMEZONE-less IANA zone twice, a
// Windows name, floating), each with a DISPLAY alarm and the moved ones with an
// AUDIO alarm.

#include <cstdio>
#include <fstream>
#include <string>

namespace tindra::bench {

inline std::string Zone(int i)
{
    switch (i % 4) {
    case 0:
        return ";TZID=Europe/Berlin";
    case 1:
        return ";TZID=America/New_York";
    case 2:
        return ";TZID=W. Europe Standard Time";
    default:
        return ""; // floating
    }
}

inline std::string Start(int i, int day)
{
    char text[32];
    std::snprintf(text, sizeof text, "2026%02d%02dT%02d%02d00", 1 + (i % 5), day, 6 + i % 12,
                  (i * 7) % 60);
    return text;
}

inline void WriteCalendar(const std::string& path, int events)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tindra bench//EN\r\n";
    static const char* days[] = {"MO", "TU,TH", "MO,WE,FR", "SA,SU", "FR"};
    for (int i = 0; i < events; ++i) {
        const std::string uid = "bench-" + std::to_string(i) + "@tindra";
        out << "BEGIN:VEVENT\r\nUID:" << uid << "\r\nDTSTART" << Zone(i) << ":"
            << Start(i, 1 + i % 28)
            << "\r\nDURATION:PT1H\r\nRRULE:FREQ=WEEKLY;BYDAY=" << days[i % 5]
            << "\r\nSUMMARY:Event " << i
            << "\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\nEND:"
               "VEVENT\r\n";
        if (i % 10 == 0)
            out << "BEGIN:VEVENT\r\nUID:" << uid << "\r\nRECURRENCE-ID" << Zone(i) << ":"
                << Start(i, 1 + i % 28) << "\r\nDTSTART" << Zone(i) << ":"
                << Start(i + 1, 2 + i % 27) << "\r\nDURATION:PT1H\r\nSUMMARY:Moved " << i
                << "\r\nBEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\nEND:"
                   "VEVENT\r\n";
    }
    out << "END:VCALENDAR\r\n";
}

} // namespace tindra::bench
