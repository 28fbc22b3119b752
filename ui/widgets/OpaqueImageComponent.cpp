#include "OpaqueImageComponent.h"

namespace QBX
{

OpaqueImageComponent::OpaqueImageComponent (juce::Colour groundColour) : ground (groundColour)
{
    setOpaque (true);
}

OpaqueImageComponent::~OpaqueImageComponent() = default;

void OpaqueImageComponent::paint (juce::Graphics& g)
{
    // a unit beyond the bounds: where they end inside a pixel of a copy kept without an alpha
    // channel, the whole pixel gets the ground (elsewhere the clip keeps it to the bounds)
    g.setColour (ground);
    g.fillRect (getLocalBounds().toFloat().expanded (1.0f));
    juce::ImageComponent::paint (g);
}

} // namespace QBX
