#pragma once

#include "ScaledImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** An image drawn at an opacity that changes often (the glow behind the lava). The opacity is
    applied where the image is drawn, not through the component's alpha, which would make JUCE
    draw it into a see-through layer first on every repaint; the pixels are the same. The image
    comes from the process's copies scaled to the window's pixels.

    The opacity shows in 256 levels, as a component's alpha does: an opacity that stays on its
    level repaints nothing, and level 0 draws nothing. Message thread only. */
class FadingImageComponent : public juce::ImageComponent
{
public:
    FadingImageComponent();
    ~FadingImageComponent() override;

    /** From 0 (not drawn) to 1 (opaque); outside that range it is limited to it. Repaints
        only when the level shown changes. */
    void setOpacity (float newOpacity);

    /** The opacity shown: its level over 255. */
    float getOpacity() const noexcept { return (float) level / 255.0f; }

    void paint (juce::Graphics& g) override;

private:
    juce::uint8 level = 255;
    juce::SharedResourcePointer<ScaledImageCache> scaledImages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FadingImageComponent)
};

} // namespace QBX
