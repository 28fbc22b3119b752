#include "DevicePixels.h"

#include <cmath>

namespace QBX
{

using namespace juce;

std::optional<DevicePixels> DevicePixels::of (Graphics& g, const Component& component)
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

    return DevicePixels { origin * topScale, topScale * ax, topScale * ay };
}

AffineTransform DevicePixels::onPixel (Point<float> devicePixel) const noexcept
{
    constexpr float pastWhole = 1.0f / 64.0f;

    return AffineTransform::translation (devicePixel.x + pastWhole - origin.x, devicePixel.y + pastWhole - origin.y)
               .scaled (1.0f / scaleX, 1.0f / scaleY);
}

} // namespace QBX
