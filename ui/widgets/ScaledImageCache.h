#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace QBX
{

/** Pictures resampled once to the pixels of the window they are drawn in, kept for the whole
    process: an editor drawn at a scale other than 1 would otherwise resample every filmstrip
    frame each time it is drawn. A component's paint draws through here what it would draw with
    Graphics::drawImageTransformed; the first draw of a picture at a scale and a place resamples
    it as JUCE would, later draws copy the kept pixels.

    A resampled picture depends on where it lands between device pixels, so copies are kept
    per picture, scale and sub-pixel position (in 256ths of a pixel). The pixels are those of
    the resampled draw at that position: JUCE's own resampling makes each copy, which is then
    copied whole pixels to whole pixels,
    in the pieces that hold ink and that the clip reaches (InkTiles). Where a draw is a plain
    copy already (scale 1 on exactly whole pixels) the picture is drawn in pieces as it is,
    with no copy; where the transform rotates or shears, or lands near but not on whole
    pixels at scale 1, it is drawn directly, as before.

    Held through juce::SharedResourcePointer by everything that draws through it, so one cache
    serves every editor of the process and goes with the last of them. When the copies pass
    the budget, the least recently drawn ones are let go.

    Message thread only (it is only used from paint routines). */
class ScaledImageCache
{
public:
    ScaledImageCache() = default;

    /** Draws the area of source with the component-space transform, as
        g.drawImageTransformed (source.getClippedImage (area), transform) would, from a kept
        copy, in pieces (see InkTiles). g must be the context of component's paint (the
        sub-pixel position is worked out from where the component lies in its top-level
        component), set to draw at the opacity given. */
    void draw (juce::Graphics& g, const juce::Component& component, const juce::Image& source,
               juce::Rectangle<int> area, const juce::AffineTransform& transform, float opacity);

    /** Draws the area of source stretched over the destination rectangle, as
        g.drawImage (source, destination..., area...) would, from a kept copy. */
    void drawArea (juce::Graphics& g, const juce::Component& component, const juce::Image& source,
                   juce::Rectangle<int> destination, juce::Rectangle<int> area);

    /** What JUCE's look-and-feels draw for an image button (LookAndFeel_V2::drawImageButton),
        the image from a kept copy. */
    void drawImageButton (juce::Graphics& g, juce::ImageButton& button, const juce::Image& image,
                          juce::Rectangle<int> box, juce::Colour overlay, float opacity);

    /** The bytes of pixels the kept copies hold, how many copies there are, and how many
        have been made (resampled) so far. */
    size_t getBytesHeld() const noexcept   { return bytesHeld; }
    int getNumCopies() const noexcept      { return (int) copies.size(); }
    int getNumCopiesMade() const noexcept  { return copiesMade; }

    /** Lets every kept copy go. */
    void clear();

    /** Enough for every frame of the meters and the lava, the glow and the knobs at one window
        size, with room for another size's working set. */
    static constexpr size_t byteBudget = (size_t) 64 * 1024 * 1024;

    /** Kept copies beyond this many bytes let the least recently drawn go. */
    size_t budget = byteBudget;

    /** Sub-pixel positions are told apart to this fraction of a device pixel. */
    static constexpr float phaseSteps = 256.0f;

private:
    struct Key
    {
        const void* pixels;
        int x, y, width, height;
        float scaleX, scaleY;
        int phaseX, phaseY;

        bool operator< (const Key& other) const noexcept
        {
            const auto tied = [] (const Key& k) { return std::tie (k.pixels, k.x, k.y, k.width, k.height, k.scaleX, k.scaleY,
                                                                   k.phaseX, k.phaseY); };
            return tied (*this) < tied (other);
        }
    };

    /** The pieces of a picture to draw it in: at full opacity, and at any other (see InkTiles). */
    struct Tiles
    {
        Tiles() = default;
        explicit Tiles (const juce::Image& picture);

        /** Those for the opacity as JUCE keeps it, in 256 levels. */
        const std::vector<juce::Rectangle<int>>& at (float opacity) const;

        std::vector<juce::Rectangle<int>> ink, translucent;
    };

    struct Copy
    {
        juce::Image source;   // keeps the pixels the key points to alive, so the address is never reused
        juce::Image scaled;
        Tiles tiles;          // of scaled
        size_t bytes = 0;
        uint64_t lastDrawn = 0;
    };

    using Copies = std::map<Key, Copy>;

    /** A picture drawn as it is, whole pixels to whole pixels: no copy, only where its ink lies. */
    struct Uncopied
    {
        juce::Image source;   // as in Copy
        juce::Image area;     // the part of source drawn
        Tiles tiles;          // of area
    };

    /** While over the budget, lets the least recently drawn copy go, never the one kept. */
    void letGoOfLeastRecentlyDrawn (Copies::const_iterator keep);

    Copies copies;
    std::map<Key, Uncopied> uncopied;
    size_t bytesHeld = 0;
    uint64_t drawCount = 0;
    int copiesMade = 0;

    JUCE_DECLARE_NON_COPYABLE (ScaledImageCache)
};

} // namespace QBX
