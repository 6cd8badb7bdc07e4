// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's special folders, as the desktop names them.

#include <QString>

namespace tindra {

// Shell folder ids as the Windows shell numbers them; only the documents folder is used.
inline constexpr int CSIDL_PERSONAL = 5;

// The current path of the special folder with that id, or the empty string when
// the desktop does not know it. Separators are the platform's; no trailing one.
QString ShellFolderPath(int csidl);

} // namespace tindra
