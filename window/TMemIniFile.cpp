#include "TMemIniFile.h"

#include "AlarmFile.h"
#include "AnsiCodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>

namespace tindra {

namespace {

// Every control character counts as blank, as the classic Trim has it.
QString Trim(QStringView s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && s[first].unicode() <= 0x20)
        ++first;
    while (last > first && s[last - 1].unicode() <= 0x20)
        --last;
    return s.sliced(first, last - first).toString();
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";
constexpr char Utf16LEBom[] = "\xFF\xFE";
constexpr char Utf16BEBom[] = "\xFE\xFF";

#ifdef Q_OS_WIN
const QString LineBreak = QStringLiteral("\r\n");
#else
const QString LineBreak = QStringLiteral("\n");
#endif

QString AnsiToText(QByteArrayView bytes)
{
    return QString::fromStdString(
        AnsiToUtf8(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size()))));
}

// Whether the text survives the round trip through the ANSI code page.
bool FitsAnsi(const QString& text)
{
    const std::string utf8 = text.toStdString();
    return AnsiToUtf8(Utf8ToAnsi(utf8)) == utf8;
}

} // namespace

TMemIniFile::TMemIniFile(QString fileName) : fileName_(std::move(fileName))
{
    QFile file(fileName_);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError("Cannot open the settings file", fileName_.toStdString(),
                          QFileInfo(fileName_).isReadable() ? EIO : EACCES);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError("Cannot read the settings file", fileName_.toStdString(), EIO);
    SetText(bytes);
}

void TMemIniFile::SetText(const QByteArray& bytes)
{
    QString text;
    if (bytes.startsWith(Utf8Bom)) {
        encoding_ = Encoding::Utf8;
        text = QStringDecoder(QStringConverter::Utf8)(bytes.sliced(3));
    } else if (bytes.startsWith(Utf16LEBom)) {
        encoding_ = Encoding::Utf16LE;
        text = QStringDecoder(QStringConverter::Utf16LE)(bytes.sliced(2));
    } else if (bytes.startsWith(Utf16BEBom)) {
        encoding_ = Encoding::Utf16BE;
        text = QStringDecoder(QStringConverter::Utf16BE)(bytes.sliced(2));
    } else {
        encoding_ = Encoding::Ansi;
        text = AnsiToText(bytes);
    }

    sections_.clear();
    Section* current = nullptr;
    // A line ends at CR LF, at LF or at a lone CR.
    text.replace(u"\r\n"_qs, u"\n"_qs);
    text.replace(QChar(u'\r'), QChar(u'\n'));
    for (const QStringView raw : QStringView(text).split(u'\n')) {
        const QString line = Trim(raw);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() >= 2) {
            sections_.push_back({Trim(QStringView(line).sliced(1, line.size() - 2)), {}});
            current = &sections_.back();
            continue;
        }
        if (current == nullptr)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            current->lines.push_back({line, {}, false});
        else
            current->lines.push_back(
                {Trim(QStringView(line).first(eq)), Trim(QStringView(line).sliced(eq + 1)), true});
    }
}

QByteArray TMemIniFile::Text() const
{
    QString text;
    for (const Section& section : sections_) {
        text += u'[' + section.name + u']' + LineBreak;
        for (const Line& line : section.lines) {
            text += line.key;
            if (line.hasSeparator)
                text += u'=' + line.value;
            text += LineBreak;
        }
        text += LineBreak;
    }

    switch (encoding_) {
    case Encoding::Utf8:
        return QByteArray(Utf8Bom) + QStringEncoder(QStringConverter::Utf8)(text);
    case Encoding::Utf16LE:
        return QByteArray(Utf16LEBom, 2) + QStringEncoder(QStringConverter::Utf16LE)(text);
    case Encoding::Utf16BE:
        return QByteArray(Utf16BEBom, 2) + QStringEncoder(QStringConverter::Utf16BE)(text);
    case Encoding::Ansi:
        break;
    }
    // A path the ANSI code page cannot hold would come back as "?" and name no
    // file; such a file is written in UTF-8 with its mark instead, which every
    // reader of these files understands.
    if (!FitsAnsi(text))
        return QByteArray(Utf8Bom) + text.toUtf8();
    return QByteArray::fromStdString(Utf8ToAnsi(text.toStdString()));
}

TMemIniFile::Section* TMemIniFile::FindSection(const QString& name)
{
    for (Section& s : sections_)
        if (SameName(s.name, name))
            return &s;
    return nullptr;
}

const TMemIniFile::Section* TMemIniFile::FindSection(const QString& name) const
{
    return const_cast<TMemIniFile*>(this)->FindSection(name);
}

TMemIniFile::Line* TMemIniFile::FindKey(Section& section, const QString& ident)
{
    // Lines without "=" have no name and never match.
    for (Line& line : section.lines)
        if (line.hasSeparator && SameName(line.key, ident))
            return &line;
    return nullptr;
}

const TMemIniFile::Line* TMemIniFile::FindKey(const Section& section, const QString& ident)
{
    return FindKey(const_cast<Section&>(section), ident);
}

QString TMemIniFile::ReadString(const QString& section, const QString& ident,
                                const QString& def) const
{
    const Section* s = FindSection(section);
    if (s == nullptr)
        return def;
    const Line* line = FindKey(*s, ident);
    return line != nullptr ? line->value : def;
}

void TMemIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    Section* s = FindSection(section);
    if (s == nullptr) {
        sections_.push_back({section, {}});
        s = &sections_.back();
    }
    if (Line* line = FindKey(*s, ident)) {
        line->value = value;
        return;
    }
    s->lines.push_back({ident, value, true});
}

bool TMemIniFile::SectionExists(const QString& section) const
{
    return FindSection(section) != nullptr;
}

void TMemIniFile::UpdateFile() const
{
    const std::string path = fileName_.toStdString();
    // A file the user made read-only stays as it is, although the folder would
    // let us replace it.
    const QFileInfo info(fileName_);
    if (info.exists() && !info.isWritable())
        throw EInOutError("Cannot write the settings file", path, EACCES);

    // Written beside the old file and moved over it, so that a failure part-way
    // leaves the old settings whole.
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly)) {
        const QFileInfo folder(info.absolutePath());
        const int reason = info.isDir()           ? EISDIR
                           : !folder.exists()     ? ENOENT
                           : !folder.isWritable() ? EACCES
                                                  : EIO;
        throw EInOutError("Cannot create the settings file", path, reason);
    }
    const QByteArray bytes = Text();
    if (file.write(bytes) != bytes.size())
        throw EInOutError("Cannot write the settings file", path, EIO);
    if (!file.commit())
        throw EInOutError("Cannot save the settings file", path, EIO);
}

} // namespace tindra
