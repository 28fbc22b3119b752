#include "FadingImageComponent.h"

#include "DevicePixels.h"
#include "InkTiles.h"

#include <cmath>

namespace QBX
{

using namespace juce;

namespace
{
    /** Per band of rows, the runs of columns holding ink, runs closer than the gap joined. An
        image without an alpha channel is ink everywhere. */
    RectangleList<int> findInkBands (const Image& image, int bandRows, int gapColumns)
    {
        RectangleList<int> bands;

        if (! image.hasAlphaChannel())
        {
            bands.add (image.getBounds());
            return bands;
        }

        for (const auto& run : InkTiles::inkRuns (image, bandRows, gapColumns))
            bands.addWithoutMerging (run);

        return bands;
    }
}

FadingImageComponent::FadingImageComponent() = default;
FadingImageComponent::~FadingImageComponent() = default;

void FadingImageComponent::setOpacity (float newOpacity)
{
    if (! std::isfinite (newOpacity))
        newOpacity = 0.0f;

    // the rounding of Component::setAlpha, so the glow keeps the levels it had
    const auto newLevel = (uint8) jlimit (0, 255, roundToInt (newOpacity * 255.0));

    if (newLevel == level)
        return;

    level = newLevel;

    for (const auto& area : getAreaAnOpacityChanges())
        repaint (area);
}

RectangleList<int> FadingImageComponent::getAreaAnOpacityChanges()
{
    const auto& image = getImage();

    if (image.isNull())
        return RectangleList<int> (getLocalBounds());

    if (! (inkOf == image))
    {
        inkOf = image;
        inkBands = findInkBands (image, inkBandRows, inkGapColumns);
    }

    const auto placement = getImagePlacement().getTransformToFit (image.getBounds().toFloat(), getLocalBounds().toFloat());
    const auto reach = DevicePixels::reachOfPicture (*this, placement);
    RectangleList<int> areas;

    for (const auto& band : inkBands)
        areas.addWithoutMerging (band.toFloat().transformedBy (placement).expanded (reach)
                                     .getSmallestIntegerContainer().getIntersection (getLocalBounds()));

    return areas;
}

void FadingImageComponent::paint (Graphics& g)
{
    if (level != 0)
        drawImage (g, getOpacity());
}

} // namespace QBX
