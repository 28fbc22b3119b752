#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** A clip light: lit when a level reaches full scale, then held; a latched light ignores a
    plain "off" and goes dark when its hold runs out or when it is clicked. Shows an on and an
    off image, or paints two colours. Its hold is counted in ticks of its own 1 ms timer.
    Message thread only. */
class ClippingIndicatorComponent : public juce::Component,
                                   public juce::Timer
{
public:
    ClippingIndicatorComponent();
    ~ClippingIndicatorComponent() override;

    /** Whether a level lights the light: full scale or more. A level that is not a finite
        number counts as 0. */
    static bool levelClips (float level) noexcept;

    void setClipped (bool on, bool force);
    void setImages (const juce::Image& on, const juce::Image& off);

    void mouseDown (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    virtual void paintIndicator (juce::Graphics&);

    static constexpr int tickIntervalMs = 1;

    juce::Colour onColour { 0xffff0000 };
    juce::Colour offColour { 0x00000000 };
    bool clipped = false;
    bool latched = true;
    bool useHitMargins = false;
    bool colourMode = false;     // false: the images in the child; true: the colours
    int holdTime = 0;            // ticks; 0: no hold countdown
    bool holding = false;
    int holdCount = 0;
    int hitMarginX = 0;
    int hitMarginY = 0;
    juce::ImageComponent imageComponent;
    juce::Image onImage;
    juce::Image offImage;

private:
    void showLit();
    void showDark();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClippingIndicatorComponent)
};

} // namespace QBX
