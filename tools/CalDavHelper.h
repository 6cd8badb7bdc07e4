// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calendar servers' helper, tindra-caldav, as the companion runs it: beside
// the companion, one run for each request, its answer one JSON object. The
// companion itself never opens a network connection and links no Qt.

#include "Json.h"

#include <optional>
#include <string>
#include <vector>

namespace tindra {

// The helper's exit codes that the companion acts on.
inline constexpr int HelperWrongPassword = 4;
inline constexpr int HelperNoPassword = 5;

struct HelperAnswer
{
    int Code = 1;
    json::Value Answer; // the object it wrote; an error of ours where it wrote none

    bool Ok() const { return Code == 0; }
    std::string Error() const;
};

// Runs tindra-caldav with these arguments; a password, when given, goes to it
// on its standard input (with --password-stdin), never on its command line.
HelperAnswer RunCalDavHelper(std::vector<std::string> args,
                             const std::optional<std::string>& password);

// Reads a password from the terminal without echo, after the prompt on the
// standard error; none when there is no terminal. From standard input's first
// line with --password-stdin.
std::optional<std::string> PasswordFromTerminal(const std::string& prompt);
std::string PasswordFromStdin();

} // namespace tindra
