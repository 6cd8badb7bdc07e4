// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalDav.h"

#include "CalendarExchange.h"
#include "CalendarReader.h"
#include "CalendarSource.h"
#include "Clock.h"
#include "DavXml.h"
#include "Language.h"
#include "SyncState.h"
#include "TDateTime.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace tindra::caldav {

namespace {

const QByteArray XmlType = "application/xml; charset=utf-8";

// The WebDAV bodies: XML for the server, read by no one.
QByteArray PropfindBody(const QByteArray& props)
{
    // The props go in as they stand, so they must be well-formed XML and may use only the prefixes
    // bound here: d for WebDAV and c for CalDAV. An unbound prefix would make the whole body
    // invalid.
    return ForServer(R"(<?xml version="1.0" encoding="utf-8"?>)"
                     R"(<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">)"
                     "<d:prop>") +
           props + "</d:prop></d:propfind>";
}

// One list serves every step of Discover, so that a single answer can show whether the address is
// a calendar, names a principal or names a calendar home. InfoOf reads the name, the component set
// and the report set from the same answer.
const QByteArray CalendarProps =
    "<d:resourcetype/><d:displayname/><d:current-user-principal/><c:calendar-home-set/>"
    "<c:supported-calendar-component-set/><d:supported-report-set/>";

// A failure of a request, or of what its answer says, as the sync's own.
template <class Result> Result FailedWith(Failure f, const QString& detail)
{
    // Works for each type that has Failed and Detail. The other fields keep their defaults, so
    // whatever was gathered before the failure is dropped: a Multiget that fails in its third
    // batch hands back no bodies from the first two.
    Result r;
    r.Failed = f;
    r.Detail = detail;
    return r;
}

QString StatusText(const DavReply& r)
{
    // The address is shown without its user name and password, since Sync writes such a text into
    // the state file as well as telling it to the caller.
    return Words(TINDRA_TRANSLATE("tindra-caldav", "%1 answered HTTP %2"),
                 {r.Url.toDisplayString(QUrl::RemoveUserInfo), QString::number(r.Status)});
}

// Url is the address the reply came from, and the base against which the hrefs in Answer are
// resolved. After a failure Answer is empty, so a search through it finds nothing rather than
// needing a check first.
struct Listing
{
    Failure Failed = Failure::None;
    QString Detail;
    QUrl Url;
    Multistatus Answer;
};

// A request whose answer is a multistatus, read.
Listing Ask(DavClient& client, const QByteArray& method, const QUrl& url, int depth,
            const QByteArray& body)
{
    Listing l;
    const DavReply r = client.Send(method, url, body, depth, XmlType);
    l.Url = r.Url;
    if (r.Failed != Failure::None)
        return FailedWith<Listing>(r.Failed, r.Detail);
    // Only 207 carries a multistatus; even a plain 200 counts as Failure::Server. That kind and
    // Failure::Garbage are the two after which Sync tries another way of listing, so the choice of
    // failure here steers it.
    if (r.Status != 207)
        return FailedWith<Listing>(Failure::Server, StatusText(r));
    QString error;
    auto answer = ParseMultistatus(r.Body, error);
    if (!answer)
        return FailedWith<Listing>(Failure::Garbage, r.Url.toDisplayString() + ": " + error);
    l.Url = r.Url;
    l.Answer = std::move(*answer);
    return l;
}

Listing Propfind(DavClient& client, const QUrl& url, int depth, const QByteArray& props)
{
    return Ask(client, "PROPFIND", url, depth, PropfindBody(props));
}

bool IsCalendar(const DavResponse& r)
{
    // A calendar is also an ordinary WebDAV collection, so it is the CalDAV calendar element
    // within resourcetype that tells it from a folder such as the calendar home.
    const XmlNode* type = r.Prop(DavNs, QStringLiteral("resourcetype"));
    return type && type->Child(CalDavNs, QStringLiteral("calendar"));
}

