/*
 * Draws the component's image through the process-wide ScaledImageCache, placed by the image
 * placement's fit into its local bounds, so repaints copy kept pixels instead of resampling.
 */
#include "ScaledImageComponent.h"

namespace QBX
{

using namespace juce;

ScaledImageComponent::ScaledImageComponent() = default;
ScaledImageComponent::~ScaledImageComponent() = default;

void ScaledImageComponent::paint (Graphics& g)
{
    drawImage (g, 1.0f);
}

void ScaledImageComponent::drawImage (Graphics& g, float opacity)
{
    const auto& image = getImage();

    if (image.isNull())
        return;

    // The cache expects the context already set to the opacity it is passed.
    g.setOpacity (opacity);
    scaledImages->draw (g, *this, image, image.getBounds(),
                        getImagePlacement().getTransformToFit (image.getBounds().toFloat(), getLocalBounds().toFloat()),
                        opacity);
}

} // namespace QBX
