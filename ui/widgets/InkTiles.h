#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace QBX
{

/** A picture drawn in pieces, only those holding ink (a pixel not wholly transparent black)
    and only those the clip reaches. JUCE's software renderer clips every picture it draws
    against the whole repaint region, row by row, over the part of the picture inside the
    region's bounds: with a few scattered areas to repaint (the meters at the sides, the glow's
    ring in the middle) that clipping can cost as much as the pixels. A piece outside every
    area is not drawn, and what lies outside the pieces draws nothing, as drawing it would
    leave every pixel as it was. JUCE blends a transparent pixel as dearly as any other, so
    the pieces follow a round picture's outline (the lava, the glow's ring, the knobs) rather
    than filling its corners.

    Pieces are copied whole pixels to whole pixels, so a picture in pieces is the same pixels
    as the picture drawn at once: they must be drawn with a transform that puts the picture's
    pixels on whole device pixels. A picture drawn at an opacity below 1 is cut only between
    columns where the piece's rows are all transparent: JUCE blends the first pixel of each run
    it draws at the opacity itself and the rest at 255/256 of it, so a cut through ink would
    change the pixel beside it. At full opacity both blend alike, and a cut may fall anywhere.
    Message thread only (paint routines). */
struct InkTiles
{
    /** Rows and columns of pixels in a tile (fewer at the right and bottom edges). */
    static constexpr int tileSize = 64;

    /** The bands of rows, and the gap of clear columns inside a band that stays part of a
        piece, of the pieces drawn at full opacity: thin enough to follow a round outline,
        long enough that the pieces stay few. */
    static constexpr int opaqueBandRows = 16, opaqueGapColumns = 8;

    /** The picture's ink in pieces to be drawn at full opacity, in its pixels: per band of
        opaqueBandRows rows, the runs of columns holding ink. A picture without an alpha
        channel is ink everywhere, and comes in tiles. */
    static std::vector<juce::Rectangle<int>> of (const juce::Image& picture);

    /** The picture's ink in pieces a tile's rows high, cut only at transparent columns (each
        piece starts one column before its ink), for drawing at any opacity. */
    static std::vector<juce::Rectangle<int>> ofTranslucent (const juce::Image& picture);

    /** Per band of rows of the picture, from the top, the runs of columns holding ink in any of
        the band's rows; runs no more than gapColumns clear columns apart are joined. */
    static std::vector<juce::Rectangle<int>> inkRuns (const juce::Image& picture, int bandRows, int gapColumns);

    /** Every tile of an area of that size, ink or not. */
    static std::vector<juce::Rectangle<int>> covering (int width, int height);

    /** Draws the pieces of the picture that the clip reaches, as
        g.drawImageTransformed (picture, placement) would draw them. */
    static void draw (juce::Graphics& g, const juce::Image& picture, const std::vector<juce::Rectangle<int>>& pieces,
                      const juce::AffineTransform& placement);
};

} // namespace QBX
