// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file held in memory: read whole when created, changed in memory,
// written whole by UpdateFile. The file's bytes are decoded and encoded here;
// its lines, sections and keys follow the rules of IniText, which the
// command-line companion reads the same file by.

#include "IniText.h"

#include <QByteArray>
#include <QString>

namespace tindra {

class TMemIniFile
{
public:
    enum class Encoding
    {
        Ansi,    // no byte-order mark: the ANSI code page
        Utf8,    // EF BB BF
        Utf16LE, // FF FE
        Utf16BE, // FE FF
    };

    // Loads the file when it exists; throws EInOutError when it exists but cannot be read.
    explicit TMemIniFile(QString fileName);

    const QString& FileName() const { return fileName_; }
    Encoding GetEncoding() const { return encoding_; }

    // The value of the first key of that name in the first section of that name;
    // def when either is missing. A key present with an empty value gives "".
    QString ReadString(const QString& section, const QString& ident, const QString& def) const;
    // Replaces the first such key's value, or appends the key (and the section) at the end.
    void WriteString(const QString& section, const QString& ident, const QString& value);
    bool SectionExists(const QString& section) const;

    // Writes every section to the file in the encoding it was read in; throws
    // EInOutError when the file cannot be written, leaving the old file whole.
    void UpdateFile() const;

    // The file's text as read and as it would be written, for the two directions above.
    void SetText(const QByteArray& bytes);
    QByteArray Text() const;

private:
    QString fileName_;
    Encoding encoding_ = Encoding::Ansi;
    IniText16 text_;
};

} // namespace tindra
