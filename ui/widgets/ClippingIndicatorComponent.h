#pragma once

#include "ScaledImageComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace QBX
{

/** A clip light: lit when a level reaches full scale, then held; a latched light ignores a
    plain "off" and goes dark when its hold runs out or when it is clicked. Shows an on and an
    off image, or paints two colours.

    The hold is measured on a clock from the moment the light comes on; asking for "on" while
    it is lit neither restarts nor lengthens it. Its timer runs only while a hold is counting
    and fires when the hold should end, so a dark light, or one without a hold, costs nothing.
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

    /** Ends the hold once the clock says it is over, or waits for the rest of it. */
    void timerCallback() override;

    virtual void paintIndicator (juce::Graphics&);

    juce::Colour onColour { 0xffff0000 };
    juce::Colour offColour { 0x00000000 };
    bool clipped = false;
    bool latched = true;
    bool useHitMargins = false;
    bool colourMode = false;     // false: the images in the child; true: the colours
    int holdTime = 0;            // ms; 0: no hold, the light stays lit until clicked or forced off
    bool holding = false;
    double holdStartMs = 0.0;    // on the clock
    int hitMarginX = 0;
    int hitMarginY = 0;
    ScaledImageComponent imageComponent;
    juce::Image onImage;
    juce::Image offImage;

    /** Milliseconds that only ever go forwards; tests give the light a clock of their own. */
    std::function<double()> clock = [] { return juce::Time::getMillisecondCounterHiRes(); };

private:
    void showLit();
    void showDark();
    void goDark();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClippingIndicatorComponent)
};

} // namespace QBX
