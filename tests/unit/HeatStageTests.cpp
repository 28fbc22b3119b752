/*
 * Tests MorvekHeatProcessor on its own. It covers the defaults, how amount sets drive and blaze
 * share, each mode's curve value at chosen points, and block processing. The block tests compare
 * the stage with ReferenceOversampler, given the stage's own curve from getCurve or no curve at
 * all, and require bit-identical output. Further tests check that the dry path and the main path
 * keep separate filter state, that reset clears both, that a block longer than prepared matches
 * slicing, and that processing after prepare allocates nothing.
 */
#include <gtest/gtest.h>

#include "dsp/chain/MorvekHeatProcessor.h"
#include "support/AllocationCounter.h"
#include "support/CurveChecks.h"
#include "support/Response.h"
#include "support/Signals.h"
#include "support/OversampledReference.h"

namespace
{
    // tanh (1) and tanh (0.1) are the Pyro curve's values at the default knees 1 and 0.1. tenDb is
    // the linear gain of 10 dB: 10^(10/20) ≈ 3.162.
    const double t1 = std::tanh (1.0);
    const double t01 = std::tanh (0.1);
    const double tenDb = std::pow (10.0, 0.5);
}

TEST (HeatStage, StartsInBlazeWithUnityDriveAndAsymmetricPyroShaper)
{
    MorvekHeatProcessor heat;
    EXPECT_EQ (heat.getMode(), MorvekHeatProcessor::blaze);
    EXPECT_EQ (heat.getDrive(), 1.0f);
    EXPECT_EQ (heat.getBlazeAmount(), 0.0f);
    EXPECT_EQ (heat.getShaper().getPositiveKnee(), 1.0f);
    EXPECT_EQ (heat.getShaper().getNegativeKnee(), 0.1f);
    EXPECT_EQ (heat.getShaper().getPositiveSlope(), 1.0f);
    EXPECT_EQ (heat.getShaper().getNegativeSlope(), 1.0f);
}

TEST (HeatStage, AmountSetsDriveUpToTenDecibelsAndBlazeShare)
{
    struct Case { float amount; double drive; float blaze; };
    // Drive rises by 0.1 dB per unit of amount and blaze share is amount / 100. For example, 50
    // gives 5 dB, 10^(5/20) = 10^0.25 ≈ 1.778, and a share of 0.5.
    for (const auto& c : { Case { 0.0f, 1.0, 0.0f }, Case { 50.0f, std::pow (10.0, 0.25), 0.5f },
                           Case { 100.0f, tenDb, 1.0f }, Case { 25.0f, std::pow (10.0, 0.125), 0.25f } })
    {
        MorvekHeatProcessor heat;
        heat.setAmount (c.amount);
        EXPECT_EQ (heat.getAmount(), c.amount);
        expectCurveValue (c.drive, heat.getDrive(), "drive at " + std::to_string (c.amount));
        EXPECT_EQ (heat.getBlazeAmount(), c.blaze);
        // The Pyro drive in the curve must follow the shared drive at every amount.
        EXPECT_EQ (heat.getCurve().drive, heat.getCurve().pyroDrive);
    }

    MorvekHeatProcessor heat;
    heat.setAmount (0.0f);
    EXPECT_EQ (heat.getDrive(), 1.0f) << "0 dB is exactly unity";
}

