#pragma once

#include "ScaledImageComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** An image drawn at an opacity that changes often (the glow behind the lava). The opacity is
    applied where the image is drawn, not through the component's alpha, which would make JUCE
    draw it into a see-through layer first on every repaint; the pixels are the same. The image
    comes from the process's copies scaled to the window's pixels (ScaledImageComponent).

    The opacity shows in 256 levels, as a component's alpha does: an opacity that stays on its
    level repaints nothing, and level 0 draws nothing. A new level repaints only where the
    image has ink (pixels that are not wholly transparent), in bands of rows, since elsewhere
    nothing changes. Message thread only. */
class FadingImageComponent : public ScaledImageComponent
{
public:
    FadingImageComponent();
    ~FadingImageComponent() override;

    /** From 0 (not drawn) to 1 (opaque); outside that range it is limited to it, and a value
        that is not a number counts as 0. Repaints only when the level shown changes. */
    void setOpacity (float newOpacity);

    /** The opacity shown: its level over 255. */
    float getOpacity() const noexcept { return (float) level / 255.0f; }

    /** Where a new opacity repaints, in the component's coordinates. */
    juce::RectangleList<int> getAreaAnOpacityChanges();

    void paint (juce::Graphics& g) override;

    /** Rows of the image gathered into one band of the area a new opacity repaints, and the
        widest transparent gap inside a band that stays part of it: a few large rectangles
        rather than many thin ones, each of which the window copies to the screen on its own. */
    static constexpr int inkBandRows = 48;
    static constexpr int inkGapColumns = 48;

private:
    juce::uint8 level = 255;
    juce::Image inkOf;                     // the image inkBands were found in
    juce::RectangleList<int> inkBands;     // in the image's pixels

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FadingImageComponent)
};

} // namespace QBX