CalendarInfo InfoOf(const DavResponse& r, const QUrl& base)
{
    CalendarInfo info;
    info.Url = base.resolved(QUrl(r.Href));
    if (const XmlNode* name = r.Prop(DavNs, QStringLiteral("displayname")))
        info.Name = name->Text.trimmed();
    // Without a display name the last part of the path serves. The closing slash has to go first,
    // as fileName() gives nothing for a path that ends in one: /dav/anna/work/ becomes
    // /dav/anna/work, and so the name is work.
    if (info.Name.isEmpty())
        info.Name = QFileInfo(info.Url.path(QUrl::FullyDecoded)
                                  .chopped(info.Url.path().endsWith(QLatin1Char('/')) ? 1 : 0))
                        .fileName();
    if (const XmlNode* set = r.Prop(CalDavNs, QStringLiteral("supported-calendar-component-set"))) {
        // A server that names its component set is taken at its word: both flags start at false
        // and only the kinds listed turn true. Where the property is missing, the defaults of
        // CalendarInfo stand.
        info.Events = info.Todos = false;
        for (const XmlNode& comp : set->Children)
            for (const auto& [key, value] : comp.Attributes)
                if (key == QLatin1String("name")) {
                    info.Events = info.Events || value == QLatin1String("VEVENT");
                    info.Todos = info.Todos || value == QLatin1String("VTODO");
                }
    }
    if (const XmlNode* reports = r.Prop(DavNs, QStringLiteral("supported-report-set"))) {
        // The report's name sits some levels down, inside wrapping elements, so the whole tree is
        // searched. The lambda calls itself, which is why it is held in a std::function and
        // captures by reference.
        const std::function<bool(const XmlNode&)> offers = [&](const XmlNode& n) {
            if (n.Namespace == DavNs && n.Name == QLatin1String("sync-collection"))
                return true;
            return std::any_of(n.Children.begin(), n.Children.end(), offers);
        };
        info.SyncCollection = offers(*reports);
    }
    return info;
}

// Gives the first href that is not empty, made absolute against the address that answered. An
// empty QUrl means none was found, and Discover decides on isEmpty() where to ask next.
QUrl HrefIn(const Listing& l, const QString& ns, const char* prop)
{
    for (const DavResponse& r : l.Answer.Responses)
        if (const XmlNode* p = r.Prop(ns, QString::fromLatin1(prop)))
            if (const QString h = p->Href(); !h.isEmpty())
                return l.Url.resolved(QUrl(h));
    return {};
}

} // namespace

// Tries the address itself first, then a principal, then the calendar home that the principal
// names, and lists that home. Each step is taken only where the one before left the question open,
// so a calendar's own address costs one request.
Discovery Discover(DavClient& client, const QUrl& address)
{
    // A calendar's own address names that calendar alone.
    Listing self = Propfind(client, address, 0, CalendarProps);
    // A refused login or request ends the search at once. Any other failure, such as a 404 at the
    // address given, still leaves the well-known path to try.
    if (self.Failed == Failure::WrongPassword || self.Failed == Failure::Refused)
        return FailedWith<Discovery>(self.Failed, self.Detail);
    if (self.Failed == Failure::None)
        for (const DavResponse& r : self.Answer.Responses)
            if (IsCalendar(r)) {
                Discovery d;
                d.Calendars.append(InfoOf(r, self.Url));
                return d;
            }
    // The server's own way to the user's calendars (RFC 6764), where the
    // address gives none.
    QUrl principal =
        self.Failed == Failure::None ? HrefIn(self, DavNs, "current-user-principal") : QUrl();
    Listing known;
    if (principal.isEmpty()) {
        known = Propfind(client, address.resolved(QUrl(QStringLiteral("/.well-known/caldav"))), 0,
                         CalendarProps);
        // When both addresses fail, the first failure is the one told, since it concerns the
        // address the caller gave. If only the well-known path fails, other than by a wrong
        // password, the search goes on with what the address itself said.
        if (known.Failed != Failure::None && self.Failed != Failure::None)
            return FailedWith<Discovery>(self.Failed, self.Detail);
        if (known.Failed == Failure::WrongPassword)
            return FailedWith<Discovery>(known.Failed, known.Detail);
        if (known.Failed == Failure::None)
            principal = HrefIn(known, DavNs, "current-user-principal");
    }
    // A principal takes precedence, and the address's own calendar-home-set counts only when there
    // is none. If the first request failed, its answer is empty and so is this URL, which leads to
    // the NoCalendar failure below.
    QUrl home = principal.isEmpty() ? HrefIn(self, CalDavNs, "calendar-home-set") : QUrl();
    if (!principal.isEmpty()) {
        const Listing p = Propfind(client, principal, 0, CalendarProps);
        if (p.Failed != Failure::None)
            return FailedWith<Discovery>(p.Failed, p.Detail);
        home = HrefIn(p, CalDavNs, "calendar-home-set");
    }
    if (home.isEmpty())
        return FailedWith<Discovery>(
            Failure::NoCalendar,
            Words(
                TINDRA_TRANSLATE(
                    "tindra-caldav",
                    "%1 names no calendars of this user (no principal or calendar home was found)"),
                {address.toDisplayString(QUrl::RemoveUserInfo)}));
    // Depth 1 asks for the home and its direct children. The home itself comes back in the list
    // too, and IsCalendar leaves it out along with other plain folders.
    const Listing calendars = Propfind(client, home, 1, CalendarProps);
    if (calendars.Failed != Failure::None)
        return FailedWith<Discovery>(calendars.Failed, calendars.Detail);
    Discovery d;
    for (const DavResponse& r : calendars.Answer.Responses)
        if (IsCalendar(r))
            d.Calendars.append(InfoOf(r, calendars.Url));
    if (d.Calendars.isEmpty())
        return FailedWith<Discovery>(
            Failure::NoCalendar, Words(TINDRA_TRANSLATE("tindra-caldav", "%1 holds no calendars"),
                                       {home.toDisplayString()}));
    return d;
}

