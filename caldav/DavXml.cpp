// SPDX-License-Identifier: GPL-3.0-or-later
#include "DavXml.h"

#include "DavRequest.h"
#include "Language.h"

#include <QXmlStreamReader>

namespace tindra::caldav {

namespace {

// Deeper than any answer a calendar server gives; a deeper one is refused
// rather than followed.
constexpr int MaxDepth = 32;

// Runs of white space are collapsed first, so the code is the second word whatever the spacing. A
// line of one word, or one whose second word is no number, gives 0, which the 2xx test in
// ParseMultistatus turns down.
int StatusOf(const QString& line)
{
    // "HTTP/1.1 200 OK"
    const QStringList words = line.simplified().split(QLatin1Char(' '));
    return words.size() >= 2 ? words[1].toInt() : 0;
}

// Expects the reader to stand on the element's start tag and leaves it on the matching end tag.
// Each nested call consumes its child's end tag, so the EndElement met in this loop is the one
// that closes node.
bool ReadNode(QXmlStreamReader& xml, XmlNode& node, int depth)
{
    node.Namespace = xml.namespaceUri().toString();
    node.Name = xml.name().toString();
    for (const QXmlStreamAttribute& a : xml.attributes())
        node.Attributes.append({a.name().toString(), a.value().toString()});
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // The root has depth 0, so an element at depth 32 is still read and a child of it is
            // refused. The raised error also puts the reader at its end, which stops the loops of
            // the callers.
            if (depth >= MaxDepth) {
                xml.raiseError(QStringLiteral("nesting"));
                return false;
            }
            XmlNode child;
            if (!ReadNode(xml, child, depth + 1))
                return false;
            node.Children.append(std::move(child));
        } else if (token == QXmlStreamReader::Characters) {
            // Appended, since text may come in several pieces, split by child elements or CDATA.
            node.Text += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            return true;
        }
    }
    // Reached when the input ends or breaks before this element is closed; node is then
    // incomplete.
    return false;
}

} // namespace

// Looks at direct children only. The pointer leads into Children, so it holds only while this node
// lives and its list is unchanged.
const XmlNode* XmlNode::Child(const QString& ns, const QString& name) const
{
    for (const XmlNode& c : Children)
        if (c.Namespace == ns && c.Name == name)
            return &c;
    return nullptr;
}

// Searches depth first in document order, passing over an href whose text is blank.
QString XmlNode::Href() const
{
    if (Namespace == DavNs && Name == QLatin1String("href"))
        return Text.trimmed();
    for (const XmlNode& c : Children)
        if (const QString h = c.Href(); !h.isEmpty())
            return h;
    return {};
}

const XmlNode* DavResponse::Prop(const QString& ns, const QString& name) const
{
    for (const XmlNode& p : Props)
        if (p.Namespace == ns && p.Name == name)
            return &p;
    return nullptr;
}

std::optional<Multistatus> ParseMultistatus(const QByteArray& bytes, QString& error)
{
    QXmlStreamReader xml(bytes);
    XmlNode root;
    bool read = false;
    // Skips the declaration and comments before the root, then lets ReadNode take the whole tree.
    while (!xml.atEnd() && !read) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            read = ReadNode(xml, root, 0);
    }
    if (!read || xml.hasError()) {
        error =
            xml.hasError()
                ? Words(TINDRA_TRANSLATE("tindra-caldav", "the server's answer is not XML (%1)"),
                        {xml.errorString()})
                : Words(TINDRA_TRANSLATE("tindra-caldav", "the server's answer is not XML"));
        return std::nullopt;
    }
    if (root.Namespace != DavNs || root.Name != QLatin1String("multistatus")) {
        error = Words(
            TINDRA_TRANSLATE("tindra-caldav", "the server's answer is not a WebDAV multistatus"));
        return std::nullopt;
    }
    Multistatus result;
    for (const XmlNode& r : root.Children) {
        if (r.Namespace == DavNs && r.Name == QLatin1String("sync-token")) {
            result.SyncToken = r.Text.trimmed();
            continue;
        }
        if (r.Namespace != DavNs || r.Name != QLatin1String("response"))
            continue;
        DavResponse response;
        for (const XmlNode& part : r.Children) {
            if (part.Namespace != DavNs)
                continue;
            if (part.Name == QLatin1String("href") && response.Href.isEmpty())
                response.Href = part.Text.trimmed();
            else if (part.Name == QLatin1String("status"))
                response.Status = StatusOf(part.Text);
            else if (part.Name == QLatin1String("propstat")) {
                const XmlNode* status = part.Child(DavNs, QStringLiteral("status"));
                // A propstat without a status counts as found. One with 404 is dropped with its
                // properties, so a null from Prop means the server gave no value.
                const int code = status ? StatusOf(status->Text) : 200;
                const XmlNode* prop = part.Child(DavNs, QStringLiteral("prop"));
                if (prop && code >= 200 && code < 300)
                    response.Props.append(prop->Children);
            }
        }
        result.Responses.append(std::move(response));
    }
    return result;
}

} // namespace tindra::caldav
