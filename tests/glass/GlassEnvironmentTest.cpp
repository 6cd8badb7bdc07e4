// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlassEnvironment.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

namespace tindra {
namespace {

// Checks the two switches, themes and composition, first on fixed presets and then on the
// environment read from the running application. The presets are separate objects, whereas the
// system results follow the application's platform and current style, so the last test swaps the
// style and has to put it back for whatever runs after it.
TEST(GlassEnvironment, PresetsPickTheThreeWays)
{
    const auto classic = FixedGlassEnvironment::classic();
    const auto themed = FixedGlassEnvironment::themed();
    const auto glass = FixedGlassEnvironment::glass();
    EXPECT_FALSE(classic->themesEnabled());
    EXPECT_FALSE(classic->compositionEnabled());
    EXPECT_TRUE(themed->themesEnabled());
    EXPECT_FALSE(themed->compositionEnabled());
    EXPECT_TRUE(glass->themesEnabled());
    EXPECT_TRUE(glass->compositionEnabled());
    glass->setCompositionEnabled(false);
    EXPECT_FALSE(glass->compositionEnabled());
    EXPECT_TRUE(FixedGlassEnvironment::glass()->compositionEnabled()); // a fresh one each time
}

TEST(GlassEnvironment, NoCompositorOnTheOffscreenPlatform)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_FALSE(compositorRuns());
    EXPECT_FALSE(GlassEnvironment::system()->compositionEnabled());
}

TEST(GlassEnvironment, ThemesAreOffOnlyUnderTheClassicWindowsStyle)
{
    // Setting a style deletes the one before it, so the name is kept to create it anew. The checks
    // in between carry on after a failure, so the restoring call is still reached.
    const QString before = QApplication::style()->name();
    EXPECT_TRUE(styleIsThemed());
    EXPECT_TRUE(GlassEnvironment::system()->themesEnabled());
    QApplication::setStyle(QStyleFactory::create("Windows"));
    EXPECT_FALSE(styleIsThemed());
    EXPECT_FALSE(GlassEnvironment::system()->themesEnabled());
    QApplication::setStyle(QStyleFactory::create(before));
    EXPECT_TRUE(styleIsThemed());
}

} // namespace
} // namespace tindra
