#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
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

    /** The kept pixels, at the window's pixel scale (null before the first paint). */
    const juce::Image& getImage() const noexcept { return image; }

    /** The device pixel where paint puts the kept image's top-left when it copies the image
        whole pixels to whole pixels into g, as it does unless the image would be resampled. */
    std::optional<juce::Point<int>> copiedAt (juce::Graphics& g) const;

    /** Parts of the owner, in its coordinates, that a component above covers with opaque
        pixels in the paint g is drawing: the kept image's tiles wholly inside are not copied
        (only where it copies them whole pixels to whole pixels). */
    std::function<juce::RectangleList<int> (juce::Graphics& g)> coveredArea;

private:
    /** The transform that stretches the image over the component's bounds. */
    static juce::AffineTransform wholeImageIn (juce::Rectangle<int> compBounds, const juce::Image& image);

    juce::Component& owner;
    juce::Image image;
    std::vector<juce::Rectangle<int>> tiles;   // of image
    juce::RectangleList<int> validArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TiledCachedImage)
};

} // namespace QBX
