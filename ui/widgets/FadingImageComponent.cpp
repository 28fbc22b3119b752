#include "FadingImageComponent.h"

#include <cmath>

namespace QBX
{

using namespace juce;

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
    repaint();
}

void FadingImageComponent::paint (Graphics& g)
{
    const auto& image = getImage();

    if (level == 0 || image.isNull())
        return;

    g.setOpacity (getOpacity());
    scaledImages->draw (g, *this, image, image.getBounds(),
                        getImagePlacement().getTransformToFit (image.getBounds().toFloat(), getLocalBounds().toFloat()));
}

} // namespace QBX
