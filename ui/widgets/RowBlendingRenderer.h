#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** JUCE's software renderer, drawing a picture that lands on whole pixels (the background's
    tiles, the glow, the lava, the meters) through PixelRows, over the same spans JUCE's clip
    gives, with each run of pixels blended several at a time, and text and shapes in a solid
    colour from JUCE's own edge tables by a rule of its own (below). Any other picture
    (resampled, tiled, into or from an unusual pixel format, onto itself) and any other fill
    is JUCE's own drawing. A window paints through the context its top-level component's
    look-and-feel creates.

    What it draws is the same whatever area of the window a paint covers, so that a window
    repainted in parts shows what it would show painted whole:
    - A window paints into a buffer the size of the areas it repaints, with an origin that
      moves the window onto it. JUCE folds that origin into every position it works out in
      floating point, so a glyph, an edge or a resampled pixel could land a 256th of a pixel
      apart from one paint to the next. Given a buffer that starts inside the window, it draws
      in the window's own coordinates instead, into a view of the buffer placed where the
      buffer lies in the window (see WindowView in the source).
    - A picture at an opacity below 1 blends every pixel it wholly covers at one opacity,
      where JUCE blends the first pixel of each run a level apart from the rest (see RowFill
      in the source): where a run starts depends on the area painted. Text and shapes in a
      solid colour, likewise, blend a pixel they cover in part by one rule, alone or in a run
      (SolidFill), and a shape is scanned within its own bounds, not the clip's.
    A picture resampled where it is drawn still depends on the area painted, as JUCE resamples
    each run of pixels on its own: the editor draws its pictures from copies resampled once
    (ScaledImageCache).

    Paint routines of one window on the message thread. */
class RowBlendingRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    RowBlendingRenderer (const juce::Image& imageToRenderOn, juce::Point<int> origin,
                         const juce::RectangleList<int>& initialClip);

    void drawImage (const juce::Image& picture, const juce::AffineTransform& transform) override;

    /** Whether JUCE's renderer copies a picture drawn onto the device with this transform
        pixel for pixel, rather than resampling it. */
    static bool isCopied (const juce::AffineTransform& deviceTransform, juce::Graphics::ResamplingQuality quality) noexcept;

    /** A glyph in a solid colour as JUCE draws it, from a cache of glyphs of the same kind as
        JUCE's, but filled by one rule wherever a run of pixels starts (see SolidFill in the
        source). */
    void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override;

    /** A path as JUCE fills it, but scanned within its own bounds rather than the clip's, and
        in a solid colour by the same rule as text; several rectangles, and a line, likewise. */
    void fillPath (const juce::Path& path, const juce::AffineTransform& transform) override;
    void fillRectList (const juce::RectangleList<float>& list) override;
    void drawLine (const juce::Line<float>& line) override;

private:
    struct Target;
    explicit RowBlendingRenderer (const Target&);
};

} // namespace QBX
