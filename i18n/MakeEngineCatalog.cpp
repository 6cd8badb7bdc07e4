// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: turns the engine's and the companion's .ts files into the C++
// table engine/Language.cpp looks texts up in, so that neither needs Qt, nor
// reads any file, to speak the user's language.
//
//   MakeEngineCatalog --output FILE.cpp TS...   the table (finished texts only)
//   MakeEngineCatalog --check TS...             every problem of the files; fails on any
//
// A finished translation must keep its source's placeholders (%1 ...), the
// blanks at its ends (the pieces are joined without further spacing) and its
// number of line breaks.

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Message
{
    QByteArray context, source, translation;
    QString type; // "", "unfinished", "vanished", "obsolete"
    qint64 line = 0;
};

struct TsFile
{
    QString path;
    QByteArray language;
    std::vector<Message> messages;
};

bool ReadTs(const QString& path, TsFile& ts, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    ts.path = path;
    QXmlStreamReader xml(&file);
    QByteArray context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"TS") {
            ts.language = xml.attributes().value(QLatin1String("language")).toUtf8();
            if (const qsizetype cut = ts.language.indexOf('_'); cut >= 0)
                ts.language.truncate(cut);
        } else if (xml.name() == u"name") {
            context = xml.readElementText().toUtf8();
        } else if (xml.name() == u"message") {
            Message m;
            m.context = context;
            m.line = xml.lineNumber();
            while (xml.readNextStartElement()) {
                if (xml.name() == u"source") {
                    m.source = xml.readElementText().toUtf8();
                } else if (xml.name() == u"translation") {
                    m.type = xml.attributes().value(QLatin1String("type")).toString();
                    m.translation = xml.readElementText().toUtf8();
                } else {
                    xml.skipCurrentElement();
                }
            }
            ts.messages.push_back(std::move(m));
        }
    }
    if (xml.hasError()) {
        error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    if (ts.language.isEmpty()) {
        error = path + QStringLiteral(": the TS element names no language");
        return false;
    }
    return true;
}

bool Finished(const Message& m)
{
    return m.type.isEmpty() && !m.translation.isEmpty();
}

QStringList Placeholders(const QByteArray& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QStringList found;
    for (const auto& match : placeholder.globalMatch(QString::fromUtf8(text)))
        found << match.captured();
    found.sort();
    return found;
}

QByteArray Edge(const QByteArray& text, bool front)
{
    qsizetype n = 0;
    const qsizetype size = text.size();
    while (n < size && text[front ? n : size - 1 - n] == ' ')
        ++n;
    return QByteArray(n, ' ');
}

QStringList Problems(const TsFile& ts)
{
    QStringList problems;
    const auto say = [&](const Message& m, const QString& what) {
        problems << QStringLiteral("%1:%2: [%3] \"%4\": %5")
                        .arg(ts.path)
                        .arg(m.line)
                        .arg(QString::fromUtf8(m.context), QString::fromUtf8(m.source), what);
    };
    for (const Message& m : ts.messages) {
        if (m.type == u"vanished" || m.type == u"obsolete") {
            say(m, QStringLiteral("no longer in the sources (lupdate -no-obsolete drops it)"));
            continue;
        }
        if (!Finished(m)) {
            say(m, QStringLiteral("has no finished translation"));
            continue;
        }
        if (Placeholders(m.source) != Placeholders(m.translation))
            say(m, QStringLiteral("the translation's placeholders differ from the source's"));
        if (Edge(m.source, true) != Edge(m.translation, true) ||
            Edge(m.source, false) != Edge(m.translation, false))
            say(m, QStringLiteral("the translation's blanks at the start or end differ"));
        if (m.source.count('\n') != m.translation.count('\n'))
            say(m, QStringLiteral("the translation has another number of lines"));
    }
    return problems;
}

// Octal escapes for every byte outside printable ASCII: never ambiguous with
// the character after them, and the table's file stays ASCII.
QByteArray Literal(const QByteArray& text)
{
    QByteArray out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u >= 0x20 && u < 0x7f) {
            out += c;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", u);
            out += buf;
        }
    }
    return out + '"';
}

// contexts: the only contexts the table holds; empty, every one.
QByteArray Table(std::vector<TsFile>& files, const QByteArrayList& contexts)
{
    QByteArray out =
        "// Generated by MakeEngineCatalog from i18n/tindra-alarms_*.ts; do not edit.\n"
        "#include \"Language.h\"\n\n"
        "namespace tindra {\n\nnamespace {\n\n";
    QByteArray catalogs;
    for (TsFile& ts : files) {
        std::vector<const Message*> finished;
        for (const Message& m : ts.messages) {
            if (Finished(m) && (contexts.isEmpty() || contexts.contains(m.context)))
                finished.push_back(&m);
        }
        // Translate() finds a text by a binary search in this order.
        std::sort(finished.begin(), finished.end(), [](const Message* a, const Message* b) {
            return std::pair(a->context, a->source) < std::pair(b->context, b->source);
        });
        const QByteArray name = "Texts_" + ts.language;
        out += "constexpr CatalogEntry " + name + "[] = {\n";
        for (const Message* m : finished)
            out += "    {" + Literal(m->context) + ", " + Literal(m->source) + ",\n     " +
                   Literal(m->translation) + "},\n";
        if (finished.empty())
            out += "    {\"\", \"\", \"\"},\n"; // an array may not be empty; never matches
        out += "};\n\n";
        catalogs += "    {" + Literal(ts.language) + ", " + name + "},\n";
    }
    out += "constexpr Catalog All[] = {\n" + catalogs + "};\n\n} // namespace\n\n";
    out += "std::span<const Catalog> CompiledCatalogs()\n{\n    return All;\n}\n\n";
    out += "} // namespace tindra\n";
    return out;
}

int Fail(const QString& text)
{
    std::fprintf(stderr, "MakeEngineCatalog: %s\n", qUtf8Printable(text));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // A program that needs only some texts links a table of those alone.
    QByteArrayList contexts;
    if (args.size() >= 2 && args.front() == u"--contexts") {
        contexts = args.at(1).toUtf8().split(',');
        args = args.mid(2);
    }
    const bool check = !args.isEmpty() && args.front() == u"--check";
    QString output;
    if (check) {
        args.removeFirst();
    } else if (args.size() >= 2 && args.front() == u"--output") {
        output = args.at(1);
        args = args.mid(2);
    } else {
        return Fail(QStringLiteral(
            "usage: MakeEngineCatalog [--contexts A,B] (--output FILE.cpp | --check) TS..."));
    }
    if (args.isEmpty())
        return Fail(QStringLiteral("no .ts file given"));

    std::vector<TsFile> files;
    for (const QString& path : args) {
        TsFile ts;
        QString error;
        if (!ReadTs(path, ts, error))
            return Fail(error);
        files.push_back(std::move(ts));
    }

    if (check) {
        QStringList problems;
        for (const TsFile& ts : files)
            problems += Problems(ts);
        for (const QString& p : problems)
            std::fprintf(stderr, "%s\n", qUtf8Printable(p));
        return problems.isEmpty() ? 0 : 1;
    }

    // Written only when it changes, so that a touched .ts rebuilds nothing else.
    const QByteArray table = Table(files, contexts);
    QFile old(output);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == table)
        return 0;
    old.close();
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(table) != table.size() || !file.commit())
        return Fail(output + QStringLiteral(": ") + file.errorString());
    return 0;
}
