#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** Popup menus in a large plain font; the owner sets the height and the menu colours.
    Message thread only. */
class PopupMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Font getPopupMenuFont() override;

    float popupFontHeight = 32.0f;
};

} // namespace QBX
