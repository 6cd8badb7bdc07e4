// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarSync.h"

#include "SyncState.h"

#include <QDBusConnection>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>

namespace tindra {

namespace {

// Runs a helper program as a child process to sync server calendars, reads its JSON answer and
// turns the outcome into signals, waits and password questions. A timer round, a retry, a resume
// or a request leads to Begin, which starts the process; its end leads to Ended, which sorts
// success, a refused password and other failures. State per calendar lives in calendars_ by name,
// while the list file, read anew at these steps, decides which calendars exist. Password questions
// wait in toAsk_ and go out one at a time, the next after GivePassword has answered the last.
constexpr int MinuteMs = 60 * 1000;
// An answer is one line; more is not read.
constexpr qint64 LongestAnswer = 64 * 1024;

// Text that is no JSON object, or an object without the key, gives an empty string, for which
// Ended puts in words of its own.
QString ErrorOf(const QByteArray& answer)
{
    return QJsonDocument::fromJson(answer).object().value(QLatin1String("error")).toString();
}

// The part shared by the sync, discover, store-password and forget-password calls; a caller adds
// further options after it. The password is never among them, since other processes can see a
// process's arguments; it goes through standard input.
QStringList HelperArguments(const char* command, const CalendarEntry& e)
{
    QStringList args{QString::fromLatin1(command), QStringLiteral("--url"),
                     QString::fromStdString(e.Server), QStringLiteral("--user"),
                     QString::fromStdString(e.User)};
    if (e.AllowHttp)
        args << QStringLiteral("--allow-http");
    return args;
}

// Session passwords go by the keychain's key rather than the calendar's name, so calendars with
// the same key share one, and Forget can tell whether another still needs it.
std::string PasswordKey(const CalendarEntry& e)
{
    return caldav::KeychainKey(e.Server, e.User);
}

} // namespace

// Blanks around the number are allowed: " 30 " gives 30, while an empty text, "abc", "0" and
// "1441" give the default of 15.
int CalendarSyncMinutes(const QString& setting)
{
    bool ok = false;
    const int minutes = setting.trimmed().toInt(&ok);
    // Longer than a day would leave a phone's alarm unheard for the day.
    return ok && minutes >= 1 && minutes <= 24 * 60 ? minutes : DefaultCalendarSyncMinutes;
}

CalendarSync::CalendarSync(Parts parts, QObject* parent) : QObject(parent), parts_(std::move(parts))
{
    // The longest interval CalendarSyncMinutes gives, 1440 minutes, is 86,400,000 ms and fits an
    // int.
    rounds_.setInterval(parts_.intervalMinutes * MinuteMs);
    connect(&rounds_, &QTimer::timeout, this, &CalendarSync::SyncDue);
}

CalendarSync::~CalendarSync()
{
    for (auto& [name, c] : calendars_)
        if (c.process) {
            // Disconnected before the kill: the wait would otherwise deliver finished, whose
            // handler releases the very process held here and runs Ended on an object being
            // destroyed. The wait is bounded, at half a second per running helper.
            c.process->disconnect(this);
            c.process->kill();
            c.process->waitForFinished(500);
        }
}

void CalendarSync::Start()
{
    rounds_.start();
    // Once the event loop runs: the start waits on no list and no helper.
    QTimer::singleShot(0, this, &CalendarSync::SyncDue);
}

// Gives the calendar's state, made with its timers at first use. The kill handler keeps a
// reference to the entry, which holds because a std::map does not move its nodes, and because the
// timer is part of the entry and takes the connection with it when the entry is erased.
CalendarSync::Calendar& CalendarSync::Of(const std::string& name)
{
    const auto [it, added] = calendars_.try_emplace(name);
    if (added) {
        Calendar& c = it->second;
        c.bound.setSingleShot(true);
        c.bound.setInterval(parts_.boundMs);
        connect(&c.bound, &QTimer::timeout, this, [&c] {
            // Only the kill happens here; the finished signal that follows clears up and counts
            // the failure.
            if (c.process)
                c.process->kill();
        });
        c.retry.setSingleShot(true);
        connect(&c.retry, &QTimer::timeout, this, &CalendarSync::SyncDue);
    }
    return it->second;
}

// Reads the list file at each call, so a change made by another program counts at once. A list
// that cannot be read gives an empty result, which callers cannot tell from a list without server
// calendars.
std::vector<CalendarEntry> CalendarSync::ServerCalendars() const
{
    std::vector<CalendarEntry> found;
    try {
        for (const CalendarEntry& e : ReadCalendarList(CalendarListBeside(parts_.alarmFile)))
            if (e.FromServer() && InCalendarCacheFolder(e, parts_.alarmFile))
                found.push_back(e);
    } catch (const std::exception&) {
        // The list's reader tells the user of a list it cannot read.
    }
    return found;
}

void CalendarSync::SyncDue()
{
    const std::vector<CalendarEntry> list = ServerCalendars();
    if (!list.empty())
        FollowResume();
    for (const CalendarEntry& e : list) {
        Calendar& c = Of(e.Name);
        // A retry that has just fired is no longer active, so its calendar passes this test. Begin
        // leaves a running one alone.
        if (!c.paused && !c.retry.isActive())
            Begin(e);
    }
}

int CalendarSync::SyncNow(const std::string& name)
{
    int running = 0;
    for (const CalendarEntry& e : ServerCalendars()) {
        if (!name.empty() && e.Name != name)
            continue;
        Calendar& c = Of(e.Name);
        c.retry.stop();
        c.failures = 0;
        // Paused means that the password was refused or absent, so the question goes first and the
        // sync follows from GivePassword. The calendar still counts as acted on.
        if (c.paused && !c.process) {
            Ask(e.Name);
            ++running;
            continue;
        }
        running += Begin(e) ? 1 : 0;
    }
    return running;
}

bool CalendarSync::Begin(const CalendarEntry& e)
{
    Calendar& c = Of(e.Name);
    if (c.process)
        return true; // one sync per calendar at a time
    QStringList args = HelperArguments("sync", e);
    args << QStringLiteral("--cache") << QString::fromStdString(e.Path);
    // The password just given goes before the one of the session. With neither, the helper is
    // started without the option and has to find one itself.
    std::optional<QString> password = c.given;
    if (!password)
        if (const auto it = sessionPasswords_.find(PasswordKey(e)); it != sessionPasswords_.end())
            password = it->second;
    if (password)
        args << QStringLiteral("--password-stdin");
    c.process = std::make_unique<QProcess>();
    QProcess& p = *c.process;
    p.setProgram(parts_.helper);
    p.setArguments(args);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard output carries the answer alone; what the helper writes to its error stream is
    // dropped.
    p.setStandardErrorFile(QProcess::nullDevice());
    // The entry is captured by value, since the list it came from is gone by the time the helper
    // ends, and the state is looked up again by name.
    connect(&p, &QProcess::finished, this, [this, e](int code, QProcess::ExitStatus status) {
        Calendar& ended = Of(e.Name);
        const QByteArray answer = ended.process->read(LongestAnswer);
        ended.bound.stop();
        // Released before Ended runs, so that Running is already false when Finished makes a panel
        // refresh. Deleted later, because the object is still emitting its signal.
        ended.process.release()->deleteLater();
        // A helper that was killed or crashed has no exit code of its own; -1 takes its place and
        // cannot be mistaken for success.
        Ended(e, status == QProcess::NormalExit ? code : -1, answer);
    });
    connect(&p, &QProcess::errorOccurred, this, [this, e](QProcess::ProcessError error) {
        // No finished signal follows a failed start, so that case is ended here. After a crash or
        // a kill finished does come, and acting on those here too would end the sync twice.
        if (error != QProcess::FailedToStart)
            return;
        Calendar& failed = Of(e.Name);
        failed.bound.stop();
        const QString why = failed.process->errorString();
        failed.process.release()->deleteLater();
        Ended(e, -1,
              QJsonDocument(
                  QJsonObject{{QStringLiteral("error"),
                               tr("the helper %1 did not start: %2").arg(parts_.helper, why)}})
                  .toJson(QJsonDocument::Compact));
    });
    p.start(password ? QIODevice::ReadWrite : QIODevice::ReadOnly);
    if (password) {
        // QProcess buffers what is written before the child runs and closes the channel once the
        // buffer is out, so nothing waits here. The close tells the helper that its input has
        // ended.
        p.write(password->toUtf8() + '\n');
        p.closeWriteChannel();
    }
    c.bound.start();
    return true;
}

void CalendarSync::Ended(const CalendarEntry& e, int code, const QByteArray& answer)
{
    // The sync may have taken minutes, so the list is read again before anything is told or kept
    // for the calendar.
    const std::vector<CalendarEntry> list = ServerCalendars();
    if (std::none_of(list.begin(), list.end(),
                     [&](const CalendarEntry& l) { return l.Name == e.Name; })) {
        calendars_.erase(e.Name); // removed meanwhile: nothing to tell
        return;
    }
    Calendar& c = Of(e.Name);
    if (code == 0) {
        // Keep gets a reference into this very optional and takes its copies before the reset
        // below.
        if (c.given)
            Keep(e, *c.given);
        c.given.reset();
        c.failures = 0;
        // A failure told before this success is told again should it come back.
        c.told.clear();
        emit Finished(QString::fromStdString(e.Name));
        if (QJsonDocument::fromJson(answer).object().value(QLatin1String("changed")).toBool())
            emit CachesChanged();
        RemoveDeletedOnServer(e);
        return;
    }
    emit Finished(QString::fromStdString(e.Name));
    // No back-off on this path: the next try waits for the user rather than for time, so paused
    // takes the place of the retry timer.
    if (code == HelperWrongPassword || code == HelperNoPassword) {
        // A password of the session that the server refuses is no longer one.
        if (code == HelperWrongPassword)
            sessionPasswords_.erase(PasswordKey(e));
        c.given.reset();
        c.paused = true;
        c.retry.stop();
        Ask(e.Name);
        return;
    }
    c.given.reset();
    QString error = ErrorOf(answer);
    if (error.isEmpty())
        error = code < 0 ? tr("the sync took longer than it may and was stopped")
                         : tr("the helper gave no answer (exit code %1)").arg(code);
    if (error != c.told) {
        c.told = error;
        emit Failed(QString::fromStdString(e.Name), error);
    }
    BackOff(c);
}

// A published alarm that the user deleted on the server, on another machine,
// leaves the alarm file here too; the program runs every sync while it runs,
// so the companion's sync would never get to do it.
void CalendarSync::RemoveDeletedOnServer(const CalendarEntry& e)
{
    try {
        caldav::RemoveDeletedOnServer(parts_.alarmFile, e.Path);
    } catch (const std::exception& error) {
        emit Failed(QString::fromStdString(e.Name), QString::fromLocal8Bit(error.what()));
    }
}

void CalendarSync::BackOff(Calendar& c)
{
    ++c.failures;
    // The first failure waits 1 minute, the second 2, the sixth 32; the seventh would give 64 and
    // is cut to 60. With at most 6 doublings the shift stays within an int however many failures
    // follow.
    const int doublings = std::min(c.failures - 1, 6);
    c.retry.start(std::min(FirstBackOffMs << doublings, LongestBackOffMs));
}

void CalendarSync::Ask(const std::string& name)
{
    // An empty asking_ equals no name. The set takes in a second request for a calendar already
    // waiting without asking twice.
    if (asking_ != name)
        toAsk_.insert(name);
    AskNext();
}

void CalendarSync::AskNext()
{
    // Does nothing while a question is open or an alarm rings; GivePassword and RingingChanged
    // call it again afterwards. Without a ringing function no alarm counts as ringing.
    if (asking_ || toAsk_.empty() || (parts_.ringing && parts_.ringing()))
        return;
    const std::string name = *toAsk_.begin();
    toAsk_.erase(toAsk_.begin());
    const std::vector<CalendarEntry> list = ServerCalendars();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const CalendarEntry& e) { return e.Name == name; });
    // The name is out of the set already, so a calendar gone from the list is dropped, and the
    // recursion ends when the set is empty at the latest.
    if (it == list.end())
        return AskNext();
    // Set before the signal, as a receiver may answer straight away. It stays set until
    // GivePassword is called, so a cancelled question must be answered too, with an empty
    // password, or no other is asked.
    asking_ = name;
    const caldav::SyncState state = caldav::ReadSyncState(CalendarSyncStateOf(it->Path));
    emit PasswordWanted(QString::fromStdString(name), QString::fromStdString(it->User),
                        QString::fromStdString(it->Server), QString::fromStdString(state.Error));
}