namespace {

// The cache: each item of the server as its own VCALENDAR, one after the
// other in one file, which the calendar reader takes as one calendar.
using Items = std::map<std::string, std::string>; // body by UID

// Undoes iCalendar's line folding, where a line break followed by a space or tab continues the
// line. Every carriage return is dropped as well, so the result has bare line feeds: SUM, CR, LF,
// space, MARY:x becomes SUMMARY:x.
std::string Unfolded(const std::string& body)
{
    std::string out;
    out.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\r')
            continue;
        if (body[i] == '\n' && i + 1 < body.size() && (body[i + 1] == ' ' || body[i + 1] == '\t')) {
            // Steps over the one space or tab that marks the fold. A second one belongs to the
            // value and is kept.
            ++i;
            continue;
        }
        out += body[i];
    }
    return out;
}

// Expects unfolded text; on folded text a continuation would count as a line of its own. Empty
// lines are left out, so they make no difference to Said.
std::vector<std::string> LinesOf(const std::string& unfolded)
{
    std::vector<std::string> lines;
    std::istringstream in(unfolded);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// Takes the first UID line, with or without parameters, and gives what follows its first colon.
// Unfolding comes first because a long UID can be split over two lines. An empty result means the
// body has no UID.
std::string UidOf(const std::string& body)
{
    for (const std::string& line : LinesOf(Unfolded(body)))
        if (line.rfind("UID:", 0) == 0 || line.rfind("UID;", 0) == 0)
            return line.substr(line.find(':') + 1);
    return {};
}

// What an item says, not how its bytes are laid out: servers rewrite what
// they store (Radicale refolds lines, orders properties its own way and stamps
// it anew), and such a rewrite must not count as a change.
std::vector<std::string> Said(const std::string& body)
{
    std::vector<std::string> lines = LinesOf(Unfolded(body));
    std::erase_if(lines, [](const std::string& l) {
        return l.rfind("DTSTAMP", 0) == 0 || l.rfind("PRODID", 0) == 0;
    });
    // Sorting makes the order of the lines irrelevant, while repeated lines still count: a body
    // with two equal lines differs from one with a single such line.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// iCalendar's lines end in CRLF; a body with bare line feeds gets them.
std::string WithCrLf(const std::string& body)
{
    std::string out;
    out.reserve(body.size() + body.size() / 32);
    // A line feed that already follows a carriage return is left alone, so a second pass changes
    // nothing. A, LF, B becomes A, CR, LF, B, CR, LF.
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\n' && (i == 0 || body[i - 1] != '\r'))
            out += '\r';
        out += body[i];
    }
    // The last line must be closed, because CacheText sets the bodies end to end: otherwise one
    // item's END:VCALENDAR would run into the next one's BEGIN:VCALENDAR, and ReadCache would
    // recognise neither.
    if (!out.empty() && out.back() != '\n')
        out += "\r\n";
    return out;
}

// Cuts the file at its outermost VCALENDAR pairs and keys each block by its UID. A file that can't
// be opened gives no items, text between blocks is skipped, and a block left open at the end of
// the file is dropped.
Items ReadCache(const std::string& path)
{
    Items items;
    std::ifstream in(path, std::ios::binary);
    std::string line, block;
    int depth = 0;
    while (std::getline(in, line)) {
        // Compared without the carriage return, while the block keeps the line as it was. For an
        // empty line find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
        // empty string.
        const std::string bare = line.substr(0, line.find_last_not_of('\r') + 1);
        if (bare == "BEGIN:VCALENDAR")
            ++depth;
        if (depth > 0)
            block += line + '\n';
        if (bare == "END:VCALENDAR" && depth > 0 && --depth == 0) {
            items[UidOf(block)] = block;
            block.clear();
        }
    }
    return items;
}

std::string CacheText(const Items& items)
{
    std::string text;
    for (const auto& [uid, body] : items)
        text += body;
    return text;
}

std::string Now()
{
    return DateTimeText(SystemClock().Now());
}

QByteArray Escaped(const QString& href)
{
    // The ampersand has to go first. Were it replaced last, the ampersands of the entities just
    // written for the angle brackets would be escaped again, and the server would read another
    // href or token.
    return href.toUtf8().replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

// Full says that Etags holds everything the server has, not merely what moved; only then may Sync
// take a known href that is absent as deleted. ListAll leaves Token empty, so the next sync starts
// from a whole listing again.
struct Changes
{
    Failure Failed = Failure::None;
    QString Detail;
    std::map<std::string, std::string> Etags; // changed or new: etag by href
    std::vector<std::string> Gone;            // hrefs
    QString Token;
    bool Full = false;
};

const QByteArray EtagProp = "<d:getetag/>";

// What changed since the token, by sync-collection (RFC 6578); an empty token
// lists everything.
Changes SyncCollection(DavClient& client, const QUrl& collection, const QString& token)
{
    const QByteArray body =
        ForServer(R"(<?xml version="1.0" encoding="utf-8"?><d:sync-collection xmlns:d="DAV:">)"
                  "<d:sync-token>") +
        Escaped(token) + "</d:sync-token><d:sync-level>1</d:sync-level><d:prop>" + EtagProp +
        "</d:prop></d:sync-collection>";
    const Listing l = Ask(client, "REPORT", collection, 0, body);
    if (l.Failed != Failure::None)
        return FailedWith<Changes>(l.Failed, l.Detail);
    const Multistatus* answer = &l.Answer;
    Changes c;
    c.Token = answer->SyncToken;
    c.Full = token.isEmpty();
    for (const DavResponse& item : answer->Responses) {
        const std::string href = item.Href.toStdString();
        // Within a sync-collection answer a 404 on an item means that it was removed since the
        // token. An entry with neither a 404 nor an ETag is passed over.
        if (item.Status == 404)
            c.Gone.push_back(href);
        else if (const XmlNode* etag = item.Prop(DavNs, QStringLiteral("getetag")))
            c.Etags[href] = etag->Text.trimmed().toStdString();
    }
    return c;
}

// Every item and its ETag, for a server without sync-collection.
Changes ListAll(DavClient& client, const QUrl& collection, const SyncState& state)
{
    // Depth 1 brings back the collection itself besides its items, so the resource type is asked
    // for too, and whatever is a collection is skipped.
    const Listing l = Propfind(client, collection, 1, EtagProp + "<d:resourcetype/>");
    if (l.Failed != Failure::None)
        return FailedWith<Changes>(l.Failed, l.Detail);
    Changes c;
    c.Full = true;
    std::set<std::string> listed;
    for (const DavResponse& item : l.Answer.Responses) {
        const XmlNode* type = item.Prop(DavNs, QStringLiteral("resourcetype"));
        if (type && type->Child(DavNs, QStringLiteral("collection")))
            continue;
        const XmlNode* etag = item.Prop(DavNs, QStringLiteral("getetag"));
        if (!etag)
            continue;
        const std::string href = item.Href.toStdString();
        listed.insert(href);
        c.Etags[href] = etag->Text.trimmed().toStdString();
    }
    // A plain listing can't say what was deleted, so each href known from the last sync and not
    // listed now is taken as gone.
    for (const auto& [href, item] : state.Items)
        if (!listed.count(href))
            c.Gone.push_back(href);
    return c;
}

struct Fetched
{
    Failure Failed = Failure::None;
    QString Detail;
    std::map<std::string, std::pair<std::string, std::string>> Bodies; // href: etag, body
};

// The bodies of these items by calendar-multiget, a batch at a time.
Fetched Multiget(DavClient& client, const QUrl& collection, const std::vector<std::string>& hrefs)
{
    Fetched f;
    // Keeps each request to a bounded size: 1200 hrefs go out as 500, 500 and 200. With no hrefs
    // the loop body never runs and no request is sent.
    constexpr std::size_t Batch = 500;
    for (std::size_t from = 0; from < hrefs.size(); from += Batch) {
        QByteArray body = ForServer(
            R"(<?xml version="1.0" encoding="utf-8"?><c:calendar-multiget xmlns:d="DAV:" )"
            R"(xmlns:c="urn:ietf:params:xml:ns:caldav"><d:prop><d:getetag/>)"
            "<c:calendar-data/></d:prop>");
        for (std::size_t i = from; i < std::min(hrefs.size(), from + Batch); ++i)
            body += "<d:href>" + Escaped(QString::fromStdString(hrefs[i])) + "</d:href>";
        body += "</c:calendar-multiget>";
        const Listing l = Ask(client, "REPORT", collection, 1, body);
        if (l.Failed != Failure::None)
            return FailedWith<Fetched>(l.Failed, l.Detail);
        const Multistatus* answer = &l.Answer;
        for (const DavResponse& item : answer->Responses) {
            const XmlNode* data = item.Prop(CalDavNs, QStringLiteral("calendar-data"));
            const XmlNode* etag = item.Prop(DavNs, QStringLiteral("getetag"));
            // An entry without calendar data gives no body. A body without an ETag is kept with an
            // empty one, which Sync fills from the listing.
            if (data)
                f.Bodies[item.Href.toStdString()] = {etag ? etag->Text.trimmed().toStdString()
                                                          : std::string(),
                                                     data->Text.toStdString()};
        }
    }
    return f;
}

} // namespace

// Works in three steps: learn which hrefs changed or went, fetch the bodies whose ETags differ,
// then bring the cache file and the sync state up to date. The token decides how much the server
// has to list; the UID, not the href, identifies an item in the cache.
SyncResult Sync(DavClient& client, const QUrl& collection, const std::string& cachePath)
{
    const std::string statePath = CalendarSyncStateOf(cachePath);
    SyncState state = ReadSyncState(statePath);
    const bool cached = std::filesystem::exists(cachePath);
    if (!cached)
        state = {}; // the items it lists are not here: list them all again
    state.LastSync = Now();
    // When listing or fetching fails, the token and items are still as they were read, so the next
    // sync asks for the same changes again. Only LastSync and the error move; LastSuccess keeps
    // its old moment.
    const auto fail = [&](Failure f, const QString& detail) {
        state.Failure = FailureName(f);
        state.Error = detail.toStdString();
        try {
            std::filesystem::create_directories(std::filesystem::path(statePath).parent_path());
            WriteSyncState(statePath, state);
        } catch (const std::exception&) {
            // The error is told to the caller all the same.
        }
        return FailedWith<SyncResult>(f, detail);
    };

    Changes changes;
    if (!state.Token.empty()) {
        changes = SyncCollection(client, collection, QString::fromStdString(state.Token));
        // Any refusal of an old token (Xandikos answers 500, Radicale 403)
        // means listing everything again; a failure to reach the server does not.
        if (changes.Failed == Failure::Server || changes.Failed == Failure::Garbage)
            changes = SyncCollection(client, collection, {});
    } else {
        changes = SyncCollection(client, collection, {});
    }
    if (changes.Failed == Failure::Server || changes.Failed == Failure::Garbage)
        changes = ListAll(client, collection, state);
    if (changes.Failed != Failure::None)
        return fail(changes.Failed, changes.Detail);
    // A whole listing names only what exists, so deletions are found by comparing with the state.
    // ListAll has already added its own, hence the search in Gone before adding.
    if (changes.Full)
        for (const auto& [href, item] : state.Items)
            if (!changes.Etags.count(href) &&
                std::find(changes.Gone.begin(), changes.Gone.end(), href) == changes.Gone.end())
                changes.Gone.push_back(href);

    std::vector<std::string> wanted;
    for (const auto& [href, etag] : changes.Etags) {
        const auto known = state.Items.find(href);
        // An item is fetched if it is new, if its ETag moved, or if the server gives none, for
        // then nothing tells whether it changed. After a whole listing, this spares fetching the
        // items that stayed the same.
        if (known == state.Items.end() || known->second.Etag != etag || etag.empty())
            wanted.push_back(href);
    }
    const Fetched fetched = Multiget(client, collection, wanted);
    if (fetched.Failed != Failure::None)
        return fail(fetched.Failed, fetched.Detail);

    Items items = ReadCache(cachePath);
    // Without a cache file one must be written even if the calendar is empty. Otherwise the next
    // sync would find no file, throw the state away and list everything again.
    bool changed = !cached;
    // Deletions come before the new bodies. For an item moved from a.ics to b.ics, the old href
    // takes it out of the cache and the fetched body of b.ics puts it back under the same UID.
    for (const std::string& href : changes.Gone) {
        const auto known = state.Items.find(href);
        if (known == state.Items.end())
            continue;
        // Copied before the erase, which invalidates the iterator it is read through.
        const std::string uid = known->second.Uid;
        state.Items.erase(known);
        // Keyed on UID: another href may hold the same item under a new name.
        const bool held = std::any_of(state.Items.begin(), state.Items.end(),
                                      [&](const auto& kv) { return kv.second.Uid == uid; });
        if (!held && items.erase(uid))
            changed = true;
    }
    for (const auto& [href, etagBody] : fetched.Bodies) {
        const auto& [etag, body] = etagBody;
        const std::string uid = UidOf(body);
        const std::string key = uid.empty() ? href : uid;
        const std::string text = WithCrLf(body);
        const auto old = items.find(key);
        // If the server only refolded or restamped the item, the old text stays and the cache file
        // need not be rewritten. The new ETag is recorded below all the same, so the item isn't
        // fetched again next time.
        if (old == items.end() || Said(old->second) != Said(text)) {
            items[key] = text;
            changed = true;
        }
        state.Items[href] = {etag.empty() ? changes.Etags[href] : etag, key};
    }
    try {
        std::filesystem::create_directories(std::filesystem::path(cachePath).parent_path());
        // The cache goes to disk before the state. If the program ends between the two, the old
        // token brings the same changes once more and they are found to be there already; a token
        // ahead of the cache would leave them out.
        if (changed)
            ReplaceWhole(cachePath, CacheText(items), 0600);
        state.Token = changes.Token.toStdString();
        state.LastSuccess = state.LastSync;
        state.Error.clear();
        state.Failure.clear();
        WriteSyncState(statePath, state);
    } catch (const std::exception& e) {
        return fail(Failure::Storage, QString::fromStdString(e.what()));
    }
    SyncResult result;
    result.Items = items.size();
    // Counts the bodies that came back, including those that turned out to say what the cache
    // already held; Changed tells whether the cache was altered.
    result.Fetched = fetched.Bodies.size();
    result.Full = changes.Full;
    result.Changed = changed;
    return result;
}

namespace {

const QByteArray CalendarType = "text/calendar; charset=utf-8";

// Each VEVENT of an export as a calendar of its own, by UID, with the zones
// the export defined; the record each carries, in hexadecimal.
struct Publishable
{
    std::string Body, Record;
};

std::map<std::string, Publishable> SplitEvents(const std::string& text)
{
    std::vector<std::string> zones, events;
    std::string block, head;
    // Points at block while the lines of an event or zone are being copied and is null between
    // them. What lies inside an event, such as its alarms, is therefore copied along without being
    // looked at.
    std::string* into = nullptr;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::string bare = line.substr(0, line.find_last_not_of('\r') + 1);
        if (!into && (bare == "BEGIN:VEVENT" || bare == "BEGIN:VTIMEZONE")) {
            block.clear();
            into = &block;
        }
        if (into)
            *into += bare + "\r\n";
        else if (bare.rfind("VERSION:", 0) == 0 || bare.rfind("PRODID:", 0) == 0)
            head += bare + "\r\n";
        if (into && (bare == "END:VEVENT" || bare == "END:VTIMEZONE")) {
            (bare == "END:VEVENT" ? events : zones).push_back(block);
            into = nullptr;
        }
    }
    std::string zoneText;
    for (const std::string& z : zones)
        zoneText += z;
    std::map<std::string, Publishable> out;
    for (const std::string& e : events) {
        // Each event gets every zone of the export, whether it uses it or not, so that it can
        // stand alone on the server. Of the lines outside the blocks only VERSION and PRODID are
        // carried over.
        Publishable p{"BEGIN:VCALENDAR\r\n" + head + zoneText + e + "END:VCALENDAR\r\n", {}};
        // The record is looked for in unfolded text, as a long value is folded over several lines
        // and only its first part would be found. An event without a UID is left out below, having
        // nothing to be matched by.
        for (const std::string& line : LinesOf(Unfolded(e)))
            if (line.rfind(std::string(RecordProperty) + ":", 0) == 0)
                p.Record = line.substr(std::strlen(RecordProperty) + 1);
        if (const std::string uid = UidOf(e); !uid.empty())
            out[uid] = std::move(p);
    }
    return out;
}

// Where each UID is on the server, as the last sync found it.
std::map<std::string, std::pair<std::string, std::string>> HrefsByUid(const SyncState& state)
{
    // Turns the state's map by href round. Where two hrefs hold the same UID, the later one in the
    // order of hrefs is kept.
    std::map<std::string, std::pair<std::string, std::string>> out;
    for (const auto& [href, item] : state.Items)
        out[item.Uid] = {href, item.Etag};
    return out;
}

QUrl ItemUrl(const QUrl& collection, const std::string& href)
{
    return collection.resolved(QUrl(QString::fromStdString(href)));
}

// A name of our own for a new item: its UID, kept to characters every server takes.
std::string NewHref(const QUrl& collection, const std::string& uid)
{
    // The UID bench-1@tindra gives bench-1_tindra.ics. Two UIDs that differ only in replaced
    // characters get the same name; Push writes new items with If-None-Match, so the second can't
    // overwrite the first.
    std::string name;
    for (const char c : uid)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' ? c : '_';
    QString path = collection.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path.toStdString() + name + ".ics";
}

DavReply Put(DavClient& client, const QUrl& url, const std::string& body,
             const DavHeader& condition)
{
    // Both callers pass an If-Match or If-None-Match header, so that no write replaces a copy they
    // haven't taken into account. A 412 answer is handed back as a status for them to handle, not
    // as a failure.
    return client.Send("PUT", url, QByteArray::fromStdString(body), -1, CalendarType, {condition});
}

} // namespace

