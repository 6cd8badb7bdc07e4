// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check every sound passes before it is opened: the file is there, readable
// and of a kind the player plays. It needs no multimedia library, so the program
// can refuse a file before it has loaded any.

#include <QString>
#include <stdexcept>

namespace tindra {

// A sound the player cannot open: the message names the file and the reason.
class EMediaError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Checks that a file is there, readable and of a kind we play (Wave, MP3,
// Windows Media Audio); throws EMediaError naming the file and the reason.
void CheckSoundFile(const QString& path);

} // namespace tindra
