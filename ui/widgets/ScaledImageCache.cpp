#include "ScaledImageCache.h"

#include <cmath>
#include <optional>

namespace QBX
{

using namespace juce;

namespace
{
    /** How a component's coordinates map to device pixels: d = origin + (scaleX x, scaleY y). */
    struct DeviceMapping
    {
        Point<float> origin;
        float scaleX = 0.0f, scaleY = 0.0f;
    };

    /** The mapping of a component whose paint draws into g, taking the device to be its
        top-level component's space at the context's pixel scale (as a window's peer and a
        snapshot of the top-level component draw). None when the component is rotated or
        sheared on its way up. */
    std::optional<DeviceMapping> deviceMappingOf (Graphics& g, const Component& component)
    {
        // long vectors, so the scale comes out exact to float precision
        constexpr float unit = 1024.0f;

        const auto* top = component.getTopLevelComponent();
        const auto origin = top->getLocalPoint (&component, Point<float>());
        const auto alongX = top->getLocalPoint (&component, Point<float> (unit, 0.0f)) - origin;
        const auto alongY = top->getLocalPoint (&component, Point<float> (0.0f, unit)) - origin;

        if (std::abs (alongX.y) > 0.01f || std::abs (alongY.x) > 0.01f || alongX.x <= 0.0f || alongY.y <= 0.0f)
            return {};

        const auto ax = alongX.x / unit, ay = alongY.y / unit;
        const auto topScale = g.getInternalContext().getPhysicalPixelScaleFactor() / std::sqrt (ax * ay);

        return DeviceMapping { origin * topScale, topScale * ax, topScale * ay };
    }

    bool isWholePixelCopy (float scaleX, float scaleY, int phaseX, int phaseY) noexcept
    {
        return std::abs (scaleX - 1.0f) < 1.0e-4f && std::abs (scaleY - 1.0f) < 1.0e-4f && phaseX == 0 && phaseY == 0;
    }
}

void ScaledImageCache::draw (Graphics& g, const Component& component, const Image& source,
                             Rectangle<int> area, const AffineTransform& transform)
{
    area = area.getIntersection (source.getBounds());

    if (area.isEmpty() || g.getInternalContext().isClipEmpty())
        return;

    const auto drawDirectly = [&] { g.drawImageTransformed (source.getClippedImage (area), transform); };

    const auto mapping = transform.mat01 == 0.0f && transform.mat10 == 0.0f ? deviceMappingOf (g, component)
                                                                            : std::optional<DeviceMapping>();
    if (! mapping.has_value())
    {
        drawDirectly();
        return;
    }

    // the picture's scale and its top-left on the device, split into whole pixels and a phase
    const auto scaleX = mapping->scaleX * transform.mat00;
    const auto scaleY = mapping->scaleY * transform.mat11;
    const auto left = mapping->origin.x + mapping->scaleX * transform.mat02;
    const auto top = mapping->origin.y + mapping->scaleY * transform.mat12;
    auto pixelX = std::floor (left), pixelY = std::floor (top);
    auto phaseX = roundToInt ((left - pixelX) * phaseSteps), phaseY = roundToInt ((top - pixelY) * phaseSteps);

    if (phaseX == (int) phaseSteps) { phaseX = 0; pixelX += 1.0f; }
    if (phaseY == (int) phaseSteps) { phaseY = 0; pixelY += 1.0f; }

    if (isWholePixelCopy (scaleX, scaleY, phaseX, phaseY))
    {
        drawDirectly();
        return;
    }

    const auto width = (int) std::ceil (left - pixelX + scaleX * (float) area.getWidth());
    const auto height = (int) std::ceil (top - pixelY + scaleY * (float) area.getHeight());
    const auto bytes = (size_t) width * (size_t) height * 4;

    if (width <= 0 || height <= 0 || bytes > budget)
    {
        drawDirectly();
        return;
    }

    const Key key { source.getPixelData(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                    scaleX, scaleY, phaseX, phaseY };
    auto found = copies.find (key);

    if (found == copies.end())
    {
        Copy copy { source, Image (Image::ARGB, width, height, true), bytes, 0 };

        {
            // JUCE's own resampling, at the same place between pixels as on the device
            Graphics resampled (copy.scaled);
            resampled.addTransform (AffineTransform::scale (mapping->scaleX, mapping->scaleY)
                                        .translated (mapping->origin.x - pixelX, mapping->origin.y - pixelY));
            resampled.drawImageTransformed (source.getClippedImage (area), transform);
        }

        found = copies.emplace (key, std::move (copy)).first;
        bytesHeld += bytes;
        ++copiesMade;
        letGoOfLeastRecentlyDrawn (found);
    }

    found->second.lastDrawn = ++drawCount;

    // Whole device pixels to whole device pixels: JUCE copies when what it is asked to draw
    // lands less than an eighth of a pixel past a whole one, so it is asked for a little past
    // rather than what float rounding might put just short of it.
    constexpr float pastWhole = 1.0f / 64.0f;
    g.drawImageTransformed (found->second.scaled,
                            AffineTransform::translation (pixelX + pastWhole - mapping->origin.x,
                                                          pixelY + pastWhole - mapping->origin.y)
                                .scaled (1.0f / mapping->scaleX, 1.0f / mapping->scaleY));
}

void ScaledImageCache::clear()
{
    copies.clear();
    bytesHeld = 0;
}

void ScaledImageCache::letGoOfLeastRecentlyDrawn (Copies::const_iterator keep)
{
    while (bytesHeld > budget)
    {
        auto oldest = copies.end();

        for (auto it = copies.begin(); it != copies.end(); ++it)
            if (it != keep && (oldest == copies.end() || it->second.lastDrawn < oldest->second.lastDrawn))
                oldest = it;

        if (oldest == copies.end())
            return;

        bytesHeld -= oldest->second.bytes;
        copies.erase (oldest);
    }
}

} // namespace QBX