TEST (HeatStage, CurvesAtKnownPoints)
{
    struct Case { int mode; float amount; float input; double expected; };
    // This is the Demon knee for b from 1/3 to 2/3. At b = 1/3 it gives (3 - 1) / 3 × 0.5 = 1/3,
    // joining the linear part; at b = 2/3 it gives 3 / 3 × 0.5 = 0.5, joining the flat top.
    const auto demonKnee = [] (double b) { return (3.0 - (2.0 - 3.0 * b) * (2.0 - 3.0 * b)) / 3.0 * 0.5; };
    // These are the Pyro continuations past the knees. pyroAbove (1) is tanh (1) and pyroBelow
    // (-0.1) is -tanh (0.1), so each joins the middle tanh. As the tanh nears 1 the value nears t1
    // + (1 - t1²), the limit the ±100 cases expect.
    const auto pyroAbove = [] (double v) { return t1 - std::tanh (v - 1.0) * (t1 * t1 - 1.0); };
    const auto pyroBelow = [] (double v) { return -t01 - std::tanh (v + 0.1) * (t01 * t01 - 1.0); };

    // Blaze at amount 100 has a = 0.5 and k = 2, so input 0.5 gives 3 × 0.5 / (0.5 × 2 + 1) =
    // 0.75; at amount 50, k = 2/3 and 0.5 gives 0.625. Input ±1 stays ±1 for any k. At amount 100,
    // Demon input 0.1 becomes 0.316, still linear, while 0.2 becomes 0.632, inside the knee.
    const std::vector<Case> cases {
        // "Blaze": (k + 1) s / (|s| k + 1), k = 2a / (1 - a), a = amount / 200
        { 0, 0.0f,   0.3f,   0.3 },
        { 0, 0.0f,   -2.0f,  -2.0 },
        { 0, 100.0f, 0.5f,   0.75 },
        { 0, 100.0f, -0.25f, -0.5 },
        { 0, 100.0f, 1.0f,   1.0 },
        { 0, 50.0f,  0.5f,   0.625 },
        { 0, 50.0f,  -1.0f,  -1.0 },
        // "Demon": linear to 1/3, quadratic knee to 2/3, flat at 0.5 beyond
        { 1, 0.0f,   0.2f,   0.2 },
        { 1, 0.0f,   0.5f,   demonKnee (0.5) },
        { 1, 0.0f,   -0.5f,  -demonKnee (0.5) },
        { 1, 0.0f,   0.7f,   0.5 },
        { 1, 0.0f,   -0.7f,  -0.5 },
        { 1, 100.0f, 0.1f,   0.1 * tenDb },
        { 1, 100.0f, 0.2f,   demonKnee (0.2 * tenDb) },
        // "Flame": 1 - exp (-b) above 0, exp (b) - 1 below
        { 2, 0.0f,   0.0f,   0.0 },
        { 2, 0.0f,   0.5f,   1.0 - std::exp (-0.5) },
        { 2, 0.0f,   -0.5f,  std::exp (-0.5) - 1.0 },
        { 2, 100.0f, 0.5f,   1.0 - std::exp (-0.5 * tenDb) },
        { 2, 100.0f, -0.3f,  std::exp (-0.3 * tenDb) - 1.0 },
        // "Pyro": tanh between -0.1 and 1, shifted tanh continuations outside
        { 3, 0.0f,   1.0f,   t1 },
        { 3, 0.0f,   2.0f,   t1 + (1.0 - t1 * t1) * t1 },
        { 3, 0.0f,   -0.05f, std::tanh (-0.05) },
        { 3, 0.0f,   -1.1f,  pyroBelow (-1.1) },
        { 3, 0.0f,   100.0f, t1 + (1.0 - t1 * t1) },
        { 3, 0.0f,   -100.0f, -(t01 + (1.0 - t01 * t01)) },
        { 3, 100.0f, 0.5f,   pyroAbove (0.5 * tenDb) },
        { 3, 100.0f, 0.2f,   std::tanh (0.2 * tenDb) },
        // any other mode leaves the sample alone
        { 4, 100.0f, 0.9f,   0.9 },
        { -1, 100.0f, -3.0f, -3.0 },
    };

    for (const auto& c : cases)
    {
        MorvekHeatProcessor heat;
        heat.setAmount (c.amount);
        heat.setMode (c.mode);
        expectCurveValue (c.expected, heat.getCurve() (c.input),
                     "mode " + std::to_string (c.mode) + ", amount " + std::to_string (c.amount) + ", input " + std::to_string (c.input));
    }
}

