// SPDX-License-Identifier: GPL-3.0-or-later
// The session's end, SIGTERM or SIGHUP, reaches the event loop instead of ending
// the process, and only while a SessionEnd is there to hear it.
#include "SessionEnd.h"

#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

using namespace tindra;

namespace {

class SessionEndSignals : public ::testing::TestWithParam<int>
{
};

TEST_P(SessionEndSignals, IsToldInTheEventLoopOnce)
{
    const int signal = GetParam();
    std::vector<int> told;
    {
        SessionEnd end;
        QObject::connect(&end, &SessionEnd::Ended, [&](int s) { told.push_back(s); });
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_TRUE(told.empty()) << "told in the handler, not the event loop";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 10'000));
        QCoreApplication::processEvents();
        EXPECT_EQ(told, std::vector<int>{signal});
    }
    struct sigaction now = {};
    ASSERT_EQ(::sigaction(signal, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the default action did not come back";
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndSignals, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Hup"; });

} // namespace
