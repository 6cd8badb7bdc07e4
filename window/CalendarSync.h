// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeping the caches of the calendars of servers up to date while the program
// runs: tindra-caldav, the helper beside the program, is run for each sync as a
// child process and read when it ends, so that the program links no network and
// no server can hold up its event loop. A sync runs after the first arming, every
// [Alarm] Calendar Sync Minutes, after a resume from suspend, and when the user
// or the companion asks; one per calendar at a time, each killed when it
// outlives its bound, and after a failure not again before its back-off. A
// refused or missing password pauses the calendar and asks the user, never
// while an alarm rings; a password given where no keychain keeps it stays in
// memory for the session.

#include "CalendarSource.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QProcess;

namespace tindra {

inline constexpr const char* CalendarSyncMinutesKey = "Calendar Sync Minutes";
inline constexpr int DefaultCalendarSyncMinutes = 15;
// The minutes a setting says, the default where it says none or nonsense.
int CalendarSyncMinutes(const QString& setting);

class CalendarSync final : public QObject
{
    Q_OBJECT
public:
    // The helper's exit codes the program acts on (caldav/main.cpp).
    static constexpr int HelperWrongPassword = 4;
    static constexpr int HelperNoPassword = 5;
    // A sync's few requests are each bounded by the helper; one that outlives
    // them all is stuck, and is killed.
    static constexpr int HelperBoundMs = 5 * 60 * 1000;
    // After the n-th failure in a row, no sync before 2^(n-1) minutes, at most an hour.
    static constexpr int FirstBackOffMs = 60 * 1000;
    static constexpr int LongestBackOffMs = 60 * 60 * 1000;

    struct Parts
    {
        QString helper;        // the helper's path
        std::string alarmFile; // the calendars' list and caches lie beside it
        int intervalMinutes = DefaultCalendarSyncMinutes;
        std::function<bool()> ringing; // no question while an alarm rings
        int boundMs = HelperBoundMs;   // a helper running longer is killed
    };
    explicit CalendarSync(Parts parts, QObject* parent = nullptr);
    ~CalendarSync() override;

    // The first round, the timer and the resume from suspend.
    void Start();
    // Syncs the calendars of servers in the list (or the one named) now, their
    // back-off forgotten; a paused one asks for its password again. Returns
    // how many calendars it acts on, none when the list holds no such calendar.
    int SyncNow(const std::string& name = {});
    // A round of the timer: only calendars neither running, paused nor backing off.
    void SyncDue();
    // The ring ended: a question held back is asked now.
    void RingingChanged(bool ringing);
    // The user's answer to the password question; an empty one (Cancel) leaves
    // the calendar paused.
    void GivePassword(const std::string& name, const QString& password);

    // Asks the server which calendars the user has there (discovery, as the
    // companion's add does); the answer is Discovered.
    void Discover(const QString& url, const QString& user, const QString& password, bool allowHttp);
    // The first sync of a calendar just added, with the password the user gave,
    // which goes to the keychain once it syncs.
    void SyncWith(const std::string& name, const QString& password);

    // A server calendar taken out of the list: its cache and state go (where
    // they are in the folder of caches), and its password with the last
    // calendar of its account.
    void Forget(const CalendarEntry& gone, const std::vector<CalendarEntry>& kept);

    bool Running(const std::string& name) const;
    bool Paused(const std::string& name) const;
    // Whether a failure holds the calendar's next sync back.
    bool BackingOff(const std::string& name) const;

signals:
    // The calendars found (their addresses and names), or why none were.
    void Discovered(const QStringList& urls, const QStringList& names, const QString& error);
    // A cache was written anew: the sources are to be read again.
    void CachesChanged();
    // A sync ended, well or not: its state beside the cache says how.
    void Finished(const QString& name);
    // A failure for the user, told once until the calendar syncs again.
    void Failed(const QString& name, const QString& error);
    // The password question, for a calendar paused by its password.
    void PasswordWanted(const QString& name, const QString& user, const QString& server,
                        const QString& error);

private:
    struct Calendar
    {
        std::unique_ptr<QProcess> process;
        QTimer bound, retry;
        int failures = 0;
        bool paused = false;
        QString told;                 // the failure last told
        std::optional<QString> given; // the password the user just gave, until it is kept
    };
    Calendar& Of(const std::string& name);
    std::vector<CalendarEntry> ServerCalendars() const;
    bool Begin(const CalendarEntry& e);
    void Ended(const CalendarEntry& e, int code, const QByteArray& answer);
    void RemoveDeletedOnServer(const CalendarEntry& e);
    void BackOff(Calendar& c);
    void Ask(const std::string& name);
    void AskNext();
    void Keep(const CalendarEntry& e, const QString& password);
    void FollowResume();
    Q_SLOT void PrepareForSleep(bool sleeping);

    Parts parts_;
    QTimer rounds_;
    std::map<std::string, Calendar> calendars_;
    // Passwords no keychain keeps, by the keychain's key, for this session only.
    std::map<std::string, QString> sessionPasswords_;
    std::set<std::string> toAsk_;
    std::optional<std::string> asking_; // the calendar the question shows for
    bool followingResume_ = false;
};

} // namespace tindra
