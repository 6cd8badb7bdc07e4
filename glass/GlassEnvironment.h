// SPDX-License-Identifier: GPL-3.0-or-later
// What the glass controls ask of the desktop before they draw: are styled (themed)
// controls on, and does a compositor run, so that a translucent window shows the
// desktop through its transparent pixels. The controls take the query in their
// constructors; tests and benches hand them a fixed answer to pick a drawing way.
#pragma once

#include <memory>

namespace tindra {

class GlassEnvironment
{
public:
    virtual ~GlassEnvironment() = default;

    // Controls are drawn by the application style rather than in the classic
    // bevelled look.
    virtual bool themesEnabled() const = 0;
    // A compositor blends translucent windows with what lies behind them.
    virtual bool compositionEnabled() const = 0;

    // The desktop this process runs on, asked afresh at every call.
    static std::shared_ptr<const GlassEnvironment> system();
};

// A settable answer.
class FixedGlassEnvironment final : public GlassEnvironment
{
public:
    FixedGlassEnvironment(bool themes, bool composition)
        : themes_(themes), composition_(composition)
    {}

    // The three drawing ways: classic (themes off), themed, and glass (themes and
    // composition on; glass needs a translucent window as well).
    static std::shared_ptr<FixedGlassEnvironment> classic();
    static std::shared_ptr<FixedGlassEnvironment> themed();
    static std::shared_ptr<FixedGlassEnvironment> glass();

    bool themesEnabled() const override { return themes_; }
    bool compositionEnabled() const override { return composition_; }
    void setThemesEnabled(bool on) { themes_ = on; }
    void setCompositionEnabled(bool on) { composition_ = on; }

private:
    bool themes_;
    bool composition_;
};

// The real answers, one function each, for the system environment and its tests.
// Themes are off only under Qt's classic "Windows" style.
bool styleIsThemed();
// Wayland, Windows and macOS always composite; on X11 a compositing manager owns
// the _NET_WM_CM_S<screen> selection; other platforms (offscreen, minimal) do not.
bool compositorRuns();

} // namespace tindra
