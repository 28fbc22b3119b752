#pragma once

#include "ui/widgets/ScaledImageCache.h"
#include "ui/widgets/ThumbTravel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The filter range slider's look: a track image between two thumbs, and the value bubble.
    Made by create() from a track and a thumb image and owned by the caller. The pictures are
    drawn from the process's copies scaled to the window's pixels. Message thread only. */
class TwoValueSliderLookAndFeel : public juce::LookAndFeel_V4,
                                  public QBX::ThumbTravel
{
public:
    static std::unique_ptr<TwoValueSliderLookAndFeel> create (const juce::Image& trackImage,
                                                              const juce::Image& thumbImage);

    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           const juce::Slider::SliderStyle, juce::Slider&) override;

    /** The thumbs are drawn half a thumb out from JUCE's positions of the two values, so
        each travels the length of JUCE's slider area. */
    float getThumbTravel (juce::Slider&) override;

    float trackExtension = 1.0f;
    float minimumThumbX = 0.0f;   // where the thumbs were last drawn
    float maximumThumbX = 0.0f;
    int thumbOffsetY = 0;
    juce::Image trackImage;
    juce::Image thumbImage;
    juce::Colour bubbleOutlineColour { 0xffffff00 };
    juce::Colour bubbleFillColour { 0xff000000 };
    float bubbleOpacity = 0.5f;
    float bubbleOutlineThickness = 1.0f;
    int bubbleCornerSize = 0;     // below 1: square fill

private:
    TwoValueSliderLookAndFeel() = default;

    juce::Image scaledTrack;
    juce::Image scaledTrackSource;
    juce::SharedResourcePointer<QBX::ScaledImageCache> scaledImages;
};