PushResult Push(DavClient& client, const QUrl& collection, const std::string& cachePath,
                const std::string& items)
{
    PushResult result;
    // The sync comes first because each decision below compares three things: what was last
    // published, where the item is on the server now, and what the server's copy says. The latter
    // two are read from the files this sync brings up to date.
    const SyncResult before = Sync(client, collection, cachePath);
    if (before.Failed != Failure::None)
        return FailedWith<PushResult>(before.Failed, before.Detail);
    const auto onServer = HrefsByUid(ReadSyncState(CalendarSyncStateOf(cachePath)));
    const Items cached = ReadCache(cachePath);
    const std::string publishedPath = CalendarPublishedOf(cachePath);
    PublishedItems published = ReadPublished(publishedPath);

    for (const auto& [uid, item] : SplitEvents(items)) {
        const auto pub = published.find(uid);
        const auto there = onServer.find(uid);
        const auto copy = cached.find(uid);
        // Deleted there by the user: the record goes here, it is not put back.
        if (pub != published.end() && !pub->second.Href.empty() && there == onServer.end()) {
            result.Deleted.push_back(uid);
            continue;
        }
        // Known means published from here before and still there. Such an item is compared with
        // the body last published, so rewording by the server doesn't cause another write; an
        // unknown one is compared with the server's copy and adopted if alike.
        const bool known = pub != published.end() && there != onServer.end();
        if ((known && Said(pub->second.Body) == Said(item.Body)) ||
            (!known && there != onServer.end() && copy != cached.end() &&
             Said(copy->second) == Said(item.Body))) {
            // Said already: by us, or alike by another machine with the same record.
            if (!known)
                published[uid] = {
                    item.Record, there->second.first, there->second.second, item.Body, {}};
            // A conflict is over once the server's copy says what ours does.
            else if (copy != cached.end() && Said(copy->second) == Said(item.Body))
                published[uid].Conflict.clear();
            result.Unchanged.push_back(uid);
            continue;
        }
        const std::string href = known                     ? pub->second.Href
                                 : there != onServer.end() ? there->second.first
                                                           : NewHref(collection, uid);
        // The ETag is the one recorded at our last write, not the one just synced: a change made
        // there since then has to show as a 412. For an unknown item the star allows the write
        // only if nothing exists at that address.
        const DavHeader condition =
            known ? DavHeader{"If-Match", QByteArray::fromStdString(pub->second.Etag)}
                  : DavHeader{"If-None-Match", "*"};
        const DavReply r = Put(client, ItemUrl(collection, href), item.Body, condition);
        if (r.Failed != Failure::None)
            return FailedWith<PushResult>(r.Failed, r.Detail);
        if (r.Status == 412) {
            const std::string why = TINDRA_TRANSLATE(
                "tindra-caldav", "the server's copy changed meanwhile and is kept");
            // Ours stays what was meant, so that saying it again writes nothing.
            published[uid] = {item.Record, href,
                              there != onServer.end() ? there->second.second : std::string(),
                              item.Body, why};
            result.Conflicts.emplace_back(uid, why);
            continue;
        }
        if (r.Status < 200 || r.Status >= 300)
            return FailedWith<PushResult>(Failure::Server, StatusText(r));
        published[uid] = {item.Record, href, r.Etag.toStdString(), item.Body, {}};
        result.Written.push_back(uid);
    }
    // Brings the items just written into the cache and learns their ETags. Its outcome is looked
    // at only after the published file is saved, so a failed sync doesn't lose the record of what
    // was written.
    result.Synced = Sync(client, collection, cachePath);
    // Where the server named no ETag for a write, the sync's is the one written.
    const SyncState after = ReadSyncState(CalendarSyncStateOf(cachePath));
    for (auto& [uid, item] : published)
        if (const auto it = after.Items.find(item.Href);
            it != after.Items.end() && item.Etag.empty())
            item.Etag = it->second.Etag;
    try {
        WritePublished(publishedPath, published);
    } catch (const std::exception& e) {
        return FailedWith<PushResult>(Failure::Storage, QString::fromStdString(e.what()));
    }
    if (result.Synced.Failed != Failure::None)
        return FailedWith<PushResult>(result.Synced.Failed, result.Synced.Detail);
    return result;
}

