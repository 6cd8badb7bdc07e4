// SPDX-License-Identifier: GPL-3.0-or-later
#include "SourceWatcher.h"

#include <QFile>
#include <QFileInfo>

namespace tindra {

SourceWatcher::SourceWatcher(QObject* parent) : QObject(parent)
{
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
        Rewatch();
        emit Changed();
    });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_,
            qOverload<>(&QTimer::start));
}

void SourceWatcher::Watch(const std::vector<std::string>& paths)
{
    paths_ = paths;
    Rewatch();
}

void SourceWatcher::Rewatch()
{
    // Added afresh each time: a path whose file or folder was replaced still
    // names the old one in the watcher.
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    QStringList wanted;
    for (const std::string& p : paths_) {
        const QString path = QFile::decodeName(QByteArray::fromStdString(p));
        for (const QString& each : {path, QFileInfo(path).absolutePath()})
            if (!wanted.contains(each) && QFileInfo::exists(each))
                wanted << each;
    }
    if (!wanted.isEmpty())
        watcher_.addPaths(wanted);
}

} // namespace tindra
