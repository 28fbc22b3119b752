/*
 * Builds the settings popup from two choosable items, a separator and an info line, moving the
 * callbacks into the items' actions. The info line joins the wrapper name and the product version
 * and is disabled, so it only reports. The menu carries the animation state it was built with and
 * does not follow later changes.
 */
#include "MorvekSettingsMenu.h"

#include "processor/ProductInfo.h"

namespace MorvekSettingsMenu
{
    juce::PopupMenu build (bool animationEnabled, const juce::String& wrapperName,
                           std::function<void()> switchAnimation, std::function<void()> openManual)
    {
        juce::PopupMenu menu;

        juce::PopupMenu::Item animation ("Enable animation");
        animation.itemID = enableAnimationItemId;
        // The tick mirrors the state passed in at build time.
        animation.isTicked = animationEnabled;
        animation.action = std::move (switchAnimation);
        menu.addItem (animation);

        juce::PopupMenu::Item manual ("Open manual");
        manual.itemID = openManualItemId;
        manual.action = std::move (openManual);
        menu.addItem (manual);

        menu.addSeparator();

        juce::PopupMenu::Item info (wrapperName + " 64-bit v" + ProductInfo::version);
        info.itemID = infoItemId;
        info.isEnabled = false;
        info.isTicked = false;
        info.colour = juce::Colour (infoItemColour);
        menu.addItem (info);

        return menu;
    }
}