TEST (HeatStage, DemonHoldsExactlyHalfBeyondTwoThirdsAndIsLinearUpToOneThird)
{
    MorvekHeatProcessor heat;
    heat.setMode (MorvekHeatProcessor::demon);
    const auto curve = heat.getCurve();
    const float third = 1.0f / 3.0f, twoThirds = 2.0f / 3.0f;

    // nextafter gives the first float above 2/3, so the flat top is checked from the very first
    // value past the knee up to 1e6.
    for (float b : { std::nextafter (twoThirds, 1.0f), 0.9f, 3.0f, 1.0e6f })
    {
        EXPECT_EQ (curve (b), 0.5f) << b;
        EXPECT_EQ (curve (-b), -0.5f) << -b;
    }

    for (float b : { 0.0f, 0.1f, third, -third })
        EXPECT_EQ (curve (b), b) << b;

    // just inside the knee the curve is already bending, and never above the flat top
    const float inside = std::nextafter (twoThirds, 0.0f);
    // The knee is checked against its neighbours: 0.5 and 0.6 must already fall below the flat
    // 0.5, and the last float below 2/3 must not rise above it.
    EXPECT_LT (curve (0.6f), 0.5f);
    EXPECT_LE (curve (inside), 0.5f);
    EXPECT_LT (curve (0.5f), 0.5f);
    EXPECT_GT (curve (0.5f), 0.4f);
}

TEST (HeatStage, FlameAndDemonStayBoundedForAnyInput)
{
    for (float amount : { 0.0f, 100.0f })
    {
        MorvekHeatProcessor heat;
        heat.setAmount (amount);

        for (int mode : { 1, 2 })
        {
            heat.setMode (mode);
            const auto curve = heat.getCurve();
            const float bound = mode == 1 ? 0.5f : 1.0f;

            // Inputs run from -50 to 50 in steps of 0.01, about 10,000 of them. Demon must stay
            // within 0.5 and Flame within 1, and the output must be positive exactly where the
            // input is.
            for (float s = -50.0f; s <= 50.0f; s += 0.01f)
            {
                const float y = curve (s);
                ASSERT_LE (std::abs (y), bound) << "mode " << mode << " input " << s;
                ASSERT_EQ (y > 0.0f, s > 0.0f) << "sign, mode " << mode << " input " << s;
            }
        }
    }
}

namespace
{
    struct HeatSetting { int mode; float amount; };

    // Every mode appears at least once, plus Blaze at 0 and 100 and the unknown mode 4; Flame uses
    // 40 rather than 100.
    const HeatSetting allHeatSettings[] { { 0, 0.0f }, { 0, 100.0f }, { 1, 100.0f }, { 2, 40.0f }, { 3, 100.0f }, { 4, 100.0f } };
}

TEST (HeatStage, ShapesAtTwiceTheRateBetweenTheOversamplingFilters)
{
    const int length = 512;

    for (const auto& setting : allHeatSettings)
    {
        MorvekHeatProcessor heat;
        heat.setAmount (setting.amount);
        heat.setMode (setting.mode);
        heat.prepare (Response::spec (48000.0, length));

        // This is a 997 Hz sine at 0.9; channel 1 is then scaled by -0.6, so the two channels
        // differ in sign and level.
        auto input = Signals::sine (2, length, 997.0, 48000.0, 0.9f);
        input.applyGain (1, 0, length, -0.6f);

        auto expected = input;
        ReferenceOversampler reference (length);
        // The curve is read after the amount and mode are set, so the reference shapes with the
        // same settings the stage holds.
        const auto curve = heat.getCurve();
        reference.run (expected, curve);

        auto actual = input;
        processWhole (heat, actual);

        EXPECT_TRUE (Signals::bitIdentical (expected, actual)) << "mode " << setting.mode << " amount " << setting.amount;
    }
}

TEST (HeatStage, TransparentSettingsLeaveOnlyTheFilterDelay)
{
    // "Blaze" at 0 and an unknown mode shape nothing: the output is the input through
    // the two half-band filters, which delay it by a little over one sample.
    for (const auto& setting : { HeatSetting { 0, 0.0f }, HeatSetting { 4, 100.0f } })
    {
        MorvekHeatProcessor heat;
        heat.setAmount (setting.amount);
        heat.setMode (setting.mode);
        heat.prepare (Response::spec (44100.0, 256));

        auto input = Signals::noise (2, 256, 0.8f, 7);
        auto expected = input;
        ReferenceOversampler (256).run (expected);

        auto actual = input;
        processWhole (heat, actual);

        EXPECT_TRUE (Signals::bitIdentical (expected, actual)) << "mode " << setting.mode;
        // This check fails if the stage passes its input through with no filtering at all.
        EXPECT_FALSE (Signals::bitIdentical (input, actual)) << "the filters must act";
    }
}

