/*
 * Tests a peak envelope follower. It rectifies its input, drops values below a threshold given in
 * dB, holds each peak for a set time, then moves towards the input with one-pole attack and
 * release coefficients. init takes attack, release and hold in milliseconds and the threshold in
 * dB. setSampleRate recomputes the hold count and the coefficients for a new rate and sets the
 * envelope's current value.
 */
#include <gtest/gtest.h>
#include "dsp/PeakHoldEnvelope.h"
#include "support/Extremes.h"

#include <cmath>

TEST (PeakHoldEnvelope, HoldsAPeakFor579SamplesAt44100)
{
    PeakHoldEnvelope e;
    // A hold of 13.138125 ms at 44100 Hz is 579.39 samples, which counts as 579.
    e.init (0.0, 28.0035, 13.138125, -96.0);
    ASSERT_EQ (e.getHoldSamples(), 579);

    // An attack of 0 is instant and the input is rectified, so −0.5 gives 0.5 at once.
    EXPECT_EQ (e.processSample (-0.5), 0.5);
    for (int n = 1; n <= 579; ++n)
        ASSERT_NEAR (e.processSample (0.0), 0.5, 1.0e-12) << "sample " << n;

    // hold over: below the gate the envelope releases towards 0
    const double released = e.processSample (0.0);
    // One release step from 0.5 towards 0 moves by the release coefficient: 0.5 − 0.5·c.
    EXPECT_NEAR (released, 0.5 * (1.0 - e.getReleaseCoefficient()), 1.0e-12);
    EXPECT_LT (released, 0.5);
}

TEST (PeakHoldEnvelope, RetimingAtOtherRatesScalesTheHold)
{
    struct Case { int rate; int hold; };
    // Each expected hold is 13.138125 × rate / 1000 with the fraction dropped. For example, 630.63
    // gives 630 at 48000 and 289.69 gives 289 at 22050.
    for (const auto c : { Case { 22050, 289 }, Case { 48000, 630 }, Case { 96000, 1261 }, Case { 192000, 2522 } })
    {
        PeakHoldEnvelope e;
        e.init (0.01, 28.0035, 13.138125, -96.0);
        e.setSampleRate (c.rate, 0.25);
        EXPECT_EQ (e.getHoldSamples(), c.hold) << c.rate;
        EXPECT_EQ (e.getEnvelope(), 0.25);
        // Each coefficient is 1 − exp(−1000 / (rate · ms)), recomputed for the new rate.
        EXPECT_NEAR (e.getAttackCoefficient(), 1.0 - std::exp (-1000.0 / (c.rate * 0.01)), 1.0e-15);
        EXPECT_NEAR (e.getReleaseCoefficient(), 1.0 - std::exp (-1000.0 / (c.rate * 28.0035)), 1.0e-15);
    }
}

TEST (PeakHoldEnvelope, AttackCoefficientAndInstantAttack)
{
    PeakHoldEnvelope e;
    e.init (0.01, 28.0035, 0.0, -96.0);
    // At 0.01 ms and 44100 Hz: 1 − exp(−1000/441) = 1 − 0.1036 ≈ 0.8964. The first step from 0
    // towards 1 therefore moves by exactly the coefficient.
    EXPECT_NEAR (e.getAttackCoefficient(), 0.8964, 1.0e-4);
    EXPECT_NEAR (e.processSample (1.0), e.getAttackCoefficient(), 1.0e-15);

    e.setAttackMs (0.00005);
    // At 0.00005 ms the exponent is about −453.5, far too small to change 1 in a double, so the
    // coefficient becomes exactly 1.
    EXPECT_EQ (e.getAttackCoefficient(), 1.0);
}

TEST (PeakHoldEnvelope, GatesInputsBelowTheThreshold)
{
    PeakHoldEnvelope e;
    e.init (0.0, 0.0, 0.0, -96.0);
    // −96 dB is 10^(−96/20) = 10^(−4.8) ≈ 1.58e-5. So 1e-5 falls below the gate and 2e-5 passes.
    EXPECT_NEAR (e.getThreshold(), std::pow (10.0, -4.8), 1.0e-18);

    struct Case { double x, expected; };
    for (const auto c : { Case { 1.0e-5, 0.0 }, Case { -1.0e-5, 0.0 }, Case { 2.0e-5, 2.0e-5 }, Case { -0.3, 0.3 } })
    {
        // Resets the envelope to 0 before each case, so one case's peak does not carry into the
        // next.
        e.setSampleRate (44100, 0.0);
        EXPECT_NEAR (e.processSample (c.x), c.expected, 1.0e-15) << c.x;
    }
}

TEST (PeakHoldEnvelope, ReinitReadsTheLinearThresholdAsDecibels)
{
    PeakHoldEnvelope e;
    e.init (0.0, 10.0, 0.0, -20.0);
    EXPECT_NEAR (e.getThreshold(), 0.1, 1.0e-15);

    // reinit takes the stored threshold of 0.1 as a figure in dB, so the threshold becomes
    // 10^(0.1/20) ≈ 1.0116.
    e.reinit (0.0, 10.0, 0.0);
    EXPECT_NEAR (e.getThresholdDb(), 0.1, 1.0e-15);
    EXPECT_NEAR (e.getThreshold(), std::pow (10.0, 0.1 / 20.0), 1.0e-15);
}

TEST (PeakHoldEnvelope, SubnormalsNeverReachTheOutput)
{
    PeakHoldEnvelope e;
    // −6140 dB is 10^(−307), just above the smallest normal double. A subnormal input falls below
    // it, while 1e-306 passes unchanged.
    e.init (0.0, 0.0, 0.0, -6140.0);
    EXPECT_EQ (e.processSample (Extremes::subnormal), 0.0);
    EXPECT_EQ (e.processSample (1.0e-306), 1.0e-306);

    // an envelope releasing into the subnormal range reads as 0
    e.init (0.0, 100.0, 0.0, -6140.0);
    e.processSample (1.0e-300);
    double y = 1.0;
    // Capped at a million samples, so the loop ends even if the envelope never reaches 0.
    for (int n = 0; n < 1000000 && y != 0.0; ++n)
    {
        y = e.processSample (0.0);
        ASSERT_NE (std::fpclassify (y), FP_SUBNORMAL);
    }
    EXPECT_EQ (y, 0.0);
}
