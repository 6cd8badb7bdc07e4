// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's documents folder, where the data folder lives: one rule for the
// program and the command-line companion, so that both always find the same
// alarm file. The rule is the freedesktop one (xdg-user-dirs).

#include <string>
#include <string_view>

namespace tindra {

// The documents folder that user-dirs.dirs (its text given) names for this
// home folder, without a trailing separator. The file is shell assignments;
// the last line "XDG_DOCUMENTS_DIR=VALUE" whose VALUE, in double quotes or
// not, is "$HOME", "$HOME/path" or an absolute "/path" counts; "#" starts a
// comment. Without one, home + "/Documents". Empty when home is empty.
std::string DocumentsFolderIn(std::string_view userDirs, std::string_view home);

// The same for this user: HOME, and user-dirs.dirs in XDG_CONFIG_HOME (when it
// is an absolute path) or ~/.config. Empty when HOME is not set.
std::string DocumentsFolder();

} // namespace tindra
