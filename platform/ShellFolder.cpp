// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShellFolder.h"

#include <QStandardPaths>

namespace tindra {

QString ShellFolderPath(int csidl)
{
    if (csidl != CSIDL_PERSONAL)
        return {};
    // Qt asks the shell on Windows and xdg-user-dirs (or ~/Documents) elsewhere.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace tindra
