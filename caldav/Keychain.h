// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calendar passwords in the desktop's keychain (Secret Service or KWallet,
// through QtKeychain), never in a file of ours: with no keychain to answer,
// a password lives only as long as the run that was given it.

#include <QString>
#include <chrono>
#include <optional>

namespace tindra::caldav {

struct KeychainAnswer
{
    bool Ok = false;
    bool NotFound = false; // the keychain answered, and holds no such entry
    QString Password;      // for a read
    QString Error;         // why the keychain could not be used
};

KeychainAnswer ReadPassword(const QString& key, std::chrono::milliseconds bound);
KeychainAnswer WritePassword(const QString& key, const QString& password,
                             std::chrono::milliseconds bound);
KeychainAnswer DeletePassword(const QString& key, std::chrono::milliseconds bound);

} // namespace tindra::caldav
