// SPDX-License-Identifier: GPL-3.0-or-later
// tindra-caldav: the one process of Tindra that speaks to the network, so
// that neither the program nor the companion links QtNetwork. Each run does
// one thing its arguments say and answers with one JSON object on its
// standard output; a password comes on standard input or from the keychain.
//
//   tindra-caldav discover --url URL --user NAME [--allow-http] [--password-stdin]
//   tindra-caldav sync --url COLLECTION --user NAME --cache FILE [--allow-http] [--password-stdin]
//   tindra-caldav push --url COLLECTION --user NAME --cache FILE --items ICS [...]
//   tindra-caldav acknowledge --url COLLECTION --user NAME --cache FILE --uid UID
//                 --instance RECURRENCE-ID --alarm N [...]
//   tindra-caldav store-password --url URL --user NAME      (the password on standard input)
//   tindra-caldav forget-password --url URL --user NAME
//
// Exit codes: 0 done, 1 failed, 2 usage, 4 the server refused the user name or
// password, 5 no password is known (the keychain holds none, or there is none).

#include "CalDav.h"
#include "Keychain.h"
#include "Language.h"
#include "SyncState.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

using namespace tindra;
using namespace tindra::caldav;

namespace {

// Turns one command line into one calendar operation and reports the outcome as JSON and an exit
// code. Parse checks the arguments before anything else happens, so the branches in main rely on
// the values their command needs. The two keychain commands finish first and make no DavClient;
// the others get their password from standard input or the keychain, then share one client. Each
// branch returns through Answer, directly or by way of Failed, which keeps the "ok" field and the
// exit code in step.
constexpr int ExitFailed = 1, ExitUsage = 2, ExitWrongPassword = 4, ExitNoPassword = 5;

// An empty string stands for an option that was not given; Parse does not tell it from one given
// an empty value.
struct Arguments
{
    QString Command, Url, User, Cache, Items, Uid, Instance, Alarm;
    bool AllowHttp = false, PasswordStdin = false;
};

// The options that take a value, and where each goes.
constexpr std::pair<const char*, QString Arguments::*> ValueOptions[] = {
    {"--url", &Arguments::Url},     {"--user", &Arguments::User},
    {"--cache", &Arguments::Cache}, {"--items", &Arguments::Items},
    {"--uid", &Arguments::Uid},     {"--instance", &Arguments::Instance},
    {"--alarm", &Arguments::Alarm}};

// Gives nothing for an unknown command or option, a missing value, or a command without the
// options it needs. Options may come in any order after the command, and a repeated one overwrites
// the earlier value.
std::optional<Arguments> Parse(const QStringList& args)
{
    Arguments a;
    if (args.size() < 2)
        return std::nullopt;
    a.Command = args[1];
    for (int i = 2; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Moves i past the value it takes, so the loop does not read that value as an option. It
        // fails when the option is the last argument.
        const auto value = [&](QString& into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        const auto named =
            std::find_if(std::begin(ValueOptions), std::end(ValueOptions),
                         [&](const auto& o) { return arg == QLatin1String(o.first); });
        if (named != std::end(ValueOptions)) {
            // The table holds pointers to members, so a new option with a value needs only a field
            // and a row there.
            if (!value(a.*(named->second)))
                return std::nullopt;
        } else if (arg == QLatin1String("--allow-http"))
            a.AllowHttp = true;
        else if (arg == QLatin1String("--password-stdin"))
            a.PasswordStdin = true;
        else
            return std::nullopt;
    }
    const bool push = a.Command == QLatin1String("push"),
               acknowledge = a.Command == QLatin1String("acknowledge");
    // An empty, negative or non-numeric text leaves this false. Only acknowledge looks at it, so
    // the other commands may leave out --alarm.
    bool alarmNumber = false;
    a.Alarm.toUInt(&alarmNumber);
    if ((push && a.Items.isEmpty()) ||
        (acknowledge && (a.Uid.isEmpty() || a.Instance.isEmpty() || !alarmNumber)))
        return std::nullopt;
    const bool writes = push || acknowledge;
    const bool known = a.Command == QLatin1String("discover") ||
                       a.Command == QLatin1String("sync") || writes ||
                       a.Command == QLatin1String("store-password") ||
                       a.Command == QLatin1String("forget-password");
    if (!known || a.Url.isEmpty() ||
        ((a.Command == QLatin1String("sync") || writes) && a.Cache.isEmpty()))
        return std::nullopt;
    return a;
}

// Sets "ok" from the code, so callers do not give it themselves. Text that is not valid UTF-8 is
// written with replacement characters, where the default handler would throw and leave no answer.
int Answer(nlohmann::json answer, int code)
{
    answer["ok"] = code == 0;
    std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    std::cout.flush();
    return code;
}

// A wrong password has an exit code of its own, so the caller can ask for another without reading
// the JSON.
int Failed(Failure f, const QString& detail)
{
    return Answer({{"failure", FailureName(f)}, {"error", detail.toStdString()}},
                  f == Failure::WrongPassword ? ExitWrongPassword : ExitFailed);
}

// Takes the first line only and drops the carriage return of a CRLF ending: "abc\r\n" gives "abc".
// Other white space is kept as part of the password, and input that ends at once gives an empty
// one.
QString StdinPassword()
{
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the keychain jobs and requests, which run their own event loops. The
    // language is set before Parse, so that the usage text is already translated.
    QCoreApplication app(argc, argv);
    SetLanguage(LanguageFromEnvironment());
    const std::optional<Arguments> a = Parse(app.arguments());
    if (!a) {
        // The usage goes to standard error, and this path alone writes no JSON.
        std::cerr << "tindra-caldav: "
                  << TINDRA_TRANSLATE("tindra-caldav",
                                      "usage: tindra-caldav discover|sync|push|acknowledge|"
                                      "store-password|forget-password --url URL --user NAME "
                                      "[--cache FILE] [--items ICS] [--uid UID --instance "
                                      "RECURRENCE-ID --alarm N] [--allow-http] [--password-stdin]")
                  << "\n";
        return ExitUsage;
    }
    const Bounds bounds = Bounds::FromEnvironment();
    // Built from the address as typed, before QUrl completes it. An address stored with its scheme
    // is therefore not found when it is later given without one.
    const QString key =
        QString::fromStdString(KeychainKey(a->Url.toStdString(), a->User.toStdString()));

    if (a->Command == QLatin1String("forget-password")) {
        const KeychainAnswer k = DeletePassword(key, bounds.Total);
        // An entry that was not there is no failure: the answer is ok with "forgotten" false, so
        // the command can be repeated.
        if (!k.Ok && !k.NotFound)
            return Answer({{"failure", "keychain"}, {"error", k.Error.toStdString()}}, ExitFailed);
        return Answer({{"forgotten", k.Ok}}, 0);
    }
    if (a->Command == QLatin1String("store-password")) {
        const KeychainAnswer k = WritePassword(key, StdinPassword(), bounds.Total);
        if (!k.Ok)
            return Answer({{"failure", "keychain"}, {"error", k.Error.toStdString()}}, ExitFailed);
        return Answer(nlohmann::json::object(), 0);
    }

    Credentials credentials{a->User, {}};
    // Standard input comes before the keychain, which is then not asked at all. Without a user
    // name it is not asked either, and the password stays empty.
    if (a->PasswordStdin) {
        credentials.Password = StdinPassword();
    } else if (!a->User.isEmpty()) {
        const KeychainAnswer k = ReadPassword(key, bounds.Total);
        // Both cases end with the same exit code, but the text tells a keychain without this entry
        // from one that could not be used, where storing the password again would not help.
        if (!k.Ok)
            return Answer(
                {{"failure", "no-password"},
                 {"error",
                  k.NotFound
                      ? std::string(TINDRA_TRANSLATE(
                            "tindra-caldav", "the keychain holds no password for this calendar"))
                      : FormatText(TINDRA_TRANSLATE("tindra-caldav",
                                                    "no keychain answered (%1), so no password "
                                                    "is kept: give it with --password-stdin"),
                                   {k.Error.toStdString()})}},
                ExitNoPassword);
        credentials.Password = k.Password;
    }
    DavClient client(credentials, a->AllowHttp, bounds);
    // Completes an address typed without a scheme.
    const QUrl url = QUrl::fromUserInput(a->Url);

    if (a->Command == QLatin1String("discover")) {
        const Discovery d = Discover(client, url);
        if (d.Failed != Failure::None)
            return Failed(d.Failed, d.Detail);
        // Made an array at the start, so that no calendars gives [] and not null.
        nlohmann::json list = nlohmann::json::array();
        for (const CalendarInfo& c : d.Calendars)
            list.push_back({{"url", c.Url.toString().toStdString()},
                            {"name", c.Name.toStdString()},
                            {"events", c.Events},
                            {"todos", c.Todos},
                            {"sync_collection", c.SyncCollection}});
        return Answer({{"calendars", list}}, 0);
    }
    if (a->Command == QLatin1String("push")) {
        // Opened as binary, so the line endings of the iCalendar text reach Push unchanged.
        std::ifstream in(a->Items.toStdString(), std::ios::binary);
        if (!in)
            return Answer(
                {{"failure", FailureName(Failure::Storage)},
                 {"error", FormatText(TINDRA_TRANSLATE("tindra-caldav", "%1 cannot be read"),
                                      {a->Items.toStdString()})}},
                ExitFailed);
        std::ostringstream items;
        items << in.rdbuf();
        const PushResult p = Push(client, url, a->Cache.toStdString(), items.str());
        if (p.Failed != Failure::None)
            return Failed(p.Failed, p.Detail);
        // Conflicts are listed in an answer that is still ok with exit code 0, so a caller must
        // look at this list to learn of them.
        nlohmann::json conflicts = nlohmann::json::array();
        for (const auto& [uid, why] : p.Conflicts)
            conflicts.push_back({{"uid", uid}, {"error", why}});
        return Answer({{"written", p.Written},
                       {"unchanged", p.Unchanged},
                       {"conflicts", conflicts},
                       {"deleted", p.Deleted},
                       {"items", p.Synced.Items}},
                      0);
    }
    if (a->Command == QLatin1String("acknowledge")) {
        // Parse has already checked that the alarm is an unsigned number, so this conversion needs
        // no check of its own.
        const AcknowledgeResult k =
            Acknowledge(client, url, a->Cache.toStdString(), a->Uid.toStdString(),
                        a->Instance.toStdString(), a->Alarm.toULong());
        if (k.Failed != Failure::None)
            return Failed(k.Failed, k.Detail);
        return Answer(nlohmann::json::object(), 0);
    }
    // Only sync can get this far: Parse refused unknown commands, and the branches for the others
    // have returned.
    const SyncResult s = Sync(client, url, a->Cache.toStdString());
    if (s.Failed != Failure::None)
        return Failed(s.Failed, s.Detail);
    return Answer(
        {{"items", s.Items}, {"fetched", s.Fetched}, {"full", s.Full}, {"changed", s.Changed}}, 0);
}
