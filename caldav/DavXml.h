// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A WebDAV multistatus answer, read into what a calendar client asks of it:
// each response's href, status and properties, and the sync token. Anything
// that is not well-formed XML, or not a multistatus, is refused as a whole.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace tindra::caldav {

// One XML element of a property, with its namespace, text and children.
struct XmlNode
{
    QString Namespace, Name, Text;
    QList<XmlNode> Children;
    QList<std::pair<QString, QString>> Attributes;

    const XmlNode* Child(const QString& ns, const QString& name) const;
    // The text of the first href below this element, if any.
    QString Href() const;
};

struct DavResponse
{
    QString Href;
    int Status = 200; // the response's own status, where it gives one
    // The properties found (status 2xx), each as its element.
    QList<XmlNode> Props;

    const XmlNode* Prop(const QString& ns, const QString& name) const;
};

struct Multistatus
{
    QList<DavResponse> Responses;
    QString SyncToken;
};

inline const QString DavNs = QStringLiteral("DAV:");
inline const QString CalDavNs = QStringLiteral("urn:ietf:params:xml:ns:caldav");
inline const QString CalendarServerNs = QStringLiteral("http://calendarserver.org/ns/");

// The XML of a request, for the server alone (never shown, never translated).
inline QByteArray ForServer(const char* xml)
{
    return QByteArray(xml);
}

// None, with the reason in error, for what is not a multistatus.
std::optional<Multistatus> ParseMultistatus(const QByteArray& xml, QString& error);

} // namespace tindra::caldav
