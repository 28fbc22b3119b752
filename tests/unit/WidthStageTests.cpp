/*
 * Checks the width stage. A width of 0 to 100 together with a magnitude picks mono, narrow,
 * unchanged or widen, and the narrowing weights are checked at set points. Width 50 and a single
 * channel must pass bit for bit. Widening must act only above a crossover, which moves only when
 * the high-pass switch is on and updateCrossover is called; the widener's delay, fade-in and width
 * glide are timed. Output must also stay finite, processing must allocate nothing after prepare,
 * and a one-channel chain must ignore width.
 */
#include <gtest/gtest.h>
#include "dsp/chain/MorvekProcessor.h"
#include "dsp/chain/MorvekWidthProcessor.h"
#include "support/AllocationCounter.h"
#include "support/Response.h"

namespace
{
    /** Side level over mid level of a widened in-phase sine (L = R), measured after the
        widener's fade-in and glide. */
    double sideToMid (MorvekWidthProcessor& stage, double frequency, double rate = 44100.0)
    {
        // One second of sine, the same on both channels, runs in 512-sample blocks. Only the
        // second half is measured, taking peaks of (L - R)/2 and (L + R)/2, so a ratio of 0 means
        // the output stayed in phase.
        const int length = (int) rate;
        auto b = Signals::sine (2, length, frequency, rate, 0.25f);
        Response::run (stage, b, 512);

        double side = 0.0, mid = 0.0;
        for (int i = length / 2; i < length; ++i)
        {
            side = std::max (side, (double) std::abs (b.getSample (0, i) - b.getSample (1, i)) * 0.5);
            mid = std::max (mid, (double) std::abs (b.getSample (0, i) + b.getSample (1, i)) * 0.5);
        }
        return side / mid;
    }

    // A full-scale left channel over a silent right, so each output channel shows how much of the
    // left input lands in it.
    juce::AudioBuffer<float> leftOnly (int length)
    {
        juce::AudioBuffer<float> b (2, length);
        b.clear();
        for (int i = 0; i < length; ++i)
            b.setSample (0, i, 1.0f);
        return b;
    }
}

TEST (WidthStage, ValueAndMagnitudePickTheMode)
{
    struct Case { float width; float magnitude; int mode; };
    // Width 0 folds to mono only at full magnitude, and any lower magnitude narrows. Exactly 50 is
    // unchanged at any magnitude, and anything above 50, even 50.5 at magnitude 0, picks widen.
    for (const auto& c : { Case { 0.0f, 1.0f, MorvekWidthProcessor::mono },  Case { 0.0f, 0.9f, MorvekWidthProcessor::narrow },
                           Case { 25.0f, 1.0f, MorvekWidthProcessor::narrow }, Case { 50.0f, 0.0f, MorvekWidthProcessor::unchanged },
                           Case { 50.0f, 1.0f, MorvekWidthProcessor::unchanged }, Case { 50.5f, 1.0f, MorvekWidthProcessor::widen },
                           Case { 100.0f, 0.0f, MorvekWidthProcessor::widen } })
    {
        MorvekWidthProcessor stage;
        stage.setWidth (c.width, c.magnitude);
        EXPECT_EQ (stage.getMode(), c.mode) << c.width << " at " << c.magnitude;
    }
}

TEST (WidthStage, FiftyLeavesTheSignalUntouchedAtAnyMagnitude)
{
    for (float magnitude : { 0.0f, 0.3f, 1.0f })
    {
        MorvekWidthProcessor stage;
        stage.prepare (Response::spec (44100.0));
        stage.setWidth (50.0f, magnitude);
        auto b = Signals::noise (2, 2048);
        const auto original = b;
        Response::run (stage, b, 512);
        EXPECT_TRUE (Signals::bitIdentical (b, original)) << magnitude;
    }
}