void CalendarSync::RingingChanged(bool ringing)
{
    if (!ringing)
        AskNext();
}

void CalendarSync::GivePassword(const std::string& name, const QString& password)
{
    asking_.reset();
    toAsk_.erase(name);
    if (!password.isEmpty())
        SyncWith(name, password);
    AskNext();
}

void CalendarSync::SyncWith(const std::string& name, const QString& password)
{
    Calendar& c = Of(name);
    c.paused = false;
    c.retry.stop();
    c.given = password;
    // Begin needs the entry from the list file, so a new calendar must be written there before
    // this call; for a name not in it nothing starts.
    for (const CalendarEntry& e : ServerCalendars())
        if (e.Name == name)
            Begin(e);
}

void CalendarSync::Discover(const QString& url, const QString& user, const QString& password,
                            bool allowHttp)
{
    // HelperArguments reads neither the name nor the path, so both stay empty.
    CalendarEntry asked{"", ""};
    asked.Server = url.toStdString();
    asked.User = user.toStdString();
    asked.AllowHttp = allowHttp;
    auto* p = new QProcess(this);
    p->setProgram(parts_.helper);
    p->setArguments(HelperArguments("discover", asked) << QStringLiteral("--password-stdin"));
    p->setStandardErrorFile(QProcess::nullDevice());
    connect(p, &QProcess::finished, this, [this, p](int, QProcess::ExitStatus) {
        const QJsonObject answer = QJsonDocument::fromJson(p->read(LongestAnswer)).object();
        p->deleteLater();
        QStringList urls, names;
        for (const QJsonValue& c : answer.value(QLatin1String("calendars")).toArray()) {
            const QJsonObject o = c.toObject();
            if (!o.value(QLatin1String("events")).toBool(true) &&
                !o.value(QLatin1String("todos")).toBool(true))
                continue;
            // The two lists run in step: the i-th name belongs to the i-th address.
            urls << o.value(QLatin1String("url")).toString();
            names << o.value(QLatin1String("name")).toString();
        }
        QString error = answer.value(QLatin1String("error")).toString();
        if (urls.isEmpty() && error.isEmpty())
            error = tr("the server lists no calendar of events or tasks");
        emit Discovered(urls, names, error);
    });
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        p->deleteLater();
        emit Discovered({}, {},
                        tr("the helper %1 did not start: %2").arg(parts_.helper, p->errorString()));
    });
    // The process is the timer's context object, so the shot is dropped if the process has been
    // deleted by then.
    QTimer::singleShot(parts_.boundMs, p, [p] { p->kill(); });
    p->start();
    p->write(password.toUtf8() + '\n');
    p->closeWriteChannel();
}

