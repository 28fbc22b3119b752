#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace QBX
{

/** JUCE's tooltip window for the components of one owner (the editor), there only while the
    mouse is over one of them that has a tip. While a tooltip window exists it looks at the
    mouse 8 times a second and keeps the desktop asking the window system where the pointer is
    10 times a second, whether or not there is a tip to show; an editor left open with the
    mouse elsewhere, or over controls without tips, need not wake for that.

    The window is made when the mouse enters or moves over a component with a tip (so a tip
    set while the mouse rests on its component still shows), and goes when the mouse reaches
    one without a tip or leaves the owner. It is the window the owner would otherwise own:
    JUCE's, with the given delay, not opaque, a hidden child of the owner. Message thread only. */
class HoverTooltips : private juce::MouseListener
{
public:
    HoverTooltips (juce::Component& owner, int millisecondsBeforeTipAppears);
    ~HoverTooltips() override;

    /** The tooltip window while the mouse is over a component with a tip, else null. */
    juce::TooltipWindow* getWindow() noexcept { return window.has_value() ? &*window : nullptr; }

private:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    /** Makes or drops the window for the component the mouse is over. */
    void follow (juce::Component* underMouse);

    juce::Component& owner;
    const int delayMs;
    std::optional<juce::TooltipWindow> window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverTooltips)
};

} // namespace QBX