TEST (WidthStage, NarrowingWeightsAtThePinnedPoints)
{
    // a left-only signal: L' = k, R' = b k with b = 1 - width x magnitude / 50, k = (1 - b) / 2 + 1/2;
    // width 0 at full magnitude folds to mono, (L + R) / 2 on both
    struct Case { float width; float magnitude; float left; float right; };
    // Through the formula above, width 25 at magnitude 1 gives b = 0.5 and k = 0.75, so R' =
    // 0.375. Width 40 at 0.5 gives b = 0.6, k = 0.7 and R' = 0.42, and magnitude 0 or width 0
    // gives b = 1 and 0.5 on both sides.
    for (const auto& c : { Case { 25.0f, 1.0f, 0.75f, 0.375f }, Case { 40.0f, 0.5f, 0.7f, 0.42f },
                           Case { 10.0f, 0.0f, 0.5f, 0.5f }, Case { 0.0f, 0.5f, 0.5f, 0.5f }, Case { 0.0f, 1.0f, 0.5f, 0.5f } })
    {
        MorvekWidthProcessor stage;
        stage.prepare (Response::spec (44100.0, 64));
        stage.setWidth (c.width, c.magnitude);
        auto b = leftOnly (64);
        Response::run (stage, b, 64);
        EXPECT_NEAR (b.getSample (0, 10), c.left, 1.0e-6f) << c.width << " at " << c.magnitude;
        EXPECT_NEAR (b.getSample (1, 10), c.right, 1.0e-6f) << c.width << " at " << c.magnitude;
    }
}

TEST (WidthStage, WideningAtZeroMagnitudeGivesTheInputBack)
{
    MorvekWidthProcessor stage;
    stage.prepare (Response::spec (44100.0));
    // Widen mode is picked here, but magnitude 0 must scale its effect to nothing, within 1e-6.
    stage.setWidth (100.0f, 0.0f);
    auto b = Signals::noise (2, 4096, 0.5f);
    const auto original = b;
    Response::run (stage, b, 512);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            ASSERT_NEAR (b.getSample (c, i), original.getSample (c, i), 1.0e-6f);
}

TEST (WidthStage, WideningActsAboveTheCrossoverOnly)
{
    struct Case { bool highPass; float crossover; double probe; bool widened; };
    // with the switch off the crossover stays at 60 Hz whatever the frequency says
    for (const auto& c : { Case { false, 10000.0f, 200.0, true }, Case { true, 10000.0f, 200.0, false },
                           Case { true, 2000.0f, 8000.0, true }, Case { true, 250.0f, 2000.0, true },
                           Case { false, 60.0f, 30.0, false } })
    {
        MorvekWidthProcessor stage;
        stage.setUseHighPass (c.highPass);
        stage.setHighPassFrequency (c.crossover);
        stage.updateCrossover();
        stage.prepare (Response::spec (44100.0));
        stage.setWidth (100.0f, 1.0f);

        // A side level above half the mid counts as widened and one under a tenth as left alone.
        // 30 Hz lies under the default 60 Hz crossover, while 200 Hz stays narrow only once a 10
        // kHz crossover is switched on.
        const double ratio = sideToMid (stage, c.probe);
        if (c.widened)
            EXPECT_GT (ratio, 0.5) << c.probe << " Hz, crossover " << stage.getCrossoverFrequency();
        else
            EXPECT_LT (ratio, 0.1) << c.probe << " Hz, crossover " << stage.getCrossoverFrequency();
    }
}

TEST (WidthStage, CrossoverMovesOnlyWhenAskedTo)
{
    MorvekWidthProcessor stage;
    EXPECT_EQ (stage.getCrossoverFrequency(), 60.0f);

    // The frequency is only stored here. The three checks below show the crossover taking it only
    // after the switch is on and updateCrossover runs.
    stage.setHighPassFrequency (1500.0f);
    stage.updateCrossover();
    EXPECT_EQ (stage.getCrossoverFrequency(), 60.0f); // the switch is still off

    stage.setUseHighPass (true);
    EXPECT_EQ (stage.getCrossoverFrequency(), 60.0f); // not yet asked
    stage.updateCrossover();
    EXPECT_EQ (stage.getCrossoverFrequency(), 1500.0f);
}

TEST (WidthStage, StereoizerSideAppearsAfterItsDelayAndFadesIn)
{
    for (double rate : { 44100.0, 96000.0 })
    {
        QBXStereoizerProcessor widener;
        widener.prepareToPlay (rate, 1024);
        widener.setWidth (100.0f);

        auto b = Signals::impulse (2, 1024);
        Response::run (widener, b, 1024);

        // The impulse is the same on both channels, so the first index where L and R differ is
        // where the delayed side signal arrives.
        int firstSide = -1;
        for (int i = 0; i < 1024 && firstSide < 0; ++i)
            if (b.getSample (0, i) != b.getSample (1, i))
                firstSide = i;

        // 8.5 ms at the 44100 Hz design rate, counted in samples, so 374 samples at any rate
        EXPECT_EQ (firstSide, 374) << rate;

        // the output gain rises from 0 through a 20 Hz one-pole at the 44100 Hz design rate
        const double firstGain = 1.0 - std::exp (-juce::MathConstants<double>::twoPi * 20.0 / 44100.0);
        EXPECT_NEAR (b.getSample (0, 0), firstGain, 1.0e-6) << rate;
    }
}

