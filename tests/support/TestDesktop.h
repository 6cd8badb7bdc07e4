// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every test shares, with or without Qt: whether it runs on the test
// command's desktop, where its pictures go, and waiting on state.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

namespace tindra::test {

// scripts/services.sh sets TINDRA_TEST_DESKTOP once it has started the test
// desktop (X server, tray host, audio server, session bus).
inline bool OnTestDesktop()
{
    const char* v = std::getenv("TINDRA_TEST_DESKTOP");
    return v != nullptr && *v != '\0';
}

// Where a test keeps a file for people to look at: relative under the build's
// artefacts folder ($TINDRA_ARTEFACTS, which every registered test is given),
// its folders made; without that folder, nowhere.
inline std::optional<std::filesystem::path> ArtefactPath(const std::string& relative)
{
    const char* root = std::getenv("TINDRA_ARTEFACTS");
    if (root == nullptr || *root == '\0')
        return std::nullopt;
    const std::filesystem::path path = std::filesystem::path(root) / relative;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return path;
}

// Asks until the condition holds or the deadline passes, and says whether it
// held. The deadline is for a fault, not for a slow machine: pass a generous one.
template <class Condition> bool WaitUntil(Condition condition, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        // Only the pause between two questions; what is waited for is the condition.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace tindra::test

// For a test that needs a service of the test desktop (a display, a tray host,
// an audio server). Inside the test command the service is always started, so
// its absence fails the test; run by hand without the desktop, the test is
// skipped and says so. Ends the calling function either way.
#define TINDRA_NEEDS(available, what)                                                              \
    do {                                                                                           \
        if (!(available)) {                                                                        \
            if (::tindra::test::OnTestDesktop())                                                   \
                FAIL() << "the test desktop has no " << what;                                      \
            else                                                                                   \
                GTEST_SKIP() << "no " << what                                                      \
                             << ": skipped outside the test desktop (scripts/services.sh)";        \
        }                                                                                          \
    } while (false)