TEST (HeatStage, DryPathGetsTheFiltersWithoutShapingOrDisturbingTheProcessedPath)
{
    const int length = 256;
    auto signal = Signals::noise (2, length, 2.0f, 3);

    MorvekHeatProcessor withDry, withoutDry;
    for (auto* heat : { &withDry, &withoutDry })
    {
        heat->setAmount (100.0f);
        heat->setMode (MorvekHeatProcessor::demon);
        heat->prepare (Response::spec (48000.0, length));
    }

    // one reference across the blocks, so it carries its filter state like the stage does
    ReferenceOversampler reference (length);

    for (int block = 0; block < 3; ++block)
    {
        // The dry impulse moves one sample per block (5, 6, 7), so each block gives the filters
        // new content on top of the state carried from before.
        auto a = signal, b = signal, dry = Signals::impulse (2, length, 5 + block, 1.5f);
        auto expectedDry = dry;

        processWhole (withDry, a);
        processDryWhole (withDry, dry);
        processWhole (withoutDry, b);

        // withoutDry never runs its dry path, so equal outputs show that the dry call left the
        // main path's state untouched.
        EXPECT_TRUE (Signals::bitIdentical (a, b)) << "the dry copy has an oversampler of its own, block " << block;

        reference.run (expectedDry);
        EXPECT_TRUE (Signals::bitIdentical (expectedDry, dry)) << "block " << block;
    }
}

TEST (HeatStage, ResetClearsBothOversamplers)
{
    const int length = 128;
    MorvekHeatProcessor used, fresh;
    for (auto* heat : { &used, &fresh })
    {
        heat->setAmount (70.0f);
        heat->setMode (MorvekHeatProcessor::pyro);
        heat->prepare (Response::spec (48000.0, length));
    }

    auto noise = Signals::noise (2, length, 1.0f, 11);
    auto noiseDry = noise;
    processWhole (used, noise);
    processDryWhole (used, noiseDry);
    // Both paths of used carry state from the noise before reset; afterwards both must match a
    // fresh stage bit for bit.
    used.reset();

    auto a = Signals::impulse (2, length, 3), b = a, aDry = a, bDry = a;
    processWhole (used, a);
    processWhole (fresh, b);
    processDryWhole (used, aDry);
    processDryWhole (fresh, bDry);

    EXPECT_TRUE (Signals::bitIdentical (a, b));
    EXPECT_TRUE (Signals::bitIdentical (aDry, bDry));
}

TEST (HeatStage, BlockLongerThanPreparedIsProcessedWholeAndInTime)
{
    const int prepared = 64, length = 300;
    auto input = Signals::noise (2, length, 1.2f, 5);

    MorvekHeatProcessor oneCall, inSlices;
    for (auto* heat : { &oneCall, &inSlices })
    {
        heat->setAmount (80.0f);
        heat->setMode (MorvekHeatProcessor::flame);
        heat->prepare (Response::spec (44100.0, prepared));
    }

    // The 300-sample input is more than four times the prepared 64. The helper receives one stage
    // for the single call and one for the slices, along with the prepared size.
    expectLongBlockMatchesSlices (oneCall, inSlices, input, prepared, "heat");
}

TEST (HeatStage, ProcessAllocatesNothingAfterPrepare)
{
    MorvekHeatProcessor heat;
    heat.prepare (Response::spec (48000.0, 512));
    auto buffer = Signals::noise (2, 1000, 1.0f, 2), dry = buffer;
    Signals::Channels ch (buffer), dryCh (dry);

    // Counting starts after prepare, so only processing, mode and amount changes and reset are
    // counted. This covers modes 0 to 4 with amounts 0 to 80, in steps of 20.
    ScopedAllocationCounter counter;
    for (int mode = 0; mode <= 4; ++mode)
    {
        heat.setMode (mode);
        heat.setAmount (20.0f * (float) mode);
        heat.processWithEnableRamp (ch.get(), ch.get(), 512, 2, 2);
        heat.processDryPath (dryCh.get(), dryCh.get(), 512, 2, 2);
        heat.processWithEnableRamp (ch.get(), ch.get(), 1000, 2, 2 - 1); // longer than prepared, one channel
    }
    heat.reset();
    EXPECT_EQ (counter.getCount(), 0u);
}
