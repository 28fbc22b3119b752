/*
 * Checks the one-pole detector's coefficient: its value at 10 ms and 44.1 kHz for both the
 * analogue and the digital formula, that raising it to the number of samples in its time leaves
 * 1/e (analogue) or 1% (digital) at several rates, and that a new time or a new rate recomputes
 * it.
 */
#include <gtest/gtest.h>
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

    // The fraction of a level left after this many samples of a one-pole fall toward zero: the
    // coefficient raised to the sample count.
    double decayAfter (float coefficient, double samples)
    {
        return std::pow ((double) coefficient, samples);
    }
}

TEST (EnvelopeDetector, CoefficientsAtTenMilliseconds)
{
    const juce::QBXEnvelopeDetector analogue (10.0f, 44100.0);
    const DigitalDetector digital (10.0f, 44100.0);

    // 10 ms at 44100 Hz is 441 samples: exp(-1/441) is about 0.99773, and 0.01 to the power 1/441
    // is about 0.98961.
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
    // More samples per millisecond means more steps to fall the same amount, so the coefficient
    // moves nearer one.
    EXPECT_GT (d.getCoefficient(), at44);

    // twice the rate and half the time is the same number of samples
    d.setTimeMs (5.0f);
    EXPECT_EQ (d.getTimeMs(), 5.0f);
    EXPECT_FLOAT_EQ (d.getCoefficient(), at44);
}
