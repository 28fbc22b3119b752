#include "ClippingIndicatorComponent.h"

#include <cmath>

namespace QBX
{

using namespace juce;

ClippingIndicatorComponent::ClippingIndicatorComponent()
{
    imageComponent.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (imageComponent);
    latched = true;
    startTimer (tickIntervalMs);
}

ClippingIndicatorComponent::~ClippingIndicatorComponent()
{
    stopTimer();
}

bool ClippingIndicatorComponent::levelClips (float level) noexcept
{
    return std::isfinite (level) && level >= 1.0f;
}

void ClippingIndicatorComponent::setClipped (bool on, bool force)
{
    // a light that is lit already keeps its countdown
    if (on == clipped)
        return;

    if (on)
    {
        showLit();
        clipped = true;

        if (holdTime > 0)
        {
            holdCount = holdTime;
            holding = true;
        }
    }
    else if (! latched || force)
    {
        showDark();
        clipped = false;
    }
}

void ClippingIndicatorComponent::setImages (const Image& on, const Image& off)
{
    onImage = on;
    offImage = off;
    imageComponent.setImage (offImage);
}

void ClippingIndicatorComponent::timerCallback()
{
    if (! holding)
        return;

    if (--holdCount <= 0)
    {
        if (clipped)
        {
            showDark();
            clipped = false;
        }

        holding = false;
    }
}

void ClippingIndicatorComponent::mouseDown (const MouseEvent&)
{
    clipped = false;
    showDark();
}

bool ClippingIndicatorComponent::hitTest (int x, int y)
{
    if (! useHitMargins)
        return Component::hitTest (x, y);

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

void ClippingIndicatorComponent::showDark()
{
    if (colourMode)
        repaint();
    else
        imageComponent.setImage (offImage);
}

} // namespace QBX
