#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** JUCE's software renderer, drawing a picture that lands on whole pixels (the background's
    tiles, the glow, the lava, the meters) through PixelRows: the same pixels, over the same
    spans JUCE's clip gives, with each run of pixels blended several at a time. Everything
    else, and any picture it cannot match bit for bit (resampled, tiled, into or from an
    unusual pixel format, onto itself), is JUCE's own drawing. A window paints through the
    context its top-level component's look-and-feel creates. Paint routines of one window on
    the message thread. */
class RowBlendingRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    void drawImage (const juce::Image& picture, const juce::AffineTransform& transform) override;
};

} // namespace QBX
