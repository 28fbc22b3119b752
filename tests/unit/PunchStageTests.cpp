/*
 * Tests the punch stage, which gives each channel its own transient shaper. At amount zero the
 * signal passes bit for bit. At a non-zero amount an onset is raised by how far a fast envelope
 * leads a slow one, and a settled signal passes exactly. The tests also check that the chain's
 * punch amount and magnitude reach both shapers, that output does not depend on the prepared block
 * size, that nothing is allocated while processing with amount changes and enable ramps, and that
 * output stays finite at extreme rates and levels.
 */
#include <gtest/gtest.h>
#include "dsp/chain/MorvekProcessor.h"
#include "dsp/chain/MorvekPunchProcessor.h"
#include "support/AllocationCounter.h"
#include "support/Extremes.h"
#include "support/Response.h"
#include "support/Signals.h"

TEST (PunchStage, ZeroAmountPassesTheSignalUnchanged)
{
    // No amount is set, so the shaper runs at its initial amount, and that must leave every sample
    // bit-identical.
    MorvekPunchProcessor punch;
    punch.prepare (Response::spec (44100.0, 256));

    auto in = Signals::noise (2, 4096, 0.9f);
    auto out = in;
    Response::run (punch, out, 256);
    EXPECT_TRUE (Signals::bitIdentical (in, out));
}

TEST (PunchStage, RaisesAStepAttackByTheEnvelopeLeadThenSettlesToUnity)
{
    struct Case { float level, amount; };
    // The amounts 4.5 and 2.25 are those the chain gives for punch 100 and for magnitude 50.
    for (const auto c : { Case { 0.5f, 4.5f }, Case { 1.0f, 1.0f }, Case { 0.25f, 2.25f } })
    {
        SCOPED_TRACE (testing::Message() << "level " << c.level << ", amount " << c.amount);
        MorvekPunchProcessor punch;
        punch.prepare (Response::spec (44100.0, 512));
        punch.setShaperAmount (c.amount);

        auto b = Signals::step (1, 4096, 0, c.level);
        Response::run (punch, b, 512);

        // first sample: the fast envelope leads the slow one by about 0.1991 of the level
        const float lead = (2.0f * (1.0f - 0.8991f) - 3.0f * (1.0f - 0.9991f)) * c.level;
        EXPECT_NEAR (b.getSample (0, 0), c.level * (1.0f + lead * c.amount), 1.0e-5f);

        // the attack stays raised while the slow envelope catches up...
        for (int i = 0; i < 1100; ++i)
            ASSERT_GT (b.getSample (0, i), c.level) << "sample " << i;

        // ...and once it is above the fast one the level passes exactly
        for (int i = 1300; i < b.getNumSamples(); ++i)
            ASSERT_EQ (b.getSample (0, i), c.level) << "sample " << i;
    }
}

TEST (PunchStage, LeavesASettledSteadySineAlone)
{
    for (double frequency : { 440.0, 1000.0, 5000.0 })
    {
        SCOPED_TRACE (frequency);
        MorvekPunchProcessor punch;
        punch.prepare (Response::spec (44100.0, 512));
        punch.setShaperAmount (4.5f);

        auto in = Signals::sine (2, 44100, frequency, 44100.0, 0.8f);
        auto out = in;
        Response::run (punch, out, 512);

        // the onset is emphasised, the settled second half is untouched
        EXPECT_GT (out.getMagnitude (0, 0, 2000), in.getMagnitude (0, 0, 2000) * 1.2f);
        for (int c = 0; c < 2; ++c)
            for (int i = 22050; i < 44100; ++i)
                ASSERT_EQ (out.getSample (c, i), in.getSample (c, i)) << "channel " << c << ", sample " << i;
    }
}

TEST (PunchStage, EachChannelHasItsOwnShaper)
{
    MorvekPunchProcessor punch;
    punch.prepare (Response::spec (48000.0, 128));
    punch.setShaperAmount (3.0f);

    juce::AudioBuffer<float> b (2, 2048);
    auto left = Signals::step (1, 2048, 300, 0.7f);
    auto right = Signals::noise (1, 2048, 0.4f, 9);
    b.copyFrom (0, 0, left, 0, 0, 2048);
    b.copyFrom (1, 0, right, 0, 0, 2048);
    Response::run (punch, b, 128);

    // the same signals through one fresh shaper each
    for (auto* mono : { &left, &right })
    {
        // The reference shaper uses the punch stage's settings: no saturation, fast 0.8991, slow
        // 0.9991. Matching each channel sample for sample shows that no state is shared between
        // channels.
        QBX::TransientShaperModelAProcessor shaper;
        shaper.setSaturate (false);
        shaper.setFastCoefficient (0.8991f);
        shaper.setSlowCoefficient (0.9991f);
        shaper.setAmount (3.0f);
        shaper.prepareToPlay (48000.0, 2048);
        Response::run (shaper, *mono, 2048);
    }

    for (int i = 0; i < 2048; ++i)
    {
        ASSERT_EQ (b.getSample (0, i), left.getSample (0, i)) << i;
        ASSERT_EQ (b.getSample (1, i), right.getSample (0, i)) << i;
    }
    // Confirms the left step really was raised, so the equality above is not between two unchanged
    // signals.
    EXPECT_GT (b.getSample (0, 300), 0.7f);
}

