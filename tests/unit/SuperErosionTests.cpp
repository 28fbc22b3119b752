/*
 * Tests the delay-based erosion module through its full path and its dry path alone. Amount maps
 * to a modulation depth and a copy level in decibels. The full path delays an impulse by five
 * milliseconds plus one sample with a small jitter shared by both channels. The dry path delays by
 * whole samples and starts from silence after reset, and a second sub mode leaves the dry path
 * alone and adds a quiet echo. Output depends only on the seed.
 */
#include <gtest/gtest.h>

#include "dsp/SuperErosionProcessor.h"
#include "support/Response.h"
#include "support/Signals.h"

namespace
{
    // Calls only the dry path, in place, with the buffer's own channel count for both input and
    // output and the whole buffer as one block.
    void runDry (juce::QBXProcessorBase& module, juce::AudioBuffer<float>& buffer)
    {
        Signals::Channels ch (buffer);
        module.processDryPath (ch.get(), ch.get(), buffer.getNumSamples(), buffer.getNumChannels(), buffer.getNumChannels());
    }

    /** Energy-weighted position of a response, and the first and last sample that is not 0. */
    struct Spread { double centre = 0; int first = -1, last = -1; };

    // The centre is a mean sample index weighted by absolute value. Zero samples are skipped, so
    // an all-zero response leaves first and last at -1 and the centre at -1.
    Spread spreadOf (const float* y, int n)
    {
        Spread s;
        double sum = 0, weighted = 0;
        for (int i = 0; i < n; ++i)
        {
            if (y[i] == 0.0f)
                continue;
            if (s.first < 0) s.first = i;
            s.last = i;
            sum += std::abs (y[i]);
            weighted += i * (double) std::abs (y[i]);
        }
        s.centre = sum > 0 ? weighted / sum : -1;
        return s;
    }
}

TEST (SuperErosion, AmountSetsDepthAndCopyLevelInDecibels)
{
    QBX::SuperErosionProcessor grit;
    struct Case { float amount, depthDb, copyDb; };
    // The three points lie on straight lines in decibels. Depth runs from -60 to 0 and the copy
    // from -60 to +12, so an amount of 55 gives -60 + 0.55 × 60 = -27 and -60 + 0.55 × 72 = -20.4.
    const Case cases[] = { { 0.0f, -60.0f, -60.0f }, { 55.0f, -27.0f, -20.4f }, { 100.0f, 0.0f, 12.0f } };

    for (const auto& c : cases)
    {
        grit.setAmount (c.amount);
        EXPECT_NEAR (juce::Decibels::gainToDecibels (grit.getModulationDepth()), c.depthDb, 1e-4f) << c.amount;
        EXPECT_NEAR (juce::Decibels::gainToDecibels (grit.getNoiseAmount()), c.copyDb, 1e-4f) << c.amount;
    }
}

TEST (SuperErosion, DelaysByFiveMillisecondsPlusOneWithASmallJitter)
{
    struct Case { double rate; double centre; };
    // Five milliseconds plus one sample is 220.5 + 1 = 221.5 samples at 44100 Hz and 240 + 1 = 241
    // at 48000 Hz.
    const Case cases[] = { { 44100.0, 221.5 }, { 48000.0, 241.0 } };

    for (const auto& c : cases)
    {
        QBX::SuperErosionProcessor grit;
        grit.setNoiseFilter (10000.0f, 0.3f);
        grit.setSeed (7);
        grit.prepare (Response::spec (c.rate));

        auto b = Signals::impulse (2, 512, 0);
        Response::runWhole (grit, b);

        for (int ch = 0; ch < 2; ++ch)
        {
            const auto s = spreadOf (b.getReadPointer (ch), 512);
            EXPECT_NEAR (s.centre, c.centre, 0.2) << c.rate;
            // The first and last nonzero samples may spread one sample before and two after the
            // whole part of the centre, which is room for the jitter and a fractional delay.
            EXPECT_GE (s.first, (int) c.centre - 1) << c.rate;
            EXPECT_LE (s.last, (int) c.centre + 2) << c.rate;
        }

        // one jitter value serves both channels
        EXPECT_TRUE (std::memcmp (b.getReadPointer (0), b.getReadPointer (1), 512 * sizeof (float)) == 0);
    }
}

