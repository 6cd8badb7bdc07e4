// SPDX-License-Identifier: GPL-3.0-or-later
#include "DavRequest.h"

#include "Language.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QTimer>
#include <cstdlib>

namespace tindra::caldav {

namespace {

// Takes the whole text as a positive decimal number or gives nothing: "15000" yields 15000, while
// an unset or empty variable, "5s", "0" and "-3" yield nullopt, so that the caller keeps its
// default.
std::optional<long long> Number(const char* variable)
{
    const char* text = std::getenv(variable);
    if (!text || !*text)
        return std::nullopt;
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    if (*end != '\0' || n <= 0)
        return std::nullopt;
    return n;
}

bool IsLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The origin credentials belong to: sent to it alone, never after a redirect
// elsewhere.
QString Origin(const QUrl& url)
{
    return url.scheme() + QLatin1String("://") + url.host().toLower() + QLatin1Char(':') +
           QString::number(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
}

} // namespace

// Takes up to three values; the default case reads v[0] to v[2] and would drop a fourth.
QString Words(std::string_view translated, std::initializer_list<QString> values)
{
    // The multi-argument arg puts each value in once, so that a value holding
    // "%2" (a server's address can) is not filled in again.
    const QString text = QString::fromUtf8(translated.data(), qsizetype(translated.size()));
    const QString* v = values.begin();
    switch (values.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(v[0]);
    case 2:
        return text.arg(v[0], v[1]);
    default:
        return text.arg(v[0], v[1], v[2]);
    }
}

// The enum's value is the index into the table, so a new Failure needs its word at the matching
// position.
const char* FailureName(Failure f)
{
    // The words of the helper's answer, which programs read.
    static const char* names[] = {"none",      "wrong-password", "refused",   "network",
                                  "timed-out", "too-large",      "redirects", "server",
                                  "garbage",   "no-calendar",    "storage"};
    return names[static_cast<std::size_t>(f)];
}

// Starts from the defaults of Bounds and replaces just those whose variable holds a usable number;
// each is independent of the others.
Bounds Bounds::FromEnvironment()
{
    Bounds b;
    if (const auto n = Number("TINDRA_CALDAV_TIMEOUT_MS"))
        b.Total = std::chrono::milliseconds(*n);
    if (const auto n = Number("TINDRA_CALDAV_IDLE_MS"))
        b.Idle = std::chrono::milliseconds(*n);
    if (const auto n = Number("TINDRA_CALDAV_MAX_BYTES"))
        b.MaxBody = static_cast<std::size_t>(*n);
    return b;
}

// HTTPS passes, plain HTTP passes only with the user's permission or to this computer, and any
// other scheme is refused.
bool MayUse(const QUrl& url, bool allowHttp)
{
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    return allowHttp || IsLoopback(url.host());
}

DavClient::DavClient(Credentials credentials, bool allowHttp, Bounds bounds)
    : credentials_(std::move(credentials)), allowHttp_(allowHttp), bounds_(bounds),
      network_(new QNetworkAccessManager)
{
    // Qt would otherwise keep credentials it was once given and offer them to
    // whoever asks; ours go in the header to the one origin only.
    network_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

DavClient::~DavClient()
{
    delete network_;
}

// Follows redirects itself, one SendOnce per hop, so that each new address is checked before
// anything goes to it. Every hop repeats the same method, body, depth and headers. Failed stays
// None for HTTP errors other than 401, so callers have to look at Status as well.
DavReply DavClient::Send(const QByteArray& method, const QUrl& start, const QByteArray& body,
                         int depth, const QByteArray& contentType, const QList<DavHeader>& headers)
{
    // Taken from the first address and never updated: a hop to another origin goes without the
    // password, and one that returns to this origin carries it again.
    const QString origin = Origin(start);
    QUrl url = start;
    QSet<QString> seen;
    for (int hop = 0;; ++hop) {
        if (!MayUse(url, allowHttp_)) {
            DavReply refused;
            refused.Failed = Failure::Refused;
            refused.Url = url;
            refused.Detail = Words(
                TINDRA_TRANSLATE(
                    "tindra-caldav",
                    "%1 is plain HTTP to another computer, which could read the password and "
                    "the calendar on the way; allow it for this calendar only if you trust the "
                    "network"),
                {url.toDisplayString(QUrl::RemoveUserInfo)});
            return refused;
        }
        seen.insert(url.toString());
        DavReply reply =
            SendOnce(method, url, body, depth, contentType, headers, Origin(url) == origin);
        // A 304 answers a conditional request and names no new address, so it goes back to the
        // caller like a final answer.
        if (reply.Failed != Failure::None || reply.Status < 300 || reply.Status >= 400 ||
            reply.Status == 304)
            return reply;
        const QUrl next = url.resolved(QUrl(QString::fromUtf8(reply.Body)));
        if (next.isEmpty() || !next.isValid()) {
            reply.Failed = Failure::Garbage;
            reply.Detail = Words(TINDRA_TRANSLATE("tindra-caldav", "%1 redirects nowhere"),
                                 {url.toDisplayString()});
            return reply;
        }
        // Stricter than MayUse, which would let the next hop through when plain HTTP is allowed or
        // the target is loopback: a request begun over HTTPS never continues without it.
        if (url.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https")) {
            reply.Failed = Failure::Refused;
            reply.Detail =
                Words(TINDRA_TRANSLATE("tindra-caldav",
                                       "%1 redirects from HTTPS to %2, which is refused"),
                      {url.toDisplayString(), next.toDisplayString()});
            return reply;
        }
        // With a MaxRedirects of 5, five redirects are followed and the sixth fails. A circle such
        // as A to B to A ends sooner, as soon as B names A again.
        if (hop + 1 > bounds_.MaxRedirects || seen.contains(next.toString())) {
            reply.Failed = Failure::Redirects;
            reply.Detail = Words(
                TINDRA_TRANSLATE("tindra-caldav", "%1 redirects again and again (last to %2)"),
                {start.toDisplayString(), next.toDisplayString()});
            return reply;
        }
        url = next;
    }
}

// Makes Qt's asynchronous request look synchronous by running a local event loop until the reply
// finishes or a bound aborts it. Other events of this thread are still delivered meanwhile, so
// unrelated slots may run before it returns.
DavReply DavClient::SendOnce(const QByteArray& method, const QUrl& url, const QByteArray& body,
                             int depth, const QByteArray& contentType,
                             const QList<DavHeader>& headers, bool withCredentials)
{
    DavReply result;
    result.Url = url;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    if (withCredentials && !credentials_.User.isEmpty())
        request.setRawHeader(
            "Authorization",
            "Basic " +
                (credentials_.User + QLatin1Char(':') + credentials_.Password).toUtf8().toBase64());
    // A negative depth means that no Depth header is sent.
    if (depth >= 0)
        request.setRawHeader("Depth", QByteArray::number(depth));
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    for (const DavHeader& h : headers)
        request.setRawHeader(h.Name, h.Value);
    QNetworkReply* reply = network_->sendCustomRequest(request, method, body);

    QEventLoop loop;
    QTimer total, idle;
    total.setSingleShot(true);
    idle.setSingleShot(true);
    enum class Cut
    {
        No,
        Time,
        Silence,
        Size
    } cut = Cut::No;
    QByteArray received;
    // Keeps the first reason, since several bounds can trip for one reply. The abort makes the
    // reply emit finished, which ends the loop below.
    const auto stop = [&](Cut why) {
        if (cut == Cut::No)
            cut = why;
        reply->abort();
    };
    QObject::connect(&total, &QTimer::timeout, &loop, [&] { stop(Cut::Time); });
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] { stop(Cut::Silence); });
    // A declared length over the bound stops the transfer before the body is read; a reply without
    // Content-Length is caught by the count in readyRead.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toULongLong() > bounds_.MaxBody)
            stop(Cut::Size);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        // Only the idle timer starts anew with each piece; the total keeps running, so a server
        // that trickles bytes still meets a limit.
        idle.start(bounds_.Idle);
        // Read as it comes, so that the bound holds whatever Qt would buffer.
        received += reply->readAll();
        if (static_cast<std::size_t>(received.size()) > bounds_.MaxBody)
            stop(Cut::Size);
    });
    // Sending counts as activity too, or a long upload would be cut as silence before the server
    // could answer.
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop,
                     [&] { idle.start(bounds_.Idle); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    total.start(bounds_.Total);
    idle.start(bounds_.Idle);
    // A reply that finished already will not emit the signal again, and the loop would wait for it
    // in vain.
    if (!reply->isFinished())
        loop.exec();
    if (cut == Cut::No)
        received += reply->readAll();

    result.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.Etag = reply->rawHeader("ETag");
    const QString where = url.toDisplayString(QUrl::RemoveUserInfo);
    // The cut is looked at first because an abort leaves an error of its own on the reply, which
    // would otherwise pass for a network failure.
    switch (cut) {
    case Cut::Time:
        result.Failed = Failure::TimedOut;
        result.Detail =
            Words(TINDRA_TRANSLATE("tindra-caldav", "%1 did not answer within %2 seconds"),
                  {where, QString::number(bounds_.Total.count() / 1000.0)});
        break;
    case Cut::Silence:
        result.Failed = Failure::TimedOut;
        result.Detail =
            Words(TINDRA_TRANSLATE("tindra-caldav", "%1 stopped answering for %2 seconds"),
                  {where, QString::number(bounds_.Idle.count() / 1000.0)});
        break;
    case Cut::Size:
        result.Failed = Failure::TooLarge;
        // The bound is shown in MiB with three significant digits: 1572864 bytes read as 1.5.
        result.Detail =
            Words(TINDRA_TRANSLATE("tindra-caldav",
                                   "%1 sent more than %2 MiB, which is more than a calendar needs"),
                  {where, QString::number(bounds_.MaxBody / 1048576.0, 'g', 3)});
        break;
    case Cut::No:
        if (result.Status == 401) {
            result.Failed = Failure::WrongPassword;
            result.Detail = Words(
                TINDRA_TRANSLATE("tindra-caldav", "%1 refused the user name or password"), {where});
        } else if (result.Status >= 300 && result.Status < 400 && result.Status != 304) {
            // The location travels in the body, to the redirect loop above.
            received = reply->header(QNetworkRequest::LocationHeader).toUrl().toEncoded();
            if (received.isEmpty())
                received = reply->rawHeader("Location");
        } else if (result.Status == 0) {
            // Status 0 means that no HTTP answer came at all. A failed TLS handshake is told apart
            // as Refused, not as a network failure.
            const bool tls = reply->error() == QNetworkReply::SslHandshakeFailedError;
            result.Failed = tls ? Failure::Refused : Failure::Network;
            result.Detail =
                tls ? Words(TINDRA_TRANSLATE("tindra-caldav",
                                             "%1: the server's certificate is not trusted: %2"),
                            {where, reply->errorString()})
                    : Words(TINDRA_TRANSLATE("tindra-caldav", "%1: %2"),
                            {where, reply->errorString()});
        }
        break;
    }
    // After a cut this holds whatever arrived until then, so Failed has to be checked before the
    // body is used.
    result.Body = std::move(received);
    reply->deleteLater();
    return result;
}

} // namespace tindra::caldav
