/*
 * Checks a per-sample attack/release envelope follower against the one-pole coefficients of the
 * single detector. step takes the new input and the previous envelope and returns the next
 * envelope. The tests cover construction defaults, attack and release from the very first sample,
 * and switching either detector off. They also cover a hold count that keeps the peak before
 * releasing and is retimed by a rate change, and an opt-in slow release that replaces the normal
 * one only while the input stays loud against the envelope.
 */
#include <gtest/gtest.h>
#include "dsp/QBXAttRelEnvelope.h"
#include "dsp/QBXEnvelopeDetector.h"

#include <cmath>

namespace
{
    // Test-only subclass that sets a hold time, which the base constructor leaves at zero samples.
    struct HeldEnvelope : juce::QBXAttRelEnvelope
    {
        HeldEnvelope (float attackMs, float releaseMs, double rate, float holdTimeMs)
            : QBXAttRelEnvelope (attackMs, releaseMs, rate, 1000.0f)
        {
            holdMs = holdTimeMs;
            // Must come after the assignment: the test relies on setSampleRate turning holdMs into
            // a sample count, so that 2 ms at 44.1 kHz gives 88 (88.2 truncated).
            setSampleRate (rate);
        }
    };
}

TEST (AttRelEnvelope, ConstructsWithSlowReleaseOffAndNoHold)
{
    const juce::QBXAttRelEnvelope e (1.0f, 50.0f, 48000.0, 700.0f);
    EXPECT_EQ (e.getAttackMs(), 1.0f);
    EXPECT_EQ (e.getCurrentReleaseMs(), 50.0f);
    EXPECT_EQ (e.getSlowReleaseMs(), 700.0f);
    EXPECT_EQ (e.getSampleRate(), 48000.0);
    EXPECT_EQ (e.getHoldSamples(), 0);
    EXPECT_FALSE (e.isSlowReleaseActive());

    const juce::QBXAttRelEnvelope defaults;
    EXPECT_EQ (defaults.getAttackMs(), 10.0f);
    EXPECT_EQ (defaults.getCurrentReleaseMs(), 100.0f);
    EXPECT_EQ (defaults.getSampleRate(), 44100.0);
}

TEST (AttRelEnvelope, RisesWithAttackAndFallsWithReleaseFromTheFirstSample)
{
    juce::QBXAttRelEnvelope e (1.0f, 10.0f, 44100.0, 1000.0f);
    // The expected values come from detectors with the same times, so the test checks how step
    // uses a coefficient rather than how the coefficient is derived.
    const float attack = juce::QBXEnvelopeDetector (1.0f, 44100.0).getCoefficient();
    const float release = juce::QBXEnvelopeDetector (10.0f, 44100.0).getCoefficient();

    const float up = e.step (6.0f, 0.0f);
    // Starting from 0, attack moves the fraction (1 - a) of the way toward the input: 6 (1 - a).
    EXPECT_NEAR (up, 6.0f * (1.0f - attack), 1.0e-6f);

    // no hold: the very first falling sample already releases
    const float down = e.step (0.0f, up);
    EXPECT_FLOAT_EQ (down, release * up);
    EXPECT_LT (down, up);
}

TEST (AttRelEnvelope, DisabledDetectorsJumpStraightToTheInput)
{
    juce::QBXAttRelEnvelope e (20.0f, 200.0f, 44100.0, 1000.0f);
    e.setAttackEnabled (false);
    EXPECT_EQ (e.step (12.5f, 1.0f), 12.5f);

    // Release is still on, so a fall from 12.5 to 2 lands strictly between them.
    EXPECT_LT (e.step (2.0f, 12.5f), 12.5f);
    EXPECT_GT (e.step (2.0f, 12.5f), 2.0f);

    e.setReleaseEnabled (false);
    EXPECT_EQ (e.step (2.0f, 12.5f), 2.0f);
}

TEST (AttRelEnvelope, HoldsForItsHoldSamplesBeforeReleasing)
{
    HeldEnvelope e (0.1f, 5.0f, 44100.0, 2.0f);
    ASSERT_EQ (e.getHoldSamples(), 88);

    float env = e.step (10.0f, 0.0f);
    const float peak = env;
    // Each of the 88 samples after the peak must return the peak unchanged; only the 89th call may
    // fall.
    for (int i = 0; i < 88; ++i)
    {
        env = e.step (0.0f, env);
        ASSERT_EQ (env, peak) << "sample " << i;
    }
    EXPECT_LT (e.step (0.0f, env), peak);

    // a rate change retimes the hold and drops any count in progress
    e.step (20.0f, env);
    e.setSampleRate (96000.0);
    // 2 ms at 96 kHz is 192 samples, and the rise to 20 just before the rate change does not keep
    // its hold, so the next falling sample releases.
    EXPECT_EQ (e.getHoldSamples(), 192);
    EXPECT_LT (e.step (0.0f, 20.0f), 20.0f);
}

TEST (AttRelEnvelope, SlowReleaseTakesOverOnlyWhileTheInputStaysLoudAgainstTheEnvelope)
{
    juce::QBXAttRelEnvelope e (1.0f, 10.0f, 44100.0, 1000.0f);
    const float release = juce::QBXEnvelopeDetector (10.0f, 44100.0).getCoefficient();
    const float slow = juce::QBXEnvelopeDetector (1000.0f, 44100.0).getCoefficient();

    // disabled by default: the normal release is used whatever the levels
    EXPECT_FLOAT_EQ (e.step (10.0f, 20.0f), 10.0f + release * 10.0f);
    EXPECT_FALSE (e.isSlowReleaseActive());

    e.setSlowReleaseEnabled (true);

    // 20 dB against 26 dB: the input is still loud, so the slow release holds the level up
    EXPECT_FLOAT_EQ (e.step (10.0f, 20.0f), 10.0f + slow * 10.0f);
    EXPECT_TRUE (e.isSlowReleaseActive());
    // getCurrentReleaseMs reports the release time the last step used, here the slow 1000 ms.
    EXPECT_EQ (e.getCurrentReleaseMs(), 1000.0f);

    // an input down at the floor releases normally again
    EXPECT_FLOAT_EQ (e.step (1.0e-25f, 20.0f), 1.0e-25f + release * (20.0f - 1.0e-25f));
    EXPECT_FALSE (e.isSlowReleaseActive());
    EXPECT_EQ (e.getCurrentReleaseMs(), 10.0f);
}
