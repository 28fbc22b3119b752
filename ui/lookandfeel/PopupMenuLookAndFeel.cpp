/*
 * Gives popup menus drawn with this look a plain font of popupFontHeight.
 */
#include "PopupMenuLookAndFeel.h"

namespace QBX
{

juce::Font PopupMenuLookAndFeel::getPopupMenuFont()
{
    return juce::Font (popupFontHeight);
}

} // namespace QBX
