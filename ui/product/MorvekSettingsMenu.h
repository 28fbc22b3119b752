#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The menu of the editor's "?" button: "Enable animation" (ticked while the lava is animated),
    "Open manual", and a disabled line naming the plug-in format and the version. The editor
    builds it again whenever the animation is switched. Message thread only. */
namespace MorvekSettingsMenu
{
    inline constexpr int enableAnimationItemId = 1, openManualItemId = 2, infoItemId = -1;
    inline constexpr juce::uint32 infoItemColour = 0xff808080;

    /** The menu for the animation's state and the format's name (getWrapperTypeName); choosing
        an item runs its action, on the message thread once the menu has closed. */
    juce::PopupMenu build (bool animationEnabled, const juce::String& wrapperName,
                           std::function<void()> switchAnimation, std::function<void()> openManual);
}
