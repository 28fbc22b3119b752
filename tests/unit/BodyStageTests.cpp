/*
 * Tests the body stage, whose expected output mixes 75% untouched input with 25% of a compressed,
 * made-up and soft-clipped copy, all lifted by +4 dB. The compressor's settled gain g is the one
 * free parameter, so tests pick settings where g is known. Amount 0 must pass audio bit-for-bit,
 * amount maps to a detector bias, extreme settings must stay finite at every rate, and processing
 * after prepare must not allocate.
 */
#include <gtest/gtest.h>
#include "dsp/chain/MorvekBodyProcessor.h"
#include "support/AllocationCounter.h"
#include "support/Response.h"

namespace
{
    constexpr double threshold = 0.031622776601683794;   // -30 dB
    constexpr double makeup = 16.405897731995395;        // +24.3 dB
    constexpr double inputScale = 0.7328245331389041;    // -2.7 dB
    const double lift = std::pow (10.0, 0.2);           // +4 dB

    // Rational soft clip: about w for small w, peaking at 1 when w = 2 and falling back toward 0
    // beyond it.
    double softClip (double w) { return w / (w * w * 0.25 + 1.0); }

    /** What the stage gives for a steady sine when the compressor's gain sits at g. */
    double expectedOutput (double x, double g)
    {
        // At g = 1 the wet path's small-signal gain is 0.733 × 16.41, about 12 before the clip.
        return lift * (0.75 * x + 0.25 * softClip (x * inputScale * g * makeup));
    }
}

TEST (BodyStage, AmountZeroPassesTheSignalBitForBit)
{
    MorvekBodyProcessor stage;
    stage.prepare (Response::spec (44100.0));
    auto b = Signals::noise (2, 4096);
    const auto original = b;
    Response::run (stage, b, 512);
    EXPECT_TRUE (Signals::bitIdentical (b, original));
}

TEST (BodyStage, AmountSetsTheDetectorBias)
{
    struct Case { float amount; double curve; double tolerance; };
    // Amount 0 gives a curve of 1 and 100 gives 0, while 50 already gives about 0.0179, so the
    // bias falls much faster than linearly.
    for (const auto& c : { Case { 0.0f, 1.0, 0.0 }, Case { 50.0f, 0.017931, 1.0e-5 }, Case { 100.0f, 0.0, 0.0 } })
        EXPECT_NEAR (MorvekBodyProcessor::curveForAmount (c.amount), c.curve, c.tolerance) << c.amount;
}

TEST (BodyStage, GainFollowsThresholdFloorAndLift)
{
    // g = 1 below the threshold; a bias of about 1 holds g at the threshold; a loud signal
    // with no bias would push g below the threshold, where it is held at the floor
    struct Case { const char* name; float amount; float amplitude; double gain; };
    for (const auto& c : { Case { "below threshold", 100.0f, 0.03f, 1.0 },
                           Case { "bias at low amount", 0.001f, 0.001f, threshold },
                           Case { "floor", 100.0f, 4.0f, threshold } })
    {
        MorvekBodyProcessor stage;
        stage.setAmount (c.amount);
        stage.prepare (Response::spec (44100.0));

        const int length = 22050;
        auto b = Signals::sine (2, length, 1000.0, 44100.0, c.amplitude);
        const auto input = b;
        Response::run (stage, b, 512);

        double worst = 0.0;
        // Only the second half is compared so the detector has settled; the bound scales with
        // amplitude so every case is held to the same relative error.
        for (int i = length / 2; i < length; ++i)
            worst = std::max (worst, std::abs (b.getSample (1, i) - expectedOutput (input.getSample (1, i), c.gain)));

        EXPECT_LT (worst, 0.004 * c.amplitude * lift) << c.name;
    }
}

TEST (BodyStage, FiniteAtEveryRateWithExtremeSettings)
{
    for (double rate : { 22050.0, 44100.0, 96000.0, 192000.0 })
        for (float amount : { 0.01f, 100.0f })
        {
            MorvekBodyProcessor stage;
            stage.setAmount (amount);
            stage.prepare (Response::spec (rate));
            auto b = Signals::noise (2, (int) rate / 4, 1.0f);
            // A single 1e6 spike on one channel checks that the detector and soft clip recover
            // without producing inf or NaN.
            b.setSample (1, 50, 1.0e6f);
            Response::run (stage, b, 512);
            EXPECT_TRUE (Signals::allFinite (b)) << rate << " Hz, amount " << amount;
        }
}

TEST (BodyStage, ProcessAllocatesNothingAfterPrepare)
{
    MorvekBodyProcessor stage;
    stage.prepare (Response::spec (48000.0, 512));
    auto b = Signals::noise (2, 512);
    Signals::Channels ch (b);

    ScopedAllocationCounter counter;
    // Amount changes, including to and from 0, happen inside the counted scope and must not
    // allocate either.
    for (float amount : { 10.0f, 100.0f, 0.0f, 55.0f })
    {
        stage.setAmount (amount);
        for (int block = 0; block < 3; ++block)
            stage.processWithEnableRamp (ch.get(), ch.get(), 512, 2, 2);
    }
    EXPECT_EQ (counter.getCount(), 0u);
}