// A password that synced goes to the keychain through the helper; where no
// keychain takes it, it is kept for this session alone.
void CalendarSync::Keep(const CalendarEntry& e, const QString& password)
{
    // Held in memory first, so that a sync started during the store finds it, and taken out again
    // once the helper ends with code 0.
    sessionPasswords_[PasswordKey(e)] = password;
    auto* store = new QProcess(this);
    store->setProgram(parts_.helper);
    store->setArguments(HelperArguments("store-password", e));
    store->setStandardOutputFile(QProcess::nullDevice());
    store->setStandardErrorFile(QProcess::nullDevice());
    const std::string key = PasswordKey(e);
    connect(store, &QProcess::finished, this,
            [this, store, key](int code, QProcess::ExitStatus status) {
                if (status == QProcess::NormalExit && code == 0)
                    sessionPasswords_.erase(key);
                store->deleteLater();
            });
    // A store that cannot start sends no finished signal, so the object is deleted here and the
    // password stays in the session's map.
    connect(store, &QProcess::errorOccurred, store, [store](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            store->deleteLater();
    });
    store->start(QIODevice::WriteOnly);
    store->write(password.toUtf8() + '\n');
    store->closeWriteChannel();
}

void CalendarSync::Forget(const CalendarEntry& gone, const std::vector<CalendarEntry>& kept)
{
    if (const auto it = calendars_.find(gone.Name); it != calendars_.end() && it->second.process)
        it->second.process->kill(); // its end finds the calendar gone from the list
    if (InCalendarCacheFolder(gone, parts_.alarmFile)) {
        QFile::remove(QString::fromStdString(gone.Path));
        QFile::remove(QString::fromStdString(CalendarSyncStateOf(gone.Path)));
    }
    const std::string key = PasswordKey(gone);
    // A kept calendar with the same key still needs the password, so both the session's copy and
    // the keychain's stay.
    if (std::any_of(kept.begin(), kept.end(), [&](const CalendarEntry& e) {
            return e.FromServer() && PasswordKey(e) == key;
        }))
        return;
    sessionPasswords_.erase(key);
    auto* forget = new QProcess(this);
    forget->setProgram(parts_.helper);
    forget->setArguments(HelperArguments("forget-password", gone));
    forget->setStandardOutputFile(QProcess::nullDevice());
    forget->setStandardErrorFile(QProcess::nullDevice());
    connect(forget, &QProcess::finished, forget, &QObject::deleteLater);
    forget->start(QIODevice::ReadOnly);
}

