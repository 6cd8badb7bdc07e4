// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One WebDAV request to a calendar server, bounded: in time (a whole request,
// and a silence within it), in the size of what comes back, and in redirects.
// A server is untrusted: whatever it does, the request ends with an answer or
// with a failure that says what went wrong, and no more than the bounds cost.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <string_view>

class QNetworkAccessManager;

namespace tindra::caldav {

// A text of the helper's in the user's language (marked with
// TINDRA_TRANSLATE where written), with its values put in.
QString Words(std::string_view translated, std::initializer_list<QString> values = {});

// How a request or a whole sync failed, as the caller acts on it: a wrong
// password asks for another; the rest are told and retried later.
enum class Failure
{
    None,
    WrongPassword, // 401: the user name or password is wrong
    Refused,       // plain HTTP to another computer, a redirect to HTTP, TLS
    Network,       // no connection, a reset, a name that does not resolve
    TimedOut,      // no whole answer within the bounds
    TooLarge,      // an answer larger than the bound
    Redirects,     // more redirects than the bound, or a loop
    Server,        // an HTTP error status other than 401
    Garbage,       // an answer that is not the XML or iCalendar asked for
    NoCalendar,    // discovery found no calendar
    Storage,       // the cache could not be written
};
const char* FailureName(Failure f);

struct Bounds
{
    std::chrono::milliseconds Total{30'000};
    std::chrono::milliseconds Idle{10'000};
    std::size_t MaxBody = std::size_t(64) << 20;
    int MaxRedirects = 5;
    // Read from TINDRA_CALDAV_TIMEOUT_MS, TINDRA_CALDAV_IDLE_MS and
    // TINDRA_CALDAV_MAX_BYTES where set, so that tests need not wait 30 s.
    static Bounds FromEnvironment();
};

struct Credentials
{
    QString User, Password;
};

struct DavReply
{
    Failure Failed = Failure::None;
    QString Detail; // what went wrong, for the user; never the password
    int Status = 0;
    QUrl Url; // where the answer came from, after redirects
    QByteArray Body;
    QByteArray Etag; // the ETag header, where the server sent one
};

// A header of a request beyond those every request has (If-Match, If-None-Match).
struct DavHeader
{
    QByteArray Name, Value;
};

// Whether the user's setting lets a request go to this address: HTTPS always,
// plain HTTP to this computer (127.0.0.0/8, ::1, localhost) or when allowed.
bool MayUse(const QUrl& url, bool allowHttp);

class DavClient
{
public:
    DavClient(Credentials credentials, bool allowHttp, Bounds bounds);
    ~DavClient();
    DavClient(const DavClient&) = delete;
    DavClient& operator=(const DavClient&) = delete;

    // Runs one request in a local event loop (the helper has nothing else to
    // serve meanwhile) and gives its answer once it is whole or has failed.
    DavReply Send(const QByteArray& method, const QUrl& url, const QByteArray& body = {},
                  int depth = -1, const QByteArray& contentType = {},
                  const QList<DavHeader>& headers = {});

private:
    DavReply SendOnce(const QByteArray& method, const QUrl& url, const QByteArray& body, int depth,
                      const QByteArray& contentType, const QList<DavHeader>& headers,
                      bool withCredentials);

    Credentials credentials_;
    bool allowHttp_;
    Bounds bounds_;
    QNetworkAccessManager* network_;
};

} // namespace tindra::caldav
