// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundFileCheck.h"

#include "SoundFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace tindra {

// Refuses a sound by throwing at the first check that fails, going from the name to the file and
// then to its opening bytes. Only the head is read, so a file that passes may still fail to decode
// later.
void CheckSoundFile(const QString& path)
{
    const QFileInfo info(path);
    // Throws on every call, so the checks below need no return after it.
    const auto fail = [&](const QString& reason) {
        throw EMediaError(
            QCoreApplication::translate("SoundFileCheck", "Cannot open the sound \"%1\": %2")
                .arg(path, reason)
                .toStdString());
    };
    if (path.isEmpty())
        fail(QCoreApplication::translate("SoundFileCheck", "no file is named"));
    if (!info.exists())
        fail(QCoreApplication::translate("SoundFileCheck", "the file does not exist"));
    if (info.isDir())
        fail(QCoreApplication::translate("SoundFileCheck", "it is a folder"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(file.errorString());
    // A short file yields fewer bytes than asked for, so the size passed on is what was read, not
    // SoundHeadSize.
    const QByteArray head = file.read(SoundHeadSize);
    if (!LooksLikeSound(reinterpret_cast<const std::uint8_t*>(head.constData()),
                        static_cast<std::size_t>(head.size())))
        fail(QCoreApplication::translate("SoundFileCheck",
                                         "it is not a Wave, MP3 or Windows Media Audio file"));
}

} // namespace tindra
