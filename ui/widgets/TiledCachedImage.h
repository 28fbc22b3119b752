#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace QBX
{

/** What Component::setBufferedToImage gives a component (its paint kept in an image at the
    window's pixel scale, painted again only where it was invalidated), drawn in tiles: only
    the tiles the clip reaches, each clipped on its own (see InkTiles). For a large picture
    under a few small repaints, such as the editor's background under the meters and the
    lava. The pixels are those JUCE's own buffering draws, but where float rounding puts the
    image a hair short of whole pixels: JUCE then resamples it, and the tiles copy it.

    Give it to the component with setCachedComponentImage; the component owns it. Message
    thread only. */
class TiledCachedImage : public juce::CachedComponentImage
{
public:
    explicit TiledCachedImage (juce::Component& owner);
    ~TiledCachedImage() override;

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

private:
    juce::Component& owner;
    juce::Image image;
    std::vector<juce::Rectangle<int>> tiles;   // of image
    juce::RectangleList<int> validArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TiledCachedImage)
};

} // namespace QBX
