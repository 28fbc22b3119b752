// The hint bubble: how long it stays, that clicks leave it alone, and how it wraps text.

#include "ui/widgets/BubbleMessageComponent.h"

#include "support/MessageLoop.h"
#include "support/UiEvents.h"

#include <gtest/gtest.h>

using namespace juce;
using QBX::BubbleMessageComponent;

namespace
{
    AttributedString hintText (const String& text)
    {
        AttributedString s;
        s.append (text, Font (19.5f), Colours::white);
        return s;
    }

    // Timers on a shared machine can be late; they are never early. The lower bounds below
    // are exact, the upper ones leave room for a busy machine.
    constexpr double lateTimerAllowanceMs = 400.0;

    /** Milliseconds from now until the bubble is no longer visible (or the timeout). */
    double millisecondsUntilHidden (Component& bubble, int timeoutMs = 3000)
    {
        const auto start = Time::getMillisecondCounterHiRes();
        pumpMessagesUntil ([&] { return ! bubble.isVisible(); }, timeoutMs);
        return Time::getMillisecondCounterHiRes() - start;
    }
}

TEST (HintBubble, oneShowStaysHalfASecondThenFadesOut)
{
    DesktopWindow window;
    BubbleMessageComponent bubble;
    window.addChildComponent (bubble);

    bubble.showAt ({ 100, 100, 40, 40 }, hintText ("Drive of the Heat stage"));
    EXPECT_TRUE (bubble.isVisible());
    EXPECT_EQ (bubble.getAlpha(), 1.0f);
    EXPECT_EQ (bubble.getTimerInterval(), BubbleMessageComponent::tickIntervalMs);

    const auto shownFor = millisecondsUntilHidden (bubble);
    EXPECT_FALSE (bubble.isVisible());
    EXPECT_GE (shownFor, 500.0);
    EXPECT_LE (shownFor, 577.0 + lateTimerAllowanceMs);

    EXPECT_TRUE (Desktop::getInstance().getAnimator().isAnimating (&bubble)) << "it fades out";
    EXPECT_FALSE (bubble.isTimerRunning());
}

TEST (HintBubble, repeatedShowsKeepItUpUntilHalfASecondAfterTheLast)
{
    DesktopWindow window;
    BubbleMessageComponent bubble;
    window.addChildComponent (bubble);

    const auto start = Time::getMillisecondCounterHiRes();

    int checked = 0;

    for (int i = 0; i < 8; ++i)   // a hint reported every 100 ms for 0.7 s
    {
        const auto shown = Time::getMillisecondCounterHiRes();
        bubble.showAt ({ 100, 100, 40, 40 }, hintText ("Amount of the Punch stage"));
        pumpMessagesUntil ([] { return false; }, 100);

        // a machine that stalled the pump past the half second proves nothing either way
        if (Time::getMillisecondCounterHiRes() - shown < 500.0)
        {
            ++checked;
            ASSERT_TRUE (bubble.isVisible()) << "hidden after " << (Time::getMillisecondCounterHiRes() - start) << " ms";
        }
    }

    ASSERT_GT (checked, 0) << "the machine was too slow to tell";

    bubble.show();
    const auto shownFor = millisecondsUntilHidden (bubble);
    EXPECT_GE (shownFor, 500.0);
    EXPECT_LE (shownFor, 577.0 + lateTimerAllowanceMs);
}

TEST (HintBubble, aShowWhileTheLastOneFadesOutIsNotEndedByThatFade)
{
    DesktopWindow window;
    BubbleMessageComponent bubble;
    window.addChildComponent (bubble);
    auto& animator = Desktop::getInstance().getAnimator();

    bubble.showAt ({ 100, 100, 40, 40 }, hintText ("Amount of the Punch stage"));
    bubble.hide (true);   // its half second is over
    ASSERT_TRUE (animator.isAnimating (&bubble));

    // the mouse is back over a control before the fade is done
    const auto shown = Time::getMillisecondCounterHiRes();
    bubble.showAt ({ 100, 100, 40, 40 }, hintText ("Amount of the Boost stage"));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! animator.isAnimating (&bubble); }));

    if (Time::getMillisecondCounterHiRes() - shown >= 500.0)
        GTEST_SKIP() << "the machine stalled past the bubble's half second: nothing to tell";

    EXPECT_TRUE (bubble.isVisible());
    EXPECT_EQ (bubble.getAlpha(), 1.0f);
}

