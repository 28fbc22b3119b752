/*
 * Repeats the detector checks and tests the attack-release envelope built on the detector: step
 * takes an input and the previous envelope value and returns the next one, rising with the attack
 * coefficient and falling with the release coefficient. The tests cover its defaults, bypassing
 * either stage, a hold that keeps the level for a number of samples before releasing, and a slow
 * release that takes over while the input stays loud. Helper subclasses reach protected settings,
 * the digital formula and the hold time, then recompute what depends on them.
 */
#include <gtest/gtest.h>
#include "dsp/QBXAttRelEnvelope.h"
#include "dsp/QBXEnvelopeDetector.h"

#include <cmath>

namespace
{
    /** Reaches the settings no public operation changes: the digital formula and the hold time. */
    struct DigitalDetector : juce::QBXEnvelopeDetector
    {
        DigitalDetector (float ms, double rate) : QBXEnvelopeDetector (ms, rate)
        {
            digital = true;
            updateCoefficient();
        }
    };

    // Sets the protected hold time, then calls setSampleRate so the hold is converted to samples;
    // the slow release is fixed at 1000 ms.
    struct HeldEnvelope : juce::QBXAttRelEnvelope
    {
        HeldEnvelope (float attackMs, float releaseMs, double rate, float holdTimeMs)
            : QBXAttRelEnvelope (attackMs, releaseMs, rate, 1000.0f)
        {
            holdMs = holdTimeMs;
            setSampleRate (rate);
        }
    };

    double decayAfter (float coefficient, double samples)
    {
        return std::pow ((double) coefficient, samples);
    }
}

TEST (EnvelopeDetector, CoefficientsAtTenMilliseconds)
{
    const juce::QBXEnvelopeDetector analogue (10.0f, 44100.0);
    const DigitalDetector digital (10.0f, 44100.0);

    // The same 441 samples as at 10 ms and 44100 Hz: 1/e left for the analogue formula, 1% for the
    // digital one.
    EXPECT_NEAR (analogue.getCoefficient(), 0.99773, 1.0e-5);
    EXPECT_NEAR (digital.getCoefficient(), 0.98961, 1.0e-5);
    EXPECT_TRUE (analogue.isEnabled());
    EXPECT_FALSE (analogue.isDigital());
}

TEST (EnvelopeDetector, FallsToOneOverEOrOnePercentInItsTimeAtEveryRate)
{
    struct Case { float ms; double rate; };
    for (const auto c : { Case { 1.0f, 22050.0 }, Case { 10.0f, 44100.0 }, Case { 100.0f, 48000.0 },
                          Case { 5.0f, 96000.0 }, Case { 250.0f, 192000.0 } })
    {
        SCOPED_TRACE (testing::Message() << c.ms << " ms at " << c.rate);
        const double samples = c.ms * c.rate / 1000.0;

        EXPECT_NEAR (decayAfter (juce::QBXEnvelopeDetector (c.ms, c.rate).getCoefficient(), samples), std::exp (-1.0), 1.0e-3);
        EXPECT_NEAR (decayAfter (DigitalDetector (c.ms, c.rate).getCoefficient(), samples), 0.01, 1.0e-3);
    }
}

TEST (EnvelopeDetector, RetimesOnNewTimeOrRate)
{
    juce::QBXEnvelopeDetector d (10.0f, 44100.0);
    const float at44 = d.getCoefficient();

    d.setSampleRate (88200.0);
    EXPECT_EQ (d.getSampleRate(), 88200.0);
    EXPECT_GT (d.getCoefficient(), at44);

    // twice the rate and half the time is the same number of samples
    d.setTimeMs (5.0f);
    EXPECT_EQ (d.getTimeMs(), 5.0f);
    EXPECT_FLOAT_EQ (d.getCoefficient(), at44);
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
    const float attack = juce::QBXEnvelopeDetector (1.0f, 44100.0).getCoefficient();
    const float release = juce::QBXEnvelopeDetector (10.0f, 44100.0).getCoefficient();

    // From zero, one attack step moves the envelope a fraction 1 - attack of the way to 6.
    const float up = e.step (6.0f, 0.0f);
    EXPECT_NEAR (up, 6.0f * (1.0f - attack), 1.0e-6f);

    // no hold: the very first falling sample already releases
    const float down = e.step (0.0f, up);
    // With the input at zero, the release moves the envelope to release times its previous value.
    EXPECT_FLOAT_EQ (down, release * up);
    EXPECT_LT (down, up);
}

TEST (AttRelEnvelope, DisabledDetectorsJumpStraightToTheInput)
{
    juce::QBXAttRelEnvelope e (20.0f, 200.0f, 44100.0, 1000.0f);
    e.setAttackEnabled (false);
    // With the attack bypassed, the first rising step returns the input itself.
    EXPECT_EQ (e.step (12.5f, 1.0f), 12.5f);

    // The release is still on, so from 12.5 toward 2 the envelope lands strictly between the two.
    EXPECT_LT (e.step (2.0f, 12.5f), 12.5f);
    EXPECT_GT (e.step (2.0f, 12.5f), 2.0f);

    e.setReleaseEnabled (false);
    EXPECT_EQ (e.step (2.0f, 12.5f), 2.0f);
}

TEST (AttRelEnvelope, HoldsForItsHoldSamplesBeforeReleasing)
{
    HeldEnvelope e (0.1f, 5.0f, 44100.0, 2.0f);
    // 2 ms at 44100 Hz is 88.2 samples, held as 88.
    ASSERT_EQ (e.getHoldSamples(), 88);

    float env = e.step (10.0f, 0.0f);
    const float peak = env;
    // Each of the 88 silent samples keeps the envelope exactly at its peak; the 89th releases.
    for (int i = 0; i < 88; ++i)
    {
        env = e.step (0.0f, env);
        ASSERT_EQ (env, peak) << "sample " << i;
    }
    EXPECT_LT (e.step (0.0f, env), peak);

    // a rate change retimes the hold and drops any count in progress
    e.step (20.0f, env);
    e.setSampleRate (96000.0);
    // 2 ms at 96000 Hz is exactly 192 samples.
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
    // The same step uses the 1000 ms coefficient instead, giving 10 + slow × 10, and the reported
    // release time switches to 1000 ms.
    EXPECT_TRUE (e.isSlowReleaseActive());
    EXPECT_EQ (e.getCurrentReleaseMs(), 1000.0f);

    // an input down at the floor releases normally again
    EXPECT_FLOAT_EQ (e.step (1.0e-25f, 20.0f), 1.0e-25f + release * (20.0f - 1.0e-25f));
    // At 1e-25 the input counts as quiet, so the flag clears and the reported release returns to
    // 10 ms.
    EXPECT_FALSE (e.isSlowReleaseActive());
    EXPECT_EQ (e.getCurrentReleaseMs(), 10.0f);
}
