// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The companion as the tests run it against a server: a home of its own, the
// calendar list beside its alarm file, and an event as a server holds one.

#include "CalendarSource.h"
#include "Servers.h"
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tindra::test {

namespace fs = std::filesystem;

inline const TDateTime Now = EncodeDateTime(2027, 1, 4, 8, 0, 0);

inline std::string Event(const std::string& uid, const std::string& start,
                         const std::string& summary)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tindra tests//EN\r\nBEGIN:VEVENT\r\n"
           "UID:" +
           uid + "\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:" + start +
           "\r\nDURATION:PT1H\r\nSUMMARY:" + summary +
           "\r\nBEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\nEND:VEVENT\r\n"
           "END:VCALENDAR\r\n";
}

inline std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A home of its own for the companion, with the data folder inside it.
class Home
{
public:
    Home() { fs::create_directories(dir_.Path() / "Documents"); }
    std::string AlarmFile() const
    {
        return (dir_.Path() / "Documents/lumetrix/Tindra/Alarms.alm").string();
    }
    // The companion; a password, if any, on its standard input.
    Output Companion(std::vector<std::string> args, const std::string& password = {}) const
    {
        args.insert(args.begin(), TINDRA_ALARMS_BIN);
        if (!password.empty())
            args.push_back("--password-stdin");
        // Short bounds, so that a server that hangs costs a test seconds.
        std::vector<std::string> env{"HOME=" + dir_.Path().string(),
                                     "XDG_CONFIG_HOME=" + dir_.File(".config"),
                                     "TINDRA_CALDAV_TIMEOUT_MS=4000",
                                     "TINDRA_CALDAV_IDLE_MS=1500",
                                     "LANG=C.UTF-8",
                                     "LANGUAGE=",
                                     "LC_ALL="};
        // Without the test desktop's keychain a password is given to each run.
        if (!keychain_)
            env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + dir_.File("no-bus"));
        return Run(args, password.empty() ? "" : password + "\n", env);
    }
    // The desktop's keychain from here on (the test desktop's own).
    void UseKeychain() { keychain_ = true; }
    std::vector<CalendarEntry> List() const
    {
        return ReadCalendarList(CalendarListBeside(AlarmFile()));
    }
    void SetList(const std::vector<CalendarEntry>& list) const
    {
        WriteCalendarList(CalendarListBeside(AlarmFile()), list);
    }
    // The alarms the cache of the first calendar rings, as the program reads it.
    std::vector<Occurrence> Alarms() const
    {
        const FixedClock clock(Now);
        CalendarSource source(List().at(0), clock);
        return source.Upcoming(Now);
    }

private:
    TempDir dir_;
    bool keychain_ = false;
};

inline std::string PasswordOf(const Server& s)
{
    return s.Auth() ? Server::Password : "-";
}

} // namespace tindra::test
