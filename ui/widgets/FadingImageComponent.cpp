#include "FadingImageComponent.h"

#include <cmath>

namespace QBX
{

using namespace juce;

namespace
{
    /** Per band of rows, the runs of columns where any pixel is not wholly transparent,
        runs closer than the gap joined. An image without an alpha channel is ink everywhere. */
    RectangleList<int> findInkBands (const Image& image, int bandRows, int gapColumns)
    {
        RectangleList<int> bands;

        if (! image.hasAlphaChannel())
        {
            bands.add (image.getBounds());
            return bands;
        }

        const Image::BitmapData pixels (image, Image::BitmapData::readOnly);
        std::vector<bool> inked ((size_t) pixels.width);

        for (int top = 0; top < pixels.height; top += bandRows)
        {
            const auto rows = jmin (bandRows, pixels.height - top);
            std::fill (inked.begin(), inked.end(), false);

            for (int y = top; y < top + rows; ++y)
                for (int x = 0; x < pixels.width; ++x)
                    if (pixels.getPixelColour (x, y).getAlpha() != 0)
                        inked[(size_t) x] = true;

            for (int x = 0; x < pixels.width;)
            {
                if (! inked[(size_t) x])
                {
                    ++x;
                    continue;
                }

                auto end = x + 1;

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

                bands.addWithoutMerging ({ x, top, end - x, rows });
                x = end;
            }
        }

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

    // a pixel resampled to the window reaches one beyond itself: two units covers every
    // window scale down to a half
    constexpr float resamplingReach = 2.0f;
    const auto placement = getImagePlacement().getTransformToFit (image.getBounds().toFloat(), getLocalBounds().toFloat());
    RectangleList<int> areas;

    for (const auto& band : inkBands)
        areas.addWithoutMerging (band.toFloat().transformedBy (placement).expanded (resamplingReach)
                                     .getSmallestIntegerContainer().getIntersection (getLocalBounds()));

    return areas;
}

void FadingImageComponent::paint (Graphics& g)
{
    const auto& image = getImage();

    if (level == 0 || image.isNull())
        return;

    g.setOpacity (getOpacity());
    scaledImages->draw (g, *this, image, image.getBounds(),
                        getImagePlacement().getTransformToFit (image.getBounds().toFloat(), getLocalBounds().toFloat()),
                        getOpacity());
}

} // namespace QBX
