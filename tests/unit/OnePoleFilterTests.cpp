/*
 * Pins the one-pole low-pass. Its coefficient is b = 1 - exp(-2π f / rate) and a = 1 - b, so its
 * step response after n samples is 1 - a^n. Changing the rate, init and clear all zero its state,
 * and tiny values are flushed to zero. The frequency used for the design is capped just below half
 * the rate, while the stored frequency stays as asked.
 */
#include <gtest/gtest.h>
#include "dsp/OnePoleFilter.h"
#include "support/Extremes.h"

#include <cmath>

TEST (OnePoleFilter, StepResponseFollowsItsCoefficient)
{
    OnePoleFilter f (1000.0);
    // The expected coefficient shows a filter built with only a frequency runs at 44100 Hz.
    EXPECT_NEAR (f.getB(), 1.0 - std::exp (-juce::MathConstants<double>::twoPi * 1000.0 / 44100.0), 1.0e-15);
    EXPECT_EQ (f.getA(), 1.0 - f.getB());

    for (int n = 1; n <= 200; ++n)
        ASSERT_NEAR (f.processSample (1.0), 1.0 - std::pow (f.getA(), n), 1.0e-12) << "sample " << n;
}

TEST (OnePoleFilter, RetimingAndInitClearTheState)
{
    OnePoleFilter f (1000.0);
    f.setStateValue (0.8);
    // With the state already at the input value, the output stays exactly there.
    EXPECT_NEAR (f.processSample (0.8), 0.8, 1.0e-15);

    // Setting a new rate both recomputes b and clears the state.
    f.setSampleRate (48000);
    EXPECT_EQ (f.getState(), 0.0);
    EXPECT_NEAR (f.getB(), 1.0 - std::exp (-juce::MathConstants<double>::twoPi * 1000.0 / 48000.0), 1.0e-15);

    f.setStateValue (0.5);
    f.init (3.0, 96000);
    EXPECT_EQ (f.getState(), 0.0);
    EXPECT_EQ (f.getSampleRate(), 96000);
    EXPECT_NEAR (f.getB(), 1.0 - std::exp (-juce::MathConstants<double>::twoPi * 3.0 / 96000.0), 1.0e-15);

    f.setStateValue (0.5);
    f.clear();
    EXPECT_EQ (f.getState(), 0.0);
}

TEST (OnePoleFilter, FlushesSubnormalsToZero)
{
    OnePoleFilter f (1000.0);
    EXPECT_EQ (f.processSample (Extremes::subnormal), 0.0);

    // 1e-308 is below the smallest normal double, so one step from it must flush the output and
    // the state to exactly 0.
    f.setStateValue (1.0e-308);
    EXPECT_EQ (f.processSample (0.0), 0.0);
    EXPECT_EQ (f.getState(), 0.0);
}

TEST (OnePoleFilter, NeverDesignedAtOrAboveHalfTheRate)
{
    for (double rate : Extremes::sampleRates)
    {
        SCOPED_TRACE (rate);
        OnePoleFilter f (12000.0);
        f.setSampleRate ((int) rate);
        // The design uses min (f, 0.499 x rate). At 22050 Hz, for example, that is 11002.95 Hz
        // rather than 12000 Hz, while getFrequency still reports 12000.
        const double used = std::min (12000.0, 0.499 * rate);
        EXPECT_NEAR (f.getB(), 1.0 - std::exp (-juce::MathConstants<double>::twoPi * used / rate), 1.0e-15);
        EXPECT_EQ (f.getFrequency(), 12000.0);
    }
}
