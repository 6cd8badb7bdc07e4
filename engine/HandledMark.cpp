// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandledMark.h"

#include "PlatformFile.h"

#include <algorithm>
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

namespace {

// Replaces path with text through a rename.
bool ReplaceText(const std::string& path, const std::string& text)
{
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

} // namespace

bool WriteHandledMark(const std::string& path, TDateTime moment)
{
    return ReplaceText(path, std::to_string(ToMs(moment)) + "\n");
}

bool NoteUnanswered(const std::string& path, TDateTime moment)
{
    std::string text;
    for (const TDateTime t : TakeUnanswered(path))
        text += std::to_string(ToMs(t)) + "\n";
    text += std::to_string(ToMs(moment)) + "\n";
    return ReplaceText(path, text);
}

std::vector<TDateTime> TakeUnanswered(const std::string& path)
{
    std::vector<TDateTime> moments;
    {
        std::ifstream in(path, std::ios::binary);
        long long ms = 0;
        while (in >> ms)
            moments.push_back(FromMs(ms));
    }
    RemoveFile(path);
    std::sort(moments.begin(), moments.end());
    return moments;
}

} // namespace tindra
