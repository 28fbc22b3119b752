/*
 * Shows a hint as a JUCE BubbleComponent: it lays out an attributed string and runs a timer that
 * ends its display. showAt lays out, positions and shows, in that order. show resets the alpha,
 * the visibility and the expiry, and then arms the timer. On each tick the click counter is
 * checked first and the expiry second. hide stops the timer before hiding at once or fading.
 */
#include "BubbleMessageComponent.h"

namespace QBX
{

using namespace juce;

namespace
{
    // clicks never pass a count this far ahead, so they never dismiss the bubble
    constexpr int clicksThatNeverHappen = 0xfffff;
}

BubbleMessageComponent::BubbleMessageComponent (int fadeOutLengthMs)
    : fadeOutLength (fadeOutLengthMs)
{
}

BubbleMessageComponent::~BubbleMessageComponent()
{
    stopTimer();
}

void BubbleMessageComponent::showAt (Rectangle<int> target, const AttributedString& text)
{
    createLayout (text);
    setPosition (target);
    show();
}

void BubbleMessageComponent::createLayout (const AttributedString& text)
{
    // Balanced lines make a long hint wrap into lines of similar length.
    textLayout.createLayoutWithBalancedLineLengths (text, maxTextWidth);
}

void BubbleMessageComponent::show()
{
    // a fade still running from the last hint would end by hiding this one
    Desktop::getInstance().getAnimator().cancelAnimation (this, false);
    // Resetting the alpha undoes a fade that was cancelled partway.
    setAlpha (1.0f);
    setVisible (true);
    deleteAfterUse = false;
    // Example: shown at counter 10000, the bubble expires once the counter passes 10500. The first
    // tick after that finds it, up to 77 ms later.
    expiryTime = Time::getMillisecondCounter() + (uint32) visibleTimeMs;
    mouseClickCounter = Desktop::getInstance().getMouseButtonClickCounter() + clicksThatNeverHappen;
    startTimer (tickIntervalMs);
    repaint();
}

void BubbleMessageComponent::hide (bool fadeOut)
{
    // Stopped first, so no further tick acts during a fade.
    stopTimer();

    if (fadeOut)
        Desktop::getInstance().getAnimator().fadeOut (this, fadeOutLength);
    else
        setVisible (false);

    if (deleteAfterUse)
        delete this;
}

void BubbleMessageComponent::timerCallback()
{
    // A click hides without fading and is checked before the expiry.
    if (Desktop::getInstance().getMouseButtonClickCounter() > mouseClickCounter)
        hide (false);
    else if (expiryTime != 0 && Time::getMillisecondCounter() > expiryTime)
        hide (true);
}

void BubbleMessageComponent::getContentSize (int& width, int& height)
{
    // The margins are totals added to the laid-out text size, so text of 200 by 40 gives content
    // of 220 by 54.
    width = (int) ((float) horizontalMargin + textLayout.getWidth());
    height = (int) ((float) verticalMargin + textLayout.getHeight());
}

void BubbleMessageComponent::paintContent (Graphics& g, int width, int height)
{
    g.setColour (findColour (TooltipWindow::textColourId));
    // The text is inset by half of each margin, here 10 and 7 pixels.
    textLayout.draw (g, Rectangle<int> (horizontalMargin / 2, verticalMargin / 2,
                                        width - horizontalMargin, height - verticalMargin).toFloat());
}

} // namespace QBX
