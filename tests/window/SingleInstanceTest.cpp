// One program per user: the second start hands over to the first.

#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QUuid>
#include <gtest/gtest.h>

namespace tindra {
namespace {

QString FreshKey()
{
    return "tindra-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool WaitFor(const int& count, int expected)
{
    const QDeadlineTimer deadline(5000);
    while (count < expected && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return count == expected;
}

TEST(SingleInstance, SecondStartHandsOverAndTheFirstIsAskedToOpen)
{
    const QString key = FreshKey();
    SingleInstance first(key);
    ASSERT_TRUE(first.Claim());
    int opened = 0;
    QObject::connect(&first, &SingleInstance::OpenRequested, [&] { ++opened; });

    SingleInstance second(key);
    EXPECT_FALSE(second.Claim());
    EXPECT_TRUE(second.HandOver());
    EXPECT_TRUE(WaitFor(opened, 1));
}

TEST(SingleInstance, AfterTheFirstEndsTheNextStartClaimsAgain)
{
    const QString key = FreshKey();
    {
        SingleInstance first(key);
        ASSERT_TRUE(first.Claim());
    }
    SingleInstance next(key);
    EXPECT_TRUE(next.Claim());
}

TEST(SingleInstance, HandOverWithNobodyListeningGivesUp)
{
    SingleInstance lonely(FreshKey());
    EXPECT_FALSE(lonely.HandOver(200));
}

} // namespace
} // namespace tindra
