#pragma once

#include "DevicePixels.h"
#include "FadingImageComponent.h"
#include "FilmstripComponent.h"
#include "TiledCachedImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace QBX
{

/** The glow drawn as one picture with the background and the lava below it.

    With the animation on, every tick moves the glow's opacity, and JUCE would repaint its ring
    in layers: clear it, copy the background, blend the lava's frame, blend the glow at its
    opacity, each pixel by pixel and clipped tile by tile. Here what lies below the glow (the
    background's kept pixels and the lava's frame) is kept composed at the window's pixels, and
    the glow is composed over it once per opacity, so a repaint copies finished pixels. The
    part below changes only where the lava's frame changes.

    It covers one rectangle: the glow's bounds less a margin, cut back clear of every sibling
    lying between the background and the glow (knobs, captions, the hint line), which the
    layers draw as before with what lies around them. The pixels are the layered draw's: the
    background's kept pixels, the lava drawn by its own paint, and the glow blended with
    JUCE's arithmetic for a picture drawn at an opacity (see composeGlow). Where a picture
    would not be copied whole pixels to whole pixels (a rotated window, a background
    resampled), it covers nothing and the layers draw everything.

    The background's cached image, the lava and the glow ask it what it covers while they
    paint (their coveredArea), and the glow draws it at the end of its own paint. Give it to
    them once all three are siblings, background first, lava below glow; it lets go of them
    when it goes. Message thread only (paint routines). */
class GlowComposite
{
public:
    GlowComposite (juce::Component& background, TiledCachedImage& backgroundPixels,
                   FilmstripComponent& lava, FadingImageComponent& glow);
    ~GlowComposite();

    /** Where the composite is drawn in the paint g draws, in the coordinates of one of the
        glow's siblings (or the glow): one rectangle, or none where it cannot be composed. */
    juce::RectangleList<int> coveredArea (juce::Graphics& g, const juce::Component& sibling) const;

    /** Pixels between the area covered and the glow's bounds, and the siblings it leaves to
        the layered draw, in the glow's coordinates: clear of the pixel either side that a
        window scale of 0.5 and up rounds a bound out to. */
    static constexpr int margin = 2;

private:
    /** Where the glow lies on the device in a paint, and where the composite covers it. */
    struct Layout
    {
        DevicePixels device;
        juce::Rectangle<int> area;           // the glow's device pixels
        juce::Rectangle<int> covered;        // in the glow's coordinates
    };

    /** None where it cannot be composed: the three not siblings in that order, the glow
        hidden, a see-through or transformed component, or a background resampled. */
    std::optional<Layout> layoutIn (juce::Graphics& g) const;

    /** Draws the covered area, from the glow's paint. */
    void paint (juce::Graphics& g);

    /** Keeps the pictures for the glow's device pixels, anew when they move or scale. */
    void prepare (const Layout& layout);

    /** Forgets the part below where the lava's frame changed since it was composed. */
    void noteLavaChanges (juce::Graphics& g);

    /** The background's kept pixels and the lava's frame, in an area of the glow's pixels. */
    void composeBelow (juce::Graphics& g, juce::Rectangle<int> area);

    /** The glow at a level (of 255) over the part below, for a strip. */
    void composeGlow (size_t stripIndex, int level);

    juce::Component& background;
    TiledCachedImage& backgroundPixels;
    FilmstripComponent& lava;
    FadingImageComponent& glow;

    juce::Rectangle<int> devicePixels;   // the glow's, where the pictures lie
    float scaleX = 0.0f, scaleY = 0.0f;  // of the glow on the device
    juce::Image glowImage, backgroundImage;   // the images it was prepared for

    juce::Image below, composed;         // RGB, in the glow's device pixels
    std::vector<juce::uint8> glowColour, glowAlpha;   // per byte of a row of RGB pixels
    std::vector<juce::Rectangle<int>> tiles;    // copied one at a time, as InkTiles draws
    std::vector<juce::Rectangle<int>> strips;   // of the tiles, composed one at a time
    std::vector<size_t> firstStrip;             // per tile, and one past the last
    std::vector<bool> stripHasInk, belowIsValid;
    std::vector<int> composedLevel;             // per strip, -1 for none

    /** Rows of a strip: a repaint of the glow's ring reaches few of a tile's rows at its top
        and bottom, and composing the rest would be wasted. */
    static constexpr int stripRows = 16;

    int lavaFrame = -1;
    bool lavaInColour = true, lavaVisible = true;
    juce::Rectangle<int> lavaBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlowComposite)
};

} // namespace QBX