TEST (HintBubble, mouseClicksDoNotDismissIt)
{
    DesktopWindow window;
    BubbleMessageComponent bubble;
    window.addChildComponent (bubble);
    const auto shown = Time::getMillisecondCounterHiRes();
    bubble.showAt ({ 100, 100, 40, 40 }, hintText ("Output gain"));

    const auto clicksBefore = Desktop::getInstance().getMouseButtonClickCounter();
    window.clickThroughPeer ({ 10.0f, 10.0f });
    window.clickThroughPeer ({ 300.0f, 200.0f });
    ASSERT_GT (Desktop::getInstance().getMouseButtonClickCounter(), clicksBefore) << "the clicks were seen";

    // the tick that would dismiss it, at once: no waiting for a timer on a busy machine
    ASSERT_TRUE (bubble.isTimerRunning());
    bubble.timerCallback();

    // before its half second no tick may hide it, so only a click could have
    if (Time::getMillisecondCounterHiRes() - shown >= 500.0)
        GTEST_SKIP() << "the machine stalled past the bubble's half second (" << Time::getMillisecondCounterHiRes() - shown << " ms): nothing to tell";

    EXPECT_TRUE (bubble.isVisible());
}

TEST (HintBubble, longHintsWrapIntoBalancedLinesWithinTheWidthAndTheMargins)
{
    BubbleMessageComponent bubble;

    // about 1.4 widths of text: a plain wrap at 512 pixels would fill the first line
    const auto text = hintText ("Sets how strongly the Heat stage saturates the signal, from clean to heavy");
    const auto oneLine = Font (19.5f).getStringWidthFloat (text.getText());
    ASSERT_GT (oneLine, BubbleMessageComponent::maxTextWidth);

    bubble.createLayout (text);
    const auto& layout = bubble.textLayout;

    // JUCE's balancing narrows the wrap width until the last lines even out
    TextLayout balanced, plain;
    balanced.createLayoutWithBalancedLineLengths (text, 512.0f);
    plain.createLayout (text, 512.0f);
    ASSERT_NE (balanced.getNumLines(), plain.getNumLines()) << "the text tells the two wraps apart";

    ASSERT_EQ (layout.getNumLines(), balanced.getNumLines());

    for (int i = 0; i < layout.getNumLines(); ++i)
    {
        EXPECT_LE (layout.getLine (i).getLineBoundsX().getLength(), BubbleMessageComponent::maxTextWidth);
        EXPECT_EQ (layout.getLine (i).getLineBoundsX(), balanced.getLine (i).getLineBoundsX()) << "line " << i;
    }

    int w = 0, h = 0;
    bubble.getContentSize (w, h);
    EXPECT_EQ (w, (int) (20.0f + layout.getWidth()));
    EXPECT_EQ (h, (int) (14.0f + layout.getHeight()));
    EXPECT_GT (h, (int) (2.0f * Font (19.5f).getHeight())) << "more than one line high";
}

TEST (HintBubble, textIsDrawnInsideTheMargins)
{
    BubbleMessageComponent bubble;

    AttributedString s;
    s.append ("MMMM", Font (30.0f), Colour (0xff00ff00));
    bubble.createLayout (s);

    int w = 0, h = 0;
    bubble.getContentSize (w, h);
    Image image (Image::ARGB, w, h, true);
    {
        Graphics g (image);
        bubble.paintContent (g, w, h);
    }

    auto rowHasInk = [&] (int y)
    {
        for (int x = 0; x < w; ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                return true;
        return false;
    };
    auto columnHasInk = [&] (int x)
    {
        for (int y = 0; y < h; ++y)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                return true;
        return false;
    };

    for (int x = 0; x < 10; ++x)
        EXPECT_FALSE (columnHasInk (x)) << "left margin column " << x;
    for (int y = 0; y < 7; ++y)
        EXPECT_FALSE (rowHasInk (y)) << "top margin row " << y;

    bool green = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (image.getPixelAt (x, y) == Colour (0xff00ff00))
                green = true;
    EXPECT_TRUE (green);
}
