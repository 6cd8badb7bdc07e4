// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gallery.h"

#include "AdvGlassButton.h"
#include "AdvSmoothSlider.h"
#include "Artefacts.h"
#include "Look.h"

#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using tindra::TAdvGlassButton;
using tindra::TAdvSmoothSlider;
using tindra::TGlassButtonShape;
namespace Look = tindra::Look;

// Captions laid out for the window's sizes must not be cut, whatever font stands in for
// Tahoma on this system.
TEST(Gallery, EveryCaptionFitsItsControl)
{
    std::unique_ptr<QWidget> window(tindra::Gallery::alarmWindow());
    Artefacts::shoot(window.get(), QStringLiteral("gallery-window"));
    std::unique_ptr<QWidget> page(tindra::Gallery::create());
    Artefacts::save(page->grab().toImage(), QStringLiteral("gallery"));
    const auto sliders = window->findChildren<TAdvSmoothSlider*>();
    ASSERT_EQ(sliders.size(), 3);
    for (TAdvSmoothSlider* s : sliders) {
        const int room = s->width() - s->knobWidth() - 4;
        const QFontMetrics metrics(Look::captionFont());
        EXPECT_LE(metrics.horizontalAdvance(s->captionOn()), room) << s->captionOn().toStdString();
        EXPECT_LE(metrics.horizontalAdvance(s->captionOff()), room)
            << s->captionOff().toStdString();
    }
    const auto buttons = window->findChildren<TAdvGlassButton*>();
    ASSERT_EQ(buttons.size(), 7);
    for (TAdvGlassButton* b : buttons) {
        const int picture = b->picture().isNull() ? 0 : 20;
        // The curved ends and the rim take some room on either side.
        const int room =
            b->width() - (b->buttonShape() == TGlassButtonShape::btsCurvedRectangle ? 14 : 8);
        EXPECT_LE(picture + b->fontMetrics().horizontalAdvance(b->text()), room)
            << b->text().toStdString();
    }
}

} // namespace