TEST (SuperErosion, DryPathDelaysByWholeSamplesAndStartsSilentAfterReset)
{
    struct Case { double rate; int delay; };
    // The whole-sample delays are the full path's delays rounded: 221.5 becomes 222 at 44100 Hz,
    // 240 + 1 = 241 at 48000 Hz, and 480 + 1 = 481 at 96000 Hz.
    const Case cases[] = { { 44100.0, 222 }, { 48000.0, 241 }, { 96000.0, 481 } };

    for (const auto& c : cases)
    {
        QBX::SuperErosionProcessor grit;
        grit.prepare (Response::spec (c.rate, 1024));

        auto warm = Signals::noise (2, 1024, 0.5f);
        runDry (grit, warm);
        // The warm-up fills the delay line, so the exact zeros expected in the first delay samples
        // after this reset show that reset clears it.
        grit.reset();

        // The final argument makes this noise differ from the warm-up, so a stale delay line could
        // not pass by accident.
        auto in = Signals::noise (2, 1024, 0.5f, 3);
        auto out = in;
        runDry (grit, out);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 1024; ++i)
                ASSERT_EQ (out.getSample (ch, i), i < c.delay ? 0.0f : in.getSample (ch, i - c.delay)) << c.rate << " at " << i;
    }
}

TEST (SuperErosion, ModulatedCopyAddsANoiseScaledEchoAtFiveMilliseconds)
{
    QBX::SuperErosionProcessor grit;
    grit.setSubMode (1);
    grit.setAmount (0.0f);   // the copy at -60 dB
    grit.setSeed (3);
    grit.prepare (Response::spec (44100.0));

    auto b = Signals::impulse (2, 512, 0);
    Response::runWhole (grit, b);

    EXPECT_EQ (b.getSample (0, 0), 1.0f);   // the input itself passes
    for (int i = 1; i < 512; ++i)
    {
        // At 44100 Hz the 221.5-sample delay falls between samples 221 and 222. Each must be
        // nonzero but below 0.002, which is close to the -60 dB copy level of 0.001.
        if (i == 221 || i == 222)
        {
            EXPECT_NE (b.getSample (0, i), 0.0f) << i;
            EXPECT_LT (std::abs (b.getSample (0, i)), 0.002f) << i;
        }
        else
            EXPECT_EQ (b.getSample (0, i), 0.0f) << i;
    }
}

TEST (SuperErosion, DryPathIsLeftAloneOutsideDelayModulation)
{
    QBX::SuperErosionProcessor grit;
    grit.setSubMode (1);
    grit.prepare (Response::spec (44100.0));

    auto in = Signals::noise (2, 512);
    auto out = in;
    runDry (grit, out);
    // With sub mode 1 the dry path must return the input bit for bit, with no delay at all.
    EXPECT_TRUE (Signals::bitIdentical (in, out));
}

TEST (SuperErosion, SameSeedSameOutputOtherSeedOtherOutput)
{
    // A fresh module per render, so the output depends only on seed and sub mode and not on
    // earlier runs.
    auto render = [] (juce::int64 seed, int subMode)
    {
        QBX::SuperErosionProcessor grit;
        grit.setSubMode (subMode);
        grit.setAmount (55.0f);
        grit.setSeed (seed);
        grit.prepare (Response::spec (48000.0));
        auto b = Signals::noise (2, 4096, 0.5f);
        Response::run (grit, b, 512);
        return b;
    };

    for (int subMode : { 0, 1 })
    {
        EXPECT_TRUE (Signals::bitIdentical (render (11, subMode), render (11, subMode))) << subMode;
        // Different seeds must change the output in both sub modes, so both modes draw on the
        // seeded noise.
        EXPECT_FALSE (Signals::bitIdentical (render (11, subMode), render (12, subMode))) << subMode;
    }
}
