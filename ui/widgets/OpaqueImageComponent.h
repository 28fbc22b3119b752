#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** A picture that covers its component whole (a background), marked opaque: JUCE draws
    nothing below it, and a copy kept of it (buffered to an image) has no alpha channel, so it
    is copied to the window rather than blended. It paints a ground colour first, so that where
    a scaled window puts its edge in the middle of a pixel, the kept copy's pixel shows the
    picture over the ground (as it would over a ground drawn below it), never over whatever the
    copy's memory held. Message thread only. */
class OpaqueImageComponent : public juce::ImageComponent
{
public:
    explicit OpaqueImageComponent (juce::Colour groundColour = juce::Colour (0xff000000));
    ~OpaqueImageComponent() override;

    void paint (juce::Graphics& g) override;

    const juce::Colour ground;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OpaqueImageComponent)
};

} // namespace QBX
