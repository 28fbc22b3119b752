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

    const auto wholeImage = AffineTransform::scale ((float) compBounds.getWidth() / (float) imageBounds.getWidth(),
                                                    (float) compBounds.getHeight() / (float) imageBounds.getHeight());

    // Tiles where the image lies on whole device pixels and JUCE copies it pixel for pixel:
    // where its scale on the device is within JUCE's allowance of 1 (an image a pixel taller
    // than the component's scaled height, rounded, is), with a little to spare. Anywhere else
    // JUCE resamples the image, which tiles would not match at their seams.
    constexpr float copiedScaleAllowance = 0.0015f;
    const auto device = DevicePixels::of (g, owner);
    const auto isWhole = [] (float x) { return std::abs (x - std::round (x)) < 1.0e-3f; };
    const auto isCopied = [&] (float scale) { return std::abs (scale - 1.0f) < copiedScaleAllowance; };

    if (device.has_value() && isCopied (device->scaleX * wholeImage.mat00) && isCopied (device->scaleY * wholeImage.mat11)
        && isWhole (device->origin.x) && isWhole (device->origin.y))
    {
        InkTiles::draw (g, image, tiles, device->onPixel ({ std::round (device->origin.x), std::round (device->origin.y) }));
        return;
    }

    g.drawImageTransformed (image, wholeImage, false);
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
