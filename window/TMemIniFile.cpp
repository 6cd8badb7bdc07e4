// SPDX-License-Identifier: GPL-3.0-or-later
#include "TMemIniFile.h"

#include "AlarmFile.h"
#include "AnsiCodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace tindra {

namespace {

std::u16string_view Units(QStringView text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Unit for unit: a lone surrogate that keeps a byte must stay as it is.
QString FromUnits(std::u16string_view units)
{
    return QString(reinterpret_cast<const QChar*>(units.data()),
                   static_cast<qsizetype>(units.size()));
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

// A byte the encoding does not allow is kept as the lone low surrogate
// U+DC80..U+DCFF, which no well-formed text holds, and written back as the same
// byte: settings we do not understand pass through unchanged.
constexpr char16_t ByteEscape = 0xDC00;

bool IsByteEscape(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    const bool paired = i > 0 && text[i - 1].isHighSurrogate();
    return c >= 0xDC80 && c <= 0xDCFF && !paired;
}

// The length of the well-formed UTF-8 sequence at i, or 0.
qsizetype Utf8SequenceAt(QByteArrayView bytes, qsizetype i)
{
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > bytes.size() || at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (qsizetype k = 2; k < length; ++k)
        if ((at(i + k) & 0xC0) != 0x80)
            return 0;
    return length;
}

QString Utf8ToText(QByteArrayView bytes)
{
    QString text;
    qsizetype run = 0; // start of the well-formed stretch not yet decoded
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = Utf8SequenceAt(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        text += QString::fromUtf8(bytes.sliced(run, i - run));
        text += QChar(ByteEscape | static_cast<unsigned char>(bytes[i]));
        run = ++i;
    }
    return text + QString::fromUtf8(bytes.sliced(run));
}

QByteArray TextToUtf8(QStringView text)
{
    QByteArray bytes;
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsByteEscape(text, i))
            continue;
        bytes += text.sliced(run, i - run).toUtf8();
        bytes += static_cast<char>(text[i].unicode() & 0xFF);
        run = i + 1;
    }
    return bytes + text.sliced(run).toUtf8();
}

// UTF-16 is taken unit by unit, so that a lone surrogate, which a decoder
// would replace, is kept as it was.
QString Utf16ToText(QByteArrayView bytes, bool bigEndian)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = QChar(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    return text;
}

QByteArray TextToUtf16(QStringView text, bool bigEndian)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        const auto high = static_cast<char>(c.unicode() >> 8);
        const auto low = static_cast<char>(c.unicode() & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

} // namespace

TMemIniFile::TMemIniFile(QString fileName) : fileName_(std::move(fileName))
{
    QFile file(fileName_);
    if (!file.exists())
        return;
    const QFileInfo info(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError("Cannot open the settings file", fileName_.toStdString(),
                          info.isDir()        ? EISDIR
                          : info.isReadable() ? EIO
                                              : EACCES);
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
        text = Utf8ToText(bytes.sliced(3));
    } else if (bytes.startsWith(Utf16LEBom)) {
        encoding_ = Encoding::Utf16LE;
        text = Utf16ToText(bytes.sliced(2), false);
    } else if (bytes.startsWith(Utf16BEBom)) {
        encoding_ = Encoding::Utf16BE;
        text = Utf16ToText(bytes.sliced(2), true);
    } else {
        encoding_ = Encoding::Ansi;
        text = AnsiToText(bytes);
    }

    text_ = IniText16(Units(text));
}

QByteArray TMemIniFile::Text() const
{
    const QString text = FromUnits(text_.Text(Units(LineBreak)));

    switch (encoding_) {
    case Encoding::Utf8:
        return QByteArray(Utf8Bom) + TextToUtf8(text);
    case Encoding::Utf16LE:
        return QByteArray(Utf16LEBom, 2) + TextToUtf16(text, false);
    case Encoding::Utf16BE:
        return QByteArray(Utf16BEBom, 2) + TextToUtf16(text, true);
    case Encoding::Ansi:
        break;
    }
    // A path the ANSI code page cannot hold would come back as "?" and name no
    // file; such a file is written in UTF-8 with its mark instead, which every
    // reader of these files understands.
    if (!FitsAnsi(text))
        return QByteArray(Utf8Bom) + TextToUtf8(text);
    return QByteArray::fromStdString(Utf8ToAnsi(text.toStdString()));
}

QString TMemIniFile::ReadString(const QString& section, const QString& ident,
                                const QString& def) const
{
    const std::u16string* value = text_.Find(Units(section), Units(ident));
    return value != nullptr ? FromUnits(*value) : def;
}

void TMemIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    text_.Write(Units(section), Units(ident), Units(value));
}

bool TMemIniFile::SectionExists(const QString& section) const
{
    return text_.HasSection(Units(section));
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
