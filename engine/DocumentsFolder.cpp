// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentsFolder.h"

#include "Trim.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

namespace tindra {

namespace {

// Works out the documents folder in two steps: DocumentsFolder gathers the environment and the
// file's text, and DocumentsFolderIn goes through that text line by line. Each matching value
// passes through Unquoted and then Folder, and one they reject leaves an earlier match standing.
constexpr std::string_view HomeVariable = "$HOME";

std::string WithoutTrailingSeparators(std::string path)
{
    // The size check keeps the root folder "/" whole, while "/home/a//" becomes "/home/a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A value in double quotes as the shell reads it: a backslash keeps the
// character after it when that is one the quotes would otherwise act on.
std::optional<std::string> Unquoted(std::string_view value)
{
    if (value.empty() || value.front() != '"')
        return std::string(value);
    // A lone quote is both first and last character, so without the length check it would pass as
    // an empty quoted value.
    if (value.size() < 2 || value.back() != '"')
        return std::nullopt;
    value = value.substr(1, value.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // So \$ gives $, while \n keeps its backslash.
        if (value[i] == '\\' && i + 1 < value.size() &&
            std::string_view("\"\\$`").find(value[i + 1]) != std::string_view::npos)
            ++i;
        out += value[i];
    }
    return out;
}

std::optional<std::string> Folder(std::string_view value, std::string_view home)
{
    const std::optional<std::string> path = Unquoted(value);
    if (!path)
        return std::nullopt;
    const std::string_view p = *path;
    // The name must end here or be followed by a slash: "$HOMES/x" is no match, and as it does not
    // start with a slash either, it is rejected.
    if (p.starts_with(HomeVariable) &&
        (p.size() == HomeVariable.size() || p[HomeVariable.size()] == '/'))
        return WithoutTrailingSeparators(std::string(home) +
                                         std::string(p.substr(HomeVariable.size())));
    if (p.starts_with('/'))
        return WithoutTrailingSeparators(*path);
    return std::nullopt;
}

} // namespace

std::string DocumentsFolderIn(std::string_view userDirs, std::string_view home)
{
    const std::string homeFolder = WithoutTrailingSeparators(std::string(home));
    if (homeFolder.empty())
        return "";
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";
    std::optional<std::string> found;
    for (std::size_t start = 0; start < userDirs.size();) {
        std::size_t end = userDirs.find('\n', start);
        if (end == std::string_view::npos)
            end = userDirs.size();
        const std::string_view line = TrimBlanks(userDirs.substr(start, end - start));
        start = end + 1;
        if (!line.starts_with(key))
            continue;
        if (auto folder = Folder(line.substr(key.size()), homeFolder))
            found = std::move(folder);
    }
    return found ? *found : homeFolder + "/Documents";
}

std::string DocumentsFolder()
{
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0')
        return "";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string configFolder =
        config != nullptr && *config == '/' ? std::string(config) : std::string(home) + "/.config";
    std::ifstream file(configFolder + "/user-dirs.dirs", std::ios::binary);
    // A file that did not open yields an empty text, which leads to the default folder under home.
    const std::string userDirs{std::istreambuf_iterator<char>(file), {}};
    return DocumentsFolderIn(userDirs, home);
}

} // namespace tindra