TEST (WidthStage, WidthGlidesOverFiftyMilliseconds)
{
    QBXStereoizerProcessor widener;
    widener.prepareToPlay (48000.0, 600);
    widener.setWidth (80.0f);

    auto b = Signals::noise (2, 600);
    Signals::Channels ch (b);
    // At 48000 Hz, 50 ms is 2400 samples. After three 600-sample blocks (1800 samples) a linear
    // glide stands at three quarters of 80, which is 60, and after five blocks (3000 samples) it
    // has reached 80.
    for (int block = 0; block < 3; ++block)
        widener.processWithEnableRamp (ch.get(), ch.get(), 600, 2, 2);
    EXPECT_NEAR (widener.getCurrentWidth(), 80.0f * 1800.0f / 2400.0f, 1.0e-3f);

    for (int block = 0; block < 2; ++block)
        widener.processWithEnableRamp (ch.get(), ch.get(), 600, 2, 2);
    EXPECT_EQ (widener.getCurrentWidth(), 80.0f);
}

TEST (WidthStage, SingleChannelPassesUnchangedInEveryMode)
{
    for (float width : { 0.0f, 25.0f, 50.0f, 100.0f })
    {
        MorvekWidthProcessor stage;
        stage.prepare (Response::spec (44100.0, 512, 1));
        stage.setWidth (width, 1.0f);
        auto b = Signals::noise (1, 4096);
        const auto original = b;
        Response::run (stage, b, 512);
        EXPECT_TRUE (Signals::bitIdentical (b, original)) << width;
    }
}

TEST (WidthStage, FiniteAtEveryRateWithExtremeSettings)
{
    struct Setting { float width; bool highPass; float crossover; };
    for (double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const auto& s : { Setting { 100.0f, true, 10000.0f }, Setting { 100.0f, false, 60.0f }, Setting { 0.0f, false, 60.0f } })
        {
            MorvekWidthProcessor stage;
            stage.setUseHighPass (s.highPass);
            stage.setHighPassFrequency (s.crossover);
            stage.updateCrossover();
            stage.prepare (Response::spec (rate));
            stage.setWidth (s.width, 1.0f);

            // Half a second of full-scale noise carries a single 1e6 spike at index 100. It runs
            // through crossovers up to 10 kHz, which at 22050 Hz lies close to the 11025 Hz
            // Nyquist limit.
            auto b = Signals::noise (2, (int) rate / 2, 1.0f);
            b.setSample (0, 100, 1.0e6f);
            Response::run (stage, b, 512);
            EXPECT_TRUE (Signals::allFinite (b)) << rate << " Hz, width " << s.width;
        }
}

TEST (WidthStage, ProcessAllocatesNothingAfterPrepare)
{
    MorvekWidthProcessor stage;
    stage.prepare (Response::spec (48000.0, 512));
    auto b = Signals::noise (2, 512);
    Signals::Channels ch (b);

    // Counting starts after prepare. Width, switch and crossover changes between blocks,
    // updateCrossover included, must make no heap allocation.
    ScopedAllocationCounter counter;
    for (float width : { 100.0f, 0.0f, 30.0f, 75.0f, 50.0f })
    {
        stage.setWidth (width, 1.0f);
        stage.setUseHighPass (width > 60.0f);
        stage.setHighPassFrequency (width * 20.0f);
        stage.updateCrossover();
        for (int block = 0; block < 4; ++block)
            stage.processWithEnableRamp (ch.get(), ch.get(), 512, 2, 2);
    }
    EXPECT_EQ (counter.getCount(), 0u);
}

TEST (WidthStage, MonoChainSoundsTheSameAtEveryWidth)
{
    // a mono/mono host layout runs the chain on one channel
    auto render = [] (float width)
    {
        MorvekProcessor chain;
        chain.prepare (Response::spec (44100.0, 256));
        chain.setAmount (MorvekProcessor::Amount::width, width);
        auto b = Signals::noise (1, 4096, 0.5f);
        Response::run (chain, b, 256);
        return b;
    };

    // Width 50 leaves the signal unchanged, so it is the reference that each other width must
    // match bit for bit.
    const auto reference = render (50.0f);
    for (float width : { 0.0f, 20.0f, 100.0f })
        EXPECT_TRUE (Signals::bitIdentical (render (width), reference)) << width;
}