// Looks up with find rather than Of, which would add an entry for an unknown name; such a name
// counts as not running. BackingOff and Paused do the same.
bool CalendarSync::Running(const std::string& name) const
{
    const auto it = calendars_.find(name);
    return it != calendars_.end() && it->second.process != nullptr;
}

bool CalendarSync::BackingOff(const std::string& name) const
{
    const auto it = calendars_.find(name);
    return it != calendars_.end() && it->second.retry.isActive();
}

bool CalendarSync::Paused(const std::string& name) const
{
    const auto it = calendars_.find(name);
    return it != calendars_.end() && it->second.paused;
}

// logind says PrepareForSleep(false) once the computer is awake again: the
// calendars may have changed on the server meanwhile. Asked for at the first
// round that finds a server's calendar, so that a program without one never
// speaks to the system bus for it.
void CalendarSync::FollowResume()
{
    if (followingResume_)
        return;
    followingResume_ = true;
    // The string form of connect finds the slot by name at run time, so PrepareForSleep must stay
    // declared as a slot, with a bool to match the signal's.
    QDBusConnection::systemBus().connect(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
        SLOT(PrepareForSleep(bool)));
}

void CalendarSync::PrepareForSleep(bool sleeping)
{
    if (sleeping)
        return;
    // Waits from before the sleep are dropped, but the failure counts stay, so a sync that fails
    // again backs off by the raised count. Paused calendars stay paused.
    for (auto& [name, c] : calendars_)
        c.retry.stop();
    SyncDue();
}

} // namespace tindra
