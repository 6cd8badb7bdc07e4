// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Follows the files and folders the sources name, however they change: written
// in place, replaced by a rename (as sync tools and the program's own rewrites
// do), deleted and made again, or their folder replaced. A burst of changes is
// told once, shortly after it ends.

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <string>
#include <vector>

namespace tindra {

class SourceWatcher final : public QObject
{
    Q_OBJECT
public:
    // How long a burst of changes is waited out before Changed.
    static constexpr int SettleMs = 150;

    explicit SourceWatcher(QObject* parent = nullptr);

    // Watches these paths from now on, in place of any before.
    void Watch(const std::vector<std::string>& paths);

signals:
    void Changed();

private:
    // A file replaced is a new file to the system, and a folder replaced a new
    // folder: each is looked for again after every change, and the folder
    // above each is watched too, where a new one appears.
    void Rewatch();

    std::vector<std::string> paths_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
};

} // namespace tindra
