#include "TiledCachedImage.h"

#include "DevicePixels.h"
#include "InkTiles.h"

#include <cmath>

namespace QBX
{

using namespace juce;

TiledCachedImage::TiledCachedImage (Component& c) : owner (c) {}
TiledCachedImage::~TiledCachedImage() = default;

void TiledCachedImage::paint (Graphics& g)
{
    // as JUCE's StandardCachedComponentImage keeps and draws the component, but for the tiles
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto compBounds = owner.getLocalBounds();
    const auto imageBounds = compBounds * scale;

    if (image.isNull() || image.getBounds() != imageBounds)
    {
        image = Image (owner.isOpaque() ? Image::RGB : Image::ARGB,
                       jmax (1, imageBounds.getWidth()), jmax (1, imageBounds.getHeight()), ! owner.isOpaque());
        tiles = InkTiles::covering (image.getWidth(), image.getHeight());
        validArea.clear();
    }

    if (! validArea.containsRectangle (compBounds))
    {
        Graphics imG (image);
        auto& lg = imG.getInternalContext();

        lg.addTransform (AffineTransform::scale (scale));

        for (auto& i : validArea)
            lg.excludeClipRectangle (i);

        if (! owner.isOpaque())
        {
            lg.setFill (Colours::transparentBlack);
            lg.fillRect (compBounds, true);
            lg.setFill (Colours::black);
        }

        owner.paintEntireComponent (imG, true);
    }

    validArea = compBounds;
    g.setColour (Colours::black.withAlpha (owner.getAlpha()));

    if (const auto at = copiedAt (g))
    {
        const auto placement = DevicePixels::of (g, owner)->onPixel (at->toFloat());

        if (coveredArea == nullptr)
        {
            InkTiles::draw (g, image, tiles, placement);
            return;
        }

        // A tile wholly covered is not drawn, one partly covered is drawn whole and the part
        // covered replaced from above: cutting the covered area out of the clip instead would
        // split the repaint's rectangles, against which JUCE clips every tile it draws.
        const auto covered = coveredArea (g);
        std::vector<Rectangle<int>> uncovered;

        for (const auto& tile : tiles)
            if (! covered.containsRectangle (tile.toFloat().transformedBy (placement).getSmallestIntegerContainer()))
                uncovered.push_back (tile);

        InkTiles::draw (g, image, uncovered, placement);
        return;
    }

    g.drawImageTransformed (image, wholeImageIn (owner.getLocalBounds(), image), false);
}

AffineTransform TiledCachedImage::wholeImageIn (Rectangle<int> compBounds, const Image& image)
{
    return AffineTransform::scale ((float) compBounds.getWidth() / (float) image.getWidth(),
                                   (float) compBounds.getHeight() / (float) image.getHeight());
}

std::optional<Point<int>> TiledCachedImage::copiedAt (Graphics& g) const
{
    if (image.isNull())
        return {};

    // Where the image lies on whole device pixels and JUCE copies it pixel for pixel: where
    // its scale on the device is within JUCE's allowance of 1 (an image a pixel taller than
    // the component's scaled height, rounded, is), with a little to spare. Anywhere else JUCE
    // resamples the image, which tiles would not match at their seams.
    constexpr float copiedScaleAllowance = 0.0015f;
    const auto wholeImage = wholeImageIn (owner.getLocalBounds(), image);
    const auto device = DevicePixels::of (g, owner);
    const auto isWhole = [] (float x) { return std::abs (x - std::round (x)) < 1.0e-3f; };
    const auto isCopied = [&] (float scale) { return std::abs (scale - 1.0f) < copiedScaleAllowance; };

    if (device.has_value() && isCopied (device->scaleX * wholeImage.mat00) && isCopied (device->scaleY * wholeImage.mat11)
        && isWhole (device->origin.x) && isWhole (device->origin.y))
        return Point<int> (roundToInt (device->origin.x), roundToInt (device->origin.y));

    return {};
}

bool TiledCachedImage::invalidateAll()
{
    validArea.clear();
    return true;
}

bool TiledCachedImage::invalidate (const Rectangle<int>& area)
{
    validArea.subtract (area);
    return true;
}

void TiledCachedImage::releaseResources()
{
    image = Image();
}

} // namespace QBX
