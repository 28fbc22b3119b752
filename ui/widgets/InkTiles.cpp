/*
 * Cuts a picture into rectangles and draws only those the clip reaches. covering tiles an area in
 * tileSize squares. of uses those tiles for a picture without alpha, and otherwise the ink runs in
 * bands of opaqueBandRows rows. ofTranslucent takes runs a tile high, joining runs whose gap is
 * under a tile, and widens each piece one column left. draw skips each piece whose device
 * rectangle misses the clip, and draws the rest at their place in the picture.
 */
#include "InkTiles.h"

namespace QBX
{

using namespace juce;

std::vector<Rectangle<int>> InkTiles::covering (int width, int height)
{
    std::vector<Rectangle<int>> tiles;

    // Tiles go row by row, left to right, with edge tiles cut short: a width of 150 gives x at 0,
    // 64 and 128 with widths 64, 64 and 22.
    for (int y = 0; y < height; y += tileSize)
        for (int x = 0; x < width; x += tileSize)
            tiles.emplace_back (x, y, jmin (tileSize, width - x), jmin (tileSize, height - y));

    return tiles;
}

namespace
{
    /** Whether any pixel of the area is not wholly transparent black: every byte, not only
        alpha, since a pixel drawn over another leaves it as it was only when all are 0. */
    bool holdsInk (const Image::BitmapData& pixels, Rectangle<int> area)
    {
        // The bytes of one row of the area, pixelStride bytes per pixel.
        const auto bytes = (size_t) (area.getWidth() * pixels.pixelStride);

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            const auto* row = pixels.getPixelPointer (area.getX(), y);

            for (size_t i = 0; i < bytes; ++i)
                if (row[i] != 0)
                    return true;
        }

        return false;
    }
}

std::vector<Rectangle<int>> InkTiles::of (const Image& picture)
{
    if (! picture.hasAlphaChannel())
        return covering (picture.getWidth(), picture.getHeight());

    return inkRuns (picture, opaqueBandRows, opaqueGapColumns);
}

std::vector<Rectangle<int>> InkTiles::inkRuns (const Image& picture, int bandRows, int gapColumns)
{
    std::vector<Rectangle<int>> runs;
    const Image::BitmapData pixels (picture, Image::BitmapData::readOnly);
    std::vector<bool> inked ((size_t) pixels.width);

    for (int top = 0; top < pixels.height; top += bandRows)
    {
        // The last band may be shorter: a height of 40 with bandRows 16 gives bands of 16, 16 and
        // 8 rows.
        const auto rows = jmin (bandRows, pixels.height - top);

        for (int x = 0; x < pixels.width; ++x)
            inked[(size_t) x] = holdsInk (pixels, { x, top, 1, rows });

        for (int x = 0; x < pixels.width;)
        {
            if (! inked[(size_t) x])
            {
                ++x;
                continue;
            }

            auto end = x + 1;

            // Extends the run while the clear columns after it number at most gapColumns. For
            // example, with gapColumns 8 and ink at columns 3 and 10, end starts at 4; the gap
            // reaches 6 at column 10, which is inked, so end becomes 11 and the run is 8 columns
            // wide.
            for (int gap = 0; end + gap < pixels.width && gap <= gapColumns;)
            {
                if (inked[(size_t) (end + gap)])
                {
                    end += gap + 1;
                    gap = 0;
                }
                else
                {
                    ++gap;
                }
            }

            runs.emplace_back (x, top, end - x, rows);
            // The columns from end up to the stop were found clear, so the outer loop steps over
            // them.
            x = end;
        }
    }

    return runs;
}

std::vector<Rectangle<int>> InkTiles::ofTranslucent (const Image& picture)
{
    // runs a tile apart or more, so a run widened by a column never meets the one before
    auto pieces = inkRuns (picture, tileSize, tileSize - 1);

    for (auto& piece : pieces)
        if (piece.getX() > 0)
            piece.setLeft (piece.getX() - 1);   // from the clear column before the ink

    return pieces;
}

void InkTiles::draw (Graphics& g, const Image& picture, const std::vector<Rectangle<int>>& pieces,
                     const AffineTransform& placement)
{
    auto& context = g.getInternalContext();

    for (const auto& piece : pieces)
    {
        // The piece's device rectangle is tested, so a piece that misses every area to repaint
        // costs no clipping.
        if (! context.clipRegionIntersects (piece.toFloat().transformedBy (placement).getSmallestIntegerContainer()))
            continue;

        g.drawImageTransformed (picture.getClippedImage (piece),
                                AffineTransform::translation ((float) piece.getX(), (float) piece.getY()).followedBy (placement));
    }
}

} // namespace QBX
