// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserAutostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tindra {

namespace {

QString ConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

bool CopyEntry(const QString& shippedEntry, const QString& entry)
{
    QDir().mkpath(QFileInfo(entry).path());
    if (!QFile::copy(shippedEntry, entry))
        return false;
    // A copy keeps the read-only mode of the shipped file; the user owns theirs.
    QFile::setPermissions(entry, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                     QFile::ReadOther);
    return true;
}

void NoteOffered()
{
    // Nothing is noted when the folder cannot be written, so a later start tries again.
    const QString offered = UserAutostartOfferedPath();
    QDir().mkpath(QFileInfo(offered).path());
    QFile note(offered);
    if (note.open(QIODevice::WriteOnly))
        note.write(QCoreApplication::translate(
                       "tindra::UserAutostart",
                       "Tindra asked once whether to start with your session; switch \"Start "
                       "With The Session\" on or off in \"Tindra Alarms\" to change the "
                       "answer.\n")
                       .toUtf8());
}

// The value of a key of the entry's [Desktop Entry] group, as written.
QString EntryValue(const QByteArray& entry, const QByteArray& key)
{
    bool inGroup = false;
    for (QByteArray line : entry.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('['))
            inGroup = line == "[Desktop Entry]";
        else if (inGroup && line.startsWith(key + '='))
            return QString::fromUtf8(line.mid(key.size() + 1)).trimmed();
    }
    return {};
}

} // namespace

QString ShippedAutostartEntry()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" TINDRA_AUTOSTART_ENTRY);
}

QString UserAutostartEntryPath()
{
    return ConfigFolder() + QStringLiteral("/autostart/tindra.desktop");
}

QString UserAutostartOfferedPath()
{
    return ConfigFolder() + QStringLiteral("/tindra/autostart-offered");
}

bool OfferUserAutostart(const QString& shippedEntry, const std::function<bool()>& wanted)
{
    const QString offered = UserAutostartOfferedPath();
    if (!QFileInfo::exists(shippedEntry) || QFileInfo::exists(offered))
        return false;
    const QString entry = UserAutostartEntryPath();
    const bool wrote = !QFileInfo::exists(entry) && wanted() && CopyEntry(shippedEntry, entry);
    // Offered once: the answer stands, and an entry the user removes stays removed.
    NoteOffered();
    return wrote;
}

bool UserAutostartOn()
{
    QFile file(UserAutostartEntryPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray entry = file.readAll();
    if (EntryValue(entry, "Hidden") == QLatin1String("true") ||
        EntryValue(entry, "X-GNOME-Autostart-enabled") == QLatin1String("false"))
        return false;
    const QString tryExec = EntryValue(entry, "TryExec");
    if (tryExec.isEmpty())
        return true;
    // An absolute path must exist; a bare name is looked for on the PATH.
    const QString found =
        QFileInfo(tryExec).isAbsolute() ? tryExec : QStandardPaths::findExecutable(tryExec);
    return !found.isEmpty() && QFileInfo(found).isExecutable();
}

bool SetUserAutostart(bool on, const QString& shippedEntry)
{
    const QString entry = UserAutostartEntryPath();
    if (on && !UserAutostartOn()) {
        if (!QFileInfo::exists(shippedEntry))
            return false;
        QFile::remove(entry);
        if (!CopyEntry(shippedEntry, entry))
            return false;
    } else if (!on && QFileInfo::exists(entry) && !QFile::remove(entry)) {
        return false;
    }
    NoteOffered();
    return UserAutostartOn() == on;
}

} // namespace tindra
