// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserAutostart.h"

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

} // namespace

QString UserAutostartEntryPath()
{
    return ConfigFolder() + QStringLiteral("/autostart/tindra.desktop");
}

QString UserAutostartOfferedPath()
{
    return ConfigFolder() + QStringLiteral("/tindra/autostart-offered");
}

bool OfferUserAutostart(const QString& shippedEntry)
{
    const QString offered = UserAutostartOfferedPath();
    if (!QFileInfo::exists(shippedEntry) || QFileInfo::exists(offered))
        return false;
    const QString entry = UserAutostartEntryPath();
    bool wrote = false;
    if (!QFileInfo::exists(entry)) {
        QDir().mkpath(QFileInfo(entry).path());
        wrote = QFile::copy(shippedEntry, entry);
        // A copy keeps the read-only mode of the shipped file; the user owns theirs.
        if (wrote)
            QFile::setPermissions(entry, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                             QFile::ReadOther);
    }
    // Offered once: an entry the user removes stays removed. Nothing is noted when the
    // folder cannot be written, so a later start tries again.
    QDir().mkpath(QFileInfo(offered).path());
    QFile note(offered);
    if (note.open(QIODevice::WriteOnly))
        note.write("Tindra put its entry into ~/.config/autostart once; delete that entry to "
                   "stop Tindra starting with your session.\n");
    return wrote;
}

} // namespace tindra