AcknowledgeResult Acknowledge(DavClient& client, const QUrl& collection,
                              const std::string& cachePath, const std::string& uid,
                              const std::string& instance, std::size_t alarm)
{
    // The last sync's state usually names the item's address, which saves a sync before the write.
    // Only a UID not found there calls for one, and if it is still missing after that, the
    // calendar doesn't hold it.
    auto where = HrefsByUid(ReadSyncState(CalendarSyncStateOf(cachePath)));
    if (!where.count(uid)) {
        const SyncResult s = Sync(client, collection, cachePath);
        if (s.Failed != Failure::None)
            return FailedWith<AcknowledgeResult>(s.Failed, s.Detail);
        where = HrefsByUid(ReadSyncState(CalendarSyncStateOf(cachePath)));
    }
    const auto it = where.find(uid);
    if (it == where.end())
        return FailedWith<AcknowledgeResult>(
            Failure::NoCalendar,
            Words(TINDRA_TRANSLATE("tindra-caldav", "the calendar holds no item %1"),
                  {QString::fromStdString(uid)}));
    const QUrl url = ItemUrl(collection, it->second.first);
    // Taken once, before the loop, so a second attempt writes the moment of the stop and not that
    // of the retry.
    const std::int64_t now = SystemClock().ToInstantMs(SystemClock().Now());
    // A second try on the copy a 412 says is newer: the stop still holds for it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The item is read from the server and not from the cache, because the text to be edited
        // and the ETag guarding the write must belong to the same copy.
        const DavReply got = client.Send("GET", url);
        if (got.Failed != Failure::None)
            return FailedWith<AcknowledgeResult>(got.Failed, got.Detail);
        if (got.Status != 200)
            return FailedWith<AcknowledgeResult>(Failure::Server, StatusText(got));
        const std::optional<std::string> text =
            AcknowledgedItem(got.Body.toStdString(), uid, instance, alarm, now, SystemClock());
        if (!text)
            return FailedWith<AcknowledgeResult>(
                Failure::Garbage,
                Words(TINDRA_TRANSLATE("tindra-caldav", "the item %1 has no such alarm"),
                      {QString::fromStdString(uid)}));
        // Without an ETag the write would be blind; a server that gives none gets none.
        if (got.Etag.isEmpty())
            return FailedWith<AcknowledgeResult>(
                Failure::Server,
                Words(TINDRA_TRANSLATE("tindra-caldav", "%1 gives the item no ETag"),
                      {url.toDisplayString(QUrl::RemoveUserInfo)}));
        const DavReply put = Put(client, url, WithCrLf(*text), {"If-Match", got.Etag});
        if (put.Failed != Failure::None)
            return FailedWith<AcknowledgeResult>(put.Failed, put.Detail);
        // Goes back to fetch the newer copy and apply the acknowledgement to that. After a second
        // 412 the loop ends and the failure below is told.
        if (put.Status == 412)
            continue;
        if (put.Status < 200 || put.Status >= 300)
            return FailedWith<AcknowledgeResult>(Failure::Server, StatusText(put));
        // Brings the acknowledged item into the cache. If this sync fails the call reports a
        // failure, although the server already has the change.
        const SyncResult s = Sync(client, collection, cachePath);
        if (s.Failed != Failure::None)
            return FailedWith<AcknowledgeResult>(s.Failed, s.Detail);
        return {};
    }
    return FailedWith<AcknowledgeResult>(
        Failure::Server, Words(TINDRA_TRANSLATE("tindra-caldav", "%1 changed again and again"),
                               {url.toDisplayString(QUrl::RemoveUserInfo)}));
}

} // namespace tindra::caldav
