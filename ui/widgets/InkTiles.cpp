#include "InkTiles.h"

#include <algorithm>

namespace QBX
{

using namespace juce;

std::vector<Rectangle<int>> InkTiles::covering (int width, int height)
{
    std::vector<Rectangle<int>> tiles;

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
    auto tiles = covering (picture.getWidth(), picture.getHeight());

    if (! picture.hasAlphaChannel())
        return tiles;

    const Image::BitmapData pixels (picture, Image::BitmapData::readOnly);
    tiles.erase (std::remove_if (tiles.begin(), tiles.end(), [&] (auto tile) { return ! holdsInk (pixels, tile); }), tiles.end());
    return tiles;
}

std::vector<Rectangle<int>> InkTiles::ofTranslucent (const Image& picture)
{
    std::vector<Rectangle<int>> pieces;
    const Image::BitmapData pixels (picture, Image::BitmapData::readOnly);

    for (int top = 0; top < picture.getHeight(); top += tileSize)
    {
        const Rectangle<int> rows (0, top, picture.getWidth(), jmin (tileSize, picture.getHeight() - top));
        const auto columnHoldsInk = [&] (int x) { return holdsInk (pixels, rows.withX (x).withWidth (1)); };

        for (int x = 0; x < picture.getWidth();)
        {
            if (! columnHoldsInk (x))
            {
                ++x;
                continue;
            }

            // from the transparent column before the ink (or the picture's edge), across gaps
            // too narrow to be worth a piece of their own
            const auto start = jmax (0, x - 1);
            auto end = x + 1;

            for (int gap = 0; end + gap < picture.getWidth() && gap < tileSize;)
            {
                if (columnHoldsInk (end + gap))
                {
                    end += gap + 1;
                    gap = 0;
                }
                else
                {
                    ++gap;
                }
            }

            pieces.emplace_back (start, rows.getY(), end - start, rows.getHeight());
            x = end;
        }
    }

    return pieces;
}

void InkTiles::draw (Graphics& g, const Image& picture, const std::vector<Rectangle<int>>& tiles,
                     const AffineTransform& placement)
{
    auto& context = g.getInternalContext();

    for (const auto& tile : tiles)
    {
        if (! context.clipRegionIntersects (tile.toFloat().transformedBy (placement).getSmallestIntegerContainer()))
            continue;

        g.drawImageTransformed (picture.getClippedImage (tile),
                                AffineTransform::translation ((float) tile.getX(), (float) tile.getY()).followedBy (placement));
    }
}

} // namespace QBX
