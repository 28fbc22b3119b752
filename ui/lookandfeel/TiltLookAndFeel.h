#pragma once

#include "QBXLookAndFeel.h"

/** The tilt slider's look: the track fills from the centre towards the thumb, on either side.
    Message thread only. */
class TiltLookAndFeel : public juce::QBXLookAndFeel
{
public:
    using QBXLookAndFeel::QBXLookAndFeel;

    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     const juce::Slider::SliderStyle, juce::Slider&) override;
};
