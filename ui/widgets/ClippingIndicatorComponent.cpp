/*
 * Shows a clip light either through an image child or through painted colours, with a hold driven
 * by a timer. setClipped lights it, and for a positive holdTime it records the start on the clock
 * and arms the timer. timerCallback re-arms for whatever the clock says remains, then goes dark.
 * goDark is the one path back to dark, used at the hold's end, on a click, and for an off that is
 * unlatched or forced.
 */
#include "ClippingIndicatorComponent.h"

#include <cmath>

namespace QBX
{

using namespace juce;

ClippingIndicatorComponent::ClippingIndicatorComponent()
{
    // The image child lets clicks through, so this component's hitTest and mouseDown handle them.
    imageComponent.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (imageComponent);
    latched = true;
}

ClippingIndicatorComponent::~ClippingIndicatorComponent()
{
    stopTimer();
}

bool ClippingIndicatorComponent::levelClips (float level) noexcept
{
    // NaN never clips, and neither does any infinity, including positive infinity.
    return std::isfinite (level) && level >= 1.0f;
}

void ClippingIndicatorComponent::setClipped (bool on, bool force)
{
    // a light that is lit already keeps its hold
    if (on == clipped)
        return;

    if (on)
    {
        showLit();
        clipped = true;

        if (holdTime > 0)
        {
            holding = true;
            holdStartMs = clock();
            // The timer is armed for the full hold, and timerCallback deals with an early firing.
            startTimer (holdTime);
        }
    }
    else if (! latched || force)
    {
        // force turns the light off even when it is latched.
        goDark();
    }
}

void ClippingIndicatorComponent::setImages (const Image& on, const Image& off)
{
    onImage = on;
    offImage = off;
    // The off image is shown whatever the current state, until the next change.
    imageComponent.setImage (offImage);
}

void ClippingIndicatorComponent::timerCallback()
{
    // A tick that arrives after the hold has ended only stops the timer.
    if (! holding)
    {
        stopTimer();
        return;
    }

    // a timer may fire a little early: then it waits for what is left, by the clock
    const auto left = (double) holdTime - (clock() - holdStartMs);

    if (left > 0.0)
    {
        // Example: with holdTime 1000, a tick 998.4 ms after the start leaves 1.6 ms, which is
        // rounded up to 2 so the next tick is not early again. jmax keeps the interval at 1 ms or
        // more.
        startTimer (juce::jmax (1, (int) std::ceil (left)));
        return;
    }

    goDark();
}

void ClippingIndicatorComponent::mouseDown (const MouseEvent&)
{
    goDark();
}

bool ClippingIndicatorComponent::hitTest (int x, int y)
{
    if (! useHitMargins)
        return Component::hitTest (x, y);

    // The margins shrink the clickable area on each side with strict comparisons. Example: width
    // 20 with margin 3 accepts x from 4 to 16.
    return hitMarginX < x && x < getWidth() - hitMarginX
        && hitMarginY < y && y < getHeight() - hitMarginY;
}

void ClippingIndicatorComponent::paint (Graphics& g)
{
    if (colourMode)
        paintIndicator (g);
}

void ClippingIndicatorComponent::paintIndicator (Graphics& g)
{
    g.fillAll (clipped ? onColour : offColour);
}

void ClippingIndicatorComponent::resized()
{
    imageComponent.setBounds (getLocalBounds());
}

void ClippingIndicatorComponent::showLit()
{
    if (colourMode)
        repaint();
    else
        imageComponent.setImage (onImage);
}

void ClippingIndicatorComponent::goDark()
{
    // a dark light has nothing left to hold
    holding = false;
    stopTimer();

    clipped = false;
    showDark();
}

void ClippingIndicatorComponent::showDark()
{
    if (colourMode)
        repaint();
    else
        imageComponent.setImage (offImage);
}

} // namespace QBX
