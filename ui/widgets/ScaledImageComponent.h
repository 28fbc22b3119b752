#pragma once

#include "ScaledImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** An image component whose picture comes from the process's copies scaled to the window's
    pixels (ScaledImageCache) rather than being resampled where it is drawn. JUCE's resampling
    works out each pixel from the run of pixels it is drawn in, and a repaint's area decides
    where a run starts: the same picture, repainted in part, would come out a level apart from
    the same picture painted whole. A copy is copied whole pixels to whole pixels, the same
    whatever part of it a repaint covers. Placed as an ImageComponent places its image.
    Message thread only. */
class ScaledImageComponent : public juce::ImageComponent
{
public:
    ScaledImageComponent();
    ~ScaledImageComponent() override;

    void paint (juce::Graphics& g) override;

protected:
    /** The image as the component places it, at an opacity from 0 to 1. */
    void drawImage (juce::Graphics& g, float opacity);

private:
    juce::SharedResourcePointer<ScaledImageCache> scaledImages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaledImageComponent)
};

} // namespace QBX
