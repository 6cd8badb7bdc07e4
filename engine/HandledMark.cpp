// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandledMark.h"

#include "PlatformFile.h"

#include <fstream>
#include <iterator>
#include <string>

namespace tindra {

// The file holds the moment's milliseconds on the local wall clock since
// 1899-12-30, which the alarm file's times round to as well.
std::optional<TDateTime> ReadHandledMark(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    long long ms = 0;
    if (!(in >> ms))
        return std::nullopt;
    return FromMs(ms);
}

bool WriteHandledMark(const std::string& path, TDateTime moment)
{
    const std::string text = std::to_string(ToMs(moment)) + "\n";
    std::string temp = path + ".XXXXXX";
    PlatformFile file;
    if (file.CreateUnique(temp) != 0)
        return false;
    // Not synced: it is written at every scan, start-up included, and a mark a
    // crash sets back only lists an alarm that did ring among the missed.
    const bool written =
        file.WriteAt(text.data(), text.size(), 0) == 0 && file.SetPermissions(0644) == 0;
    const bool closed = file.Close() == 0;
    if (!written || !closed || RenameFile(temp, path) != 0) {
        RemoveFile(temp);
        return false;
    }
    return true;
}

} // namespace tindra
