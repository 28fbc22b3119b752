/*
 * Tests FeedbackDelay one sample at a time. With no delay set it passes input through, and an
 * impulse returns at every multiple of the delay, scaled by successive powers of the feedback.
 * setDelay clamps to 0 to defaultSize, setShortDelay sets 70 samples with the given feedback, and
 * clear empties the line.
 */
#include <gtest/gtest.h>
#include "dsp/FeedbackDelay.h"

#include <cmath>

TEST (FeedbackDelay, ZeroDelayPassesTheInput)
{
    // Without setDelay each input comes straight back out.
    FeedbackDelay d (0.5);
    for (double x : { 0.3, -1.0, 7.0 })
        EXPECT_EQ (d.processSample (x), x);
}

TEST (FeedbackDelay, DelaysByItsLengthAndRepeatsWithFeedback)
{
    struct Case { int delay; double feedback; };
    // E.g. delay 1000 with feedback -0.25 gives echoes of 1, -0.25, 0.0625 and -0.015625 at
    // samples 1000 to 4000, and zero everywhere else.
    for (const auto c : { Case { 1, 0.0 }, Case { 374, 0.0 }, Case { 70, 0.5 }, Case { 1000, -0.25 } })
    {
        SCOPED_TRACE (testing::Message() << c.delay << " samples, feedback " << c.feedback);
        FeedbackDelay d (c.feedback);
        d.setDelay (c.delay);

        for (int n = 0; n < 4 * c.delay + 1; ++n)
        {
            const double y = d.processSample (n == 0 ? 1.0 : 0.0);
            const bool echo = n > 0 && n % c.delay == 0;
            const double expected = echo ? (double) (float) std::pow (c.feedback, n / c.delay - 1) : 0.0;
            ASSERT_NEAR (y, expected, 1.0e-7) << "sample " << n;
        }
    }
}

TEST (FeedbackDelay, LengthIsLimitedToTheLineAndShortDelayIsSeventy)
{
    FeedbackDelay d (0.0);
    // Negative lengths clamp to 0; longer ones clamp to defaultSize.
    d.setDelay (-3);
    EXPECT_EQ (d.getDelay(), 0);
    d.setDelay (FeedbackDelay::defaultSize + 10);
    EXPECT_EQ (d.getDelay(), FeedbackDelay::defaultSize);

    // the longest delay still returns what went in a whole line earlier
    for (int n = 0; n <= FeedbackDelay::defaultSize; ++n)
    {
        const double y = d.processSample (n == 0 ? 1.0 : 0.0);
        if (n < FeedbackDelay::defaultSize)
            ASSERT_EQ (y, 0.0) << "sample " << n;
        else
            EXPECT_EQ (y, 1.0);
    }

    d.setShortDelay (0.3);
    EXPECT_EQ (d.getDelay(), 70);
    EXPECT_EQ (d.getFeedback(), 0.3);

    // An impulse goes in just before clear; it must not return within 80 samples, which is past
    // the 70-sample delay.
    d.processSample (1.0);
    d.clear();
    for (int n = 0; n < 80; ++n)
        ASSERT_EQ (d.processSample (0.0), 0.0);
}
