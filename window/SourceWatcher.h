// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Follows the files and folders the sources name, however they change: written
// in place, replaced by a rename (as sync tools and the program's own rewrites
// do), deleted and made again, or their folder replaced. A burst of changes is
// told once, shortly after it ends, and only when what the sources name did
// change: the program's own writes beside them (the handled mark, the settings)
// are no change of the alarms.

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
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

    // Watches these files and folders from now on, in place of any before.
    void Watch(const std::vector<std::string>& paths);
    // Looks at them now, as at the end of a burst: Changed when they changed.
    void CheckNow();

signals:
    void Changed();

private:
    // A file replaced is a new file to the system, and a folder replaced a new
    // folder: each is looked for again after every change, with the folder
    // above it and the one above that, where a new one appears.
    void Rewatch();
    // What a path is now, in a form that differs whenever its content may.
    static QString Stamp(const QString& path);
    QStringList Stamps() const;

    QStringList paths_;
    QStringList stamps_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
};

} // namespace tindra