TEST (PunchStage, ChainAmountReachesBothShapers)
{
    MorvekProcessor chain;

    chain.setAmount (MorvekProcessor::Amount::punch, 100.0f);
    EXPECT_FLOAT_EQ (chain.punch.shapers[0].getAmount(), 4.5f);
    EXPECT_FLOAT_EQ (chain.punch.shapers[1].getAmount(), 4.5f);

    // Magnitude 50 scales punch 100 from 4.5 to 4.5·50/100 = 2.25 in both shapers and in the
    // stage's own reading.
    chain.setMagnitude (50.0f);
    EXPECT_FLOAT_EQ (chain.punch.shapers[0].getAmount(), 2.25f);
    EXPECT_FLOAT_EQ (chain.punch.shapers[1].getAmount(), 2.25f);
    EXPECT_FLOAT_EQ (chain.punch.getShaperAmount(), 2.25f);
}

TEST (PunchStage, ABlockLongerThanPreparedMatchesOnePreparedForIt)
{
    MorvekPunchProcessor small, large;
    // The small stage gets 1500-sample blocks although it was prepared for 64, and must still
    // match a stage prepared for 2048.
    small.prepare (Response::spec (44100.0, 64));
    large.prepare (Response::spec (44100.0, 2048));
    small.setShaperAmount (4.5f);
    large.setShaperAmount (4.5f);

    auto a = Signals::noise (2, 1500, 1.0f, 3);
    // The ramp keeps the level rising, so the envelopes never settle and every sample exercises
    // the shaper.
    a.applyGainRamp (0, 1500, 0.0f, 1.0f);
    auto b = a;
    Response::run (small, a, 1500);
    Response::run (large, b, 1500);
    EXPECT_TRUE (Signals::bitIdentical (a, b));
}

TEST (PunchStage, AllocatesNothingWhileProcessing)
{
    MorvekPunchProcessor punch;
    punch.prepare (Response::spec (48000.0, 512));
    auto b = Signals::noise (2, 512 * 8, 0.5f);

    ScopedAllocationCounter counter;
    for (int block = 0; block < 8; ++block)
    {
        // Amounts step from 0 to 3.5, and the stage is disabled at block 3 and enabled again at
        // block 5, so the counted blocks include both enable ramps.
        punch.setShaperAmount ((float) block * 0.5f);
        if (block == 3) punch.setEnabledSmoothly (false);
        if (block == 5) punch.setEnabledSmoothly (true);

        // Pointers into one long buffer at 512-sample offsets. The same array serves as input and
        // output, so processing is in place.
        std::array<float*, 2> ch { b.getWritePointer (0, block * 512), b.getWritePointer (1, block * 512) };
        punch.processWithEnableRamp (ch.data(), ch.data(), 512, 2, 2);
    }
    EXPECT_EQ (counter.getCount(), 0u);
}

TEST (PunchStage, StaysFiniteAtEveryRateWithExtremeSettings)
{
    for (double rate : Extremes::sampleRates)
    {
        SCOPED_TRACE (rate);
        MorvekPunchProcessor punch;
        punch.prepare (Response::spec (rate, 512));
        punch.setShaperAmount (4.5f);

        // full-scale bursts after silence, and a hot signal far above full scale
        auto b = Signals::noise (2, (int) rate / 2, 1.0f);
        for (int i = 0; i < b.getNumSamples(); ++i)
            if ((i / 1000) % 3 == 0)
                for (int c = 0; c < 2; ++c)
                    b.setSample (c, i, 0.0f);
        // The second half is multiplied by 30, about +29.5 dB, far above full scale.
        b.applyGain (0, b.getNumSamples() / 2, b.getNumSamples() / 2, 30.0f);

        Response::run (punch, b, 512);
        EXPECT_TRUE (Signals::allFinite (b));
    }
}
