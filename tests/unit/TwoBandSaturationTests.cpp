/*
 * Checks the two-band saturator's static curve at a few points, then checks that a tone far below
 * the crossover passes untouched while one far above it is saturated. It also checks that one call
 * to process with a block longer than the prepared size gives the same samples as
 * processWithEnableRamp. Each case builds its own processor, so no state is shared between cases.
 */
#include <gtest/gtest.h>

#include "dsp/TwoBandSaturationProcessor.h"
#include "support/Response.h"
#include "support/Signals.h"

TEST (TwoBandSaturation, CurveAtFewPoints)
{
    struct Case { float amount, in, out; };
    // At amount 1 the curve is 3x / (2|x| + 1): 0.5 gives 1.5 / 2 = 0.75 and 0.1 gives 0.3 / 1.2 =
    // 0.25. ±1 map to themselves, amount 0 is the identity, and amount 0.5 gives 0.625, halfway
    // between 0.5 and 0.75.
    const Case cases[] = {
        { 0.0f, 0.5f, 0.5f }, { 0.0f, -0.9f, -0.9f },
        { 1.0f, 0.5f, 0.75f }, { 1.0f, -1.0f, -1.0f }, { 1.0f, 0.1f, 0.25f },
        { 0.5f, 0.5f, 0.625f }, { 0.5f, 1.0f, 1.0f },
    };

    // saturate is static and takes the factor from curveFactor, not the raw amount.
    for (const auto& c : cases)
        EXPECT_NEAR (QBX::TwoBandSaturationProcessor::saturate (c.in, QBX::TwoBandSaturationProcessor::curveFactor (c.amount)),
                     c.out, 1e-6f) << c.amount << ", " << c.in;
}

TEST (TwoBandSaturation, LeavesTheLowBandAndSaturatesTheHighBand)
{
    const double rate = 48000.0;
    struct Case { double frequency; float amount; float expectedPeak; float tolerance; };
    const Case cases[] = {
        { 20.0, 1.0f, 0.5f, 0.005f },      // well below the crossover: untouched
        { 12000.0, 1.0f, 0.75f, 0.03f },   // well above: 3h / (2|h| + 1)
        { 12000.0, 0.0f, 0.5f, 0.001f },
    };

    for (const auto& c : cases)
    {
        QBX::TwoBandSaturationProcessor exciter;
        exciter.setCrossoverFrequency (1000.0f);
        exciter.setAmount (c.amount);
        exciter.prepare (Response::spec (rate));

        // One second of a stereo sine with no amplitude given; the untouched cases expect a peak
        // of 0.5.
        auto b = Signals::sine (2, 48000, c.frequency, rate);
        Response::run (exciter, b, 512);

        // skip the settling of the crossover
        const float peak = b.getMagnitude (0, 24000, 24000);
        // The saturated case allows a wider tolerance than the untouched ones because the measured
        // peak comes from the filtered signal after the crossover split.
        EXPECT_NEAR (peak, c.expectedPeak, c.tolerance) << c.frequency << " Hz at amount " << c.amount;
    }
}

TEST (TwoBandSaturation, ABlockLongerThanPreparedMatchesSlicedProcessing)
{
    // Each processor is prepared for blocks of 64 samples, while 1000 samples are then passed in
    // one call.
    auto make = [] { auto e = std::make_unique<QBX::TwoBandSaturationProcessor>(); e->setAmount (0.8f);
                     e->setCrossoverFrequency (1000.0f); e->prepare (Response::spec (44100.0, 64)); return e; };
    auto direct = make();
    auto sliced = make();

    auto a = Signals::noise (2, 1000);
    auto b = a;
    Signals::Channels ca (a), cb (b);
    direct->process (ca.get(), ca.get(), 1000, 2, 2);
    sliced->processWithEnableRamp (cb.get(), cb.get(), 1000, 2, 2);
    // The two entry points must agree sample for sample on the same noise.
    EXPECT_TRUE (Signals::bitIdentical (a, b));
    EXPECT_TRUE (Signals::allFinite (a));
}
