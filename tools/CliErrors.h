// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The companion's two kinds of usage error, for every file of its commands.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace tindra {

// A bad command line: reported with the usage hint.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// An index the file does not hold: a usage error, but the usage would not help.
struct UnknownRecord : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The indices as list shows them; a word that is not one is a UsageError.
std::vector<std::size_t> ParseIndices(const std::vector<std::string>& given);

} // namespace tindra
