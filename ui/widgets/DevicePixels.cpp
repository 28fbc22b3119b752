#include "DevicePixels.h"

#include <cmath>

namespace QBX
{

using namespace juce;

namespace
{
    /** The mapping onto the top-level component's own coordinates, or none when the component
        is rotated or sheared on the way up. */
    std::optional<DevicePixels> mappingToTopLevel (const Component& component)
    {
        // long vectors, so the scale comes out exact to float precision
        constexpr float unit = 1024.0f;

        const auto* top = component.getTopLevelComponent();
        const auto origin = top->getLocalPoint (&component, Point<float>());
        const auto alongX = top->getLocalPoint (&component, Point<float> (unit, 0.0f)) - origin;
        const auto alongY = top->getLocalPoint (&component, Point<float> (0.0f, unit)) - origin;

        if (std::abs (alongX.y) > 0.01f || std::abs (alongY.x) > 0.01f || alongX.x <= 0.0f || alongY.y <= 0.0f)
            return {};

        return DevicePixels { origin, alongX.x / unit, alongY.y / unit };
    }

    DevicePixels scaledBy (const DevicePixels& mapping, float topScale) noexcept
    {
        return { mapping.origin * topScale, topScale * mapping.scaleX, topScale * mapping.scaleY };
    }
}

std::optional<DevicePixels> DevicePixels::of (Graphics& g, const Component& component)
{
    const auto mapping = mappingToTopLevel (component);

    if (! mapping.has_value())
        return {};

    // the context's scale includes the component's own on the way up
    return scaledBy (*mapping, g.getInternalContext().getPhysicalPixelScaleFactor() / std::sqrt (mapping->scaleX * mapping->scaleY));
}

std::optional<DevicePixels> DevicePixels::of (const Component& component)
{
    const auto* top = component.getTopLevelComponent();
    const auto mapping = mappingToTopLevel (component);

    // a window paints its top-level component through the top's own transform, which only a
    // paint's context folds in
    if (! mapping.has_value() || top->isTransformed())
        return {};

    const auto* peer = top->getPeer();
    return scaledBy (*mapping, peer != nullptr ? (float) peer->getPlatformScaleFactor() : 1.0f);
}

bool DevicePixels::landsOneToOne (const AffineTransform& transform) const noexcept
{
    const auto left = origin.x + scaleX * transform.mat02;
    const auto top = origin.y + scaleY * transform.mat12;

    return transform.mat01 == 0.0f && transform.mat10 == 0.0f
        && scaleX * transform.mat00 == 1.0f && scaleY * transform.mat11 == 1.0f
        && left == std::floor (left) && top == std::floor (top);
}

float DevicePixels::reachOfPicture (const Component& component, const AffineTransform& transform)
{
    const auto mapping = of (component);
    return mapping.has_value() && mapping->landsOneToOne (transform) ? 0.0f : resamplingReach;
}

AffineTransform DevicePixels::onPixel (Point<float> devicePixel) const noexcept
{
    constexpr float pastWhole = 1.0f / 64.0f;

    return AffineTransform::translation (devicePixel.x + pastWhole - origin.x, devicePixel.y + pastWhole - origin.y)
               .scaled (1.0f / scaleX, 1.0f / scaleY);
}

} // namespace QBX
