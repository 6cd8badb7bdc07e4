// SPDX-License-Identifier: GPL-3.0-or-later
#include "TMemIniFile.h"

#include "AlarmFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace tindra {

namespace {

// Bridges Qt strings and files to a settings object that works on UTF-16 units and raw bytes. The
// constructor reads the whole file into SetText, reads and writes of keys then touch memory alone,
// and UpdateFile turns the result of Text into a new file. Changes are therefore lost unless
// UpdateFile runs. File failures leave as EInOutError with an errno value chosen from what
// QFileInfo reports.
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

#ifdef Q_OS_WIN
constexpr std::u16string_view LineBreak = u"\r\n";
#else
constexpr std::u16string_view LineBreak = u"\n";
#endif

} // namespace

TMemIniFile::TMemIniFile(QString fileName) : fileName_(std::move(fileName))
{
    QFile file(fileName_);
    if (!file.exists())
        return;
    const QFileInfo info(fileName_);
    // The directory test comes first because a directory can be readable too and would otherwise
    // be reported as EIO.
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(
            QCoreApplication::translate("TMemIniFile", "Cannot open the settings file")
                .toStdString(),
            fileName_.toStdString(),
            info.isDir()        ? EISDIR
            : info.isReadable() ? EIO
                                : EACCES);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(
            QCoreApplication::translate("TMemIniFile", "Cannot read the settings file")
                .toStdString(),
            fileName_.toStdString(), EIO);
    SetText(bytes);
}

void TMemIniFile::SetText(const QByteArray& bytes)
{
    settings_ =
        SettingsFile(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
}

QByteArray TMemIniFile::Text() const
{
    return QByteArray::fromStdString(settings_.Bytes(LineBreak));
}

QString TMemIniFile::ReadString(const QString& section, const QString& ident,
                                const QString& def) const
{
    const std::u16string* value = settings_.Ini().Find(Units(section), Units(ident));
    // A null pointer means the key was not found, so an empty stored value is returned as it is
    // and def is not used.
    return value != nullptr ? FromUnits(*value) : def;
}

void TMemIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    settings_.Ini().Write(Units(section), Units(ident), Units(value));
}

bool TMemIniFile::SectionExists(const QString& section) const
{
    return settings_.Ini().HasSection(Units(section));
}

void TMemIniFile::UpdateFile() const
{
    const std::string path = fileName_.toStdString();
    // A file the user made read-only stays as it is, although the folder would
    // let us replace it.
    const QFileInfo info(fileName_);
    // The exists test lets a first save through: a file not yet there also counts as not writable.
    if (info.exists() && !info.isWritable())
        throw EInOutError(
            QCoreApplication::translate("TMemIniFile", "Cannot write the settings file")
                .toStdString(),
            path, EACCES);

    // Written beside the old file and moved over it, so that a failure part-way
    // leaves the old settings whole.
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly)) {
        const QFileInfo folder(info.absolutePath());
        // QSaveFile creates its temporary file in the target's folder, so the folder's state
        // explains the failure. A missing folder is not writable either, hence ENOENT is tested
        // before EACCES.
        const int reason = info.isDir()           ? EISDIR
                           : !folder.exists()     ? ENOENT
                           : !folder.isWritable() ? EACCES
                                                  : EIO;
        throw EInOutError(
            QCoreApplication::translate("TMemIniFile", "Cannot create the settings file")
                .toStdString(),
            path, reason);
    }
    const QByteArray bytes = Text();
    // A failed write gives -1 and a partial one a smaller count, so one comparison catches both.
    // Throwing here skips commit, and the destructor of QSaveFile discards the temporary file.
    if (file.write(bytes) != bytes.size())
        throw EInOutError(
            QCoreApplication::translate("TMemIniFile", "Cannot write the settings file")
                .toStdString(),
            path, EIO);
    // Only commit replaces the target. Its result must be checked, since buffered data is flushed
    // here and errors may first appear now.
    if (!file.commit())
        throw EInOutError(
            QCoreApplication::translate("TMemIniFile", "Cannot save the settings file")
                .toStdString(),
            path, EIO);
}

} // namespace tindra
