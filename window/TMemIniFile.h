// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file held in memory: read whole when created, changed in memory,
// written whole by UpdateFile. Its bytes, lines, sections and keys follow the
// engine's SettingsFile, by which the command-line companion reads the same
// file; this class gives it Qt's strings and Qt's file handling.

#include "SettingsFile.h"

#include <QByteArray>
#include <QString>

namespace tindra {

class TMemIniFile
{
public:
    using Encoding = SettingsEncoding;

    // Loads the file when it exists; throws EInOutError when it exists but cannot be read.
    explicit TMemIniFile(QString fileName);

    const QString& FileName() const { return fileName_; }
    Encoding GetEncoding() const { return settings_.Encoding(); }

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
    SettingsFile settings_;
};

} // namespace tindra
