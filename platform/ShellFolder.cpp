// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShellFolder.h"

#include "DocumentsFolder.h"

#include <QFile>

namespace tindra {

QString ShellFolderPath(int csidl)
{
    if (csidl != CSIDL_PERSONAL)
        return {};
    // The engine's rule, by which the command-line companion finds the same
    // alarm file.
    return QFile::decodeName(QByteArray::fromStdString(DocumentsFolder()));
}

} // namespace tindra
