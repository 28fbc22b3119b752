/*
 * Compares MorvekFilterProcessor, a high-pass, low-pass and tilt stage, with a reference built
 * from the juce and Reference helpers, and checks its glide timing and its behaviour around
 * prepare and reset. ReferenceFilterStage recomputes both designs at every sample while a 0.05 s
 * linear glide runs, filters each channel high-pass then low-pass, and applies two 300 Hz shelves
 * over the block. runWithMoves feeds the stage and the reference the same signal block by block,
 * changing targets at chosen block starts, so the two outputs can be required to match bit for
 * bit. Response::run's third argument is a block length: the whole buffer is processed in chunks
 * of that size.
 */
#include <gtest/gtest.h>

#include "dsp/chain/MorvekFilterProcessor.h"
#include "support/AllocationCounter.h"
#include "support/ReferenceFilters.h"
#include "support/Response.h"

using Reference::Coefficients;

namespace
{
    /** The stage as JUCE's objects would run it: glides of 0.05 s, a fresh pair of designs
        at every gliding sample, high-pass then low-pass per channel, the tilt over the block. */
    struct ReferenceFilterStage
    {
        // Each glide gets floor(0.05f × rate) steps, with 0.05f widened to double before the
        // multiply: 2400 steps at 48000 and 2205 at 44100.
        ReferenceFilterStage (double sampleRate, float highPassStart, float lowPassStart, float tilt)
            : rate (sampleRate)
        {
            for (auto* glide : { &highPassGlide, &lowPassGlide })
                glide->reset ((int) std::floor ((double) 0.05f * sampleRate));

            // Both glides start settled at their start frequencies, so nothing moves until a
            // target changes.
            highPassGlide.setCurrentAndTargetValue (highPassStart);
            lowPassGlide.setCurrentAndTargetValue (lowPassStart);
            install (highPassStart, lowPassStart);

            // The tilt is turned into two shelf levels in dB, one for a 300 Hz low shelf and one
            // for a 300 Hz high shelf, both at Q 0.707; they are designed once and never glide.
            const auto db = juce::QBXTiltEQProcessor::shelfDecibelsForTilt (tilt);
            tiltLow.install (Coefficients::makeLowShelf (rate, 300.0f, 0.707f, juce::Decibels::decibelsToGain (db.low)));
            tiltHigh.install (Coefficients::makeHighShelf (rate, 300.0f, 0.707f, juce::Decibels::decibelsToGain (db.high)));
        }

        void install (float hp, float lp)
        {
            // makeHighPass and makeLowPass are given no Q, so they use the factory's default.
            highPass.install (Coefficients::makeHighPass (rate, hp));
            lowPass.install (Coefficients::makeLowPass (rate, lp));
        }

        void run (juce::AudioBuffer<float>& b, int start, int length)
        {
            for (int i = start; i < start + length; ++i)
            {
                // Designs are only redone while a glide is moving; both glides advance together,
                // so a move of either one redesigns both filters.
                if (highPassGlide.isSmoothing() || lowPassGlide.isSmoothing())
                {
                    const auto hp = highPassGlide.getNextValue();
                    const auto lp = lowPassGlide.getNextValue();
                    install (hp, lp);
                }

                // The second argument is the channel, which gives each channel its own filter
                // state.
                for (int c = 0; c < b.getNumChannels(); ++c)
                    b.setSample (c, i, lowPass.step (highPass.step (b.getSample (c, i), c), c));
            }

            // The shelves run after the per-sample loop, over the whole range, low shelf first.
            tiltLow.run (b, start, length);
            tiltHigh.run (b, start, length);
        }

        double rate;
        juce::LinearRamp highPassGlide, lowPassGlide;
        Reference::StereoFilter highPass, lowPass, tiltLow, tiltHigh;
    };

    /** A change of targets at a sample position. */
    struct Move { int at; float highPass, lowPass; };

    // Moves must be in order and must fall on block starts: a move whose at is not a block start
    // is never reached, and it holds back every later move.
    void runWithMoves (MorvekFilterProcessor& stage, ReferenceFilterStage& reference, juce::AudioBuffer<float>& ours,
                       juce::AudioBuffer<float>& theirs, int blockSize, std::initializer_list<Move> moves)
    {
        const int length = ours.getNumSamples();
        auto next = moves.begin();

        for (int start = 0; start < length; start += blockSize)
        {
            // The stage and the reference get the same new targets before the block that starts at
            // this position.
            if (next != moves.end() && next->at == start)
            {
                stage.setHighPassFrequency (next->highPass);
                stage.setLowPassFrequency (next->lowPass);
                reference.highPassGlide.setTargetValue (next->highPass);
                reference.lowPassGlide.setTargetValue (next->lowPass);
                ++next;
            }

            const int n = juce::jmin (blockSize, length - start);
            // This buffer refers to ours' channel data from start without copying, so the stage
            // writes its result back into ours.
            juce::AudioBuffer<float> block (ours.getArrayOfWritePointers(), ours.getNumChannels(), start, n);
            Response::run (stage, block, n);
            reference.run (theirs, start, n);
        }
    }

    // Frequencies and tilt are set before prepare, where they take effect at once, so the stage
    // starts settled at them.
    std::unique_ptr<MorvekFilterProcessor> preparedStage (double rate, int blockSize, float highPass, float lowPass, float tilt = 50.0f)
    {
        auto stage = std::make_unique<MorvekFilterProcessor>();
        stage->setHighPassFrequency (highPass);
        stage->setLowPassFrequency (lowPass);
        stage->setTilt (tilt);
        stage->prepare (Response::spec (rate, blockSize));
        return stage;
    }
}

TEST (FilterStage, GlidesAndDesignsExactlyAsJuceObjectsWould)
{
    struct Case { double rate; float tilt; };
    for (auto tc : { Case { 44100.0, 50.0f }, Case { 48000.0, 75.0f }, Case { 96000.0, 0.0f } })
    {
        auto stage = std::make_unique<MorvekFilterProcessor>();
        stage->setHighPassFrequency (20.0f);
        stage->setLowPassFrequency (20000.0f);
        stage->setTilt (tc.tilt);
        stage->prepare (Response::spec (tc.rate, 256));
        // The reference starts at the same 20 Hz and 20 kHz, and the same tilt, as the stage.
        ReferenceFilterStage reference (tc.rate, 20.0f, 20000.0f, tc.tilt);

        auto ours = Signals::noise (2, 16384);
        auto theirs = ours;

        // a glide, a second move that restarts both glides mid-way, one up to the top of the range
        runWithMoves (*stage, reference, ours, theirs, 256,
                      { { 256, 1000.0f, 20000.0f }, { 1536, 100.0f, 2000.0f }, { 8192, 20000.0f, 20000.0f } });

        // Bit-for-bit equality means the stage's glide steps, designs and filter order all match
        // the reference, not merely its overall response.
        EXPECT_TRUE (Signals::bitIdentical (ours, theirs)) << tc.rate << " Hz";
    }
}

TEST (FilterStage, AGlideIsLinearInHertzAndLasts50Milliseconds)
{
    auto stage = preparedStage (48000.0, 64, 20.0f, 20000.0f);
    // A move from 20 to 1000 Hz at 48000 takes 2400 samples, 980 / 2400 ≈ 0.408 Hz per sample.
    stage->setHighPassFrequency (1000.0f);

    // A one-sample buffer lets the frequency be read after every sample.
    auto sample = juce::AudioBuffer<float> (2, 1);
    sample.clear();

    for (int k = 1; k <= 2400; ++k)
    {
        Response::run (*stage, sample, 1);
        const float expected = 20.0f + (float) k * 980.0f / 2400.0f;

        if (k < 2400)
        {
            ASSERT_NEAR (expected, stage->getHighPassFrequency(), 0.05f) << "sample " << k;
            // The target is reached only on the last step, never early.
            ASSERT_NE (1000.0f, stage->getHighPassFrequency()) << "sample " << k;
        }
    }

    EXPECT_EQ (1000.0f, stage->getHighPassFrequency());
    EXPECT_EQ (20000.0f, stage->getLowPassFrequency());

    // One more sample after the glide ends leaves the frequency at its target.
    Response::run (*stage, sample, 1);
    EXPECT_EQ (1000.0f, stage->getHighPassFrequency());
}

TEST (FilterStage, ASecondChangeRestartsTheGlideFromTheFrequencyReached)
{
    auto stage = preparedStage (48000.0, 600, 20.0f, 20000.0f);
    juce::AudioBuffer<float> block (2, 1200);
    block.clear();

    stage->setHighPassFrequency (1000.0f);
    // Response::run processes all 1200 samples in blocks of 600, so the glide is halfway: 20 +
    // 1200 × 980 / 2400 = 510.
    Response::run (*stage, block, 600);
    const float reached = stage->getHighPassFrequency();
    EXPECT_NEAR (510.0f, reached, 0.01f);

    stage->setHighPassFrequency (100.0f);
    // The new glide starts from 510 and lasts another 2400 samples; after 1200 it is halfway, at
    // (510 + 100) / 2 = 305.
    Response::run (*stage, block, 1200);
    EXPECT_NEAR ((reached + 100.0f) * 0.5f, stage->getHighPassFrequency(), 0.05f);

    Response::run (*stage, block, 1200);
    EXPECT_EQ (100.0f, stage->getHighPassFrequency());
}

TEST (FilterStage, BeforePrepareChangesApplyAtOnceAndTheSignalPassesUnchanged)
{
    MorvekFilterProcessor stage;
    stage.setHighPassFrequency (1000.0f);
    stage.setLowPassFrequency (2000.0f);

    auto signal = Signals::noise (2, 64);
    const auto original = signal;
    // Without prepare, the signal comes back within 1e-6 of the input.
    Response::run (stage, signal, 64);

    EXPECT_EQ (1000.0f, stage.getHighPassFrequency());
    EXPECT_EQ (2000.0f, stage.getLowPassFrequency());
    EXPECT_LT (Reference::maxDifference (signal, original), 1.0e-6f);
}

TEST (FilterStage, PrepareEndsARunningGlideAtItsTarget)
{
    auto stage = preparedStage (48000.0, 64, 20.0f, 20000.0f);
    stage->setHighPassFrequency (1000.0f);
    auto block = juce::AudioBuffer<float> (2, 64);
    block.clear();
    Response::run (*stage, block, 64);
    ASSERT_LT (stage->getHighPassFrequency(), 1000.0f);

    // prepare jumps a running glide to its target rather than continuing it at the new rate.
    stage->prepare (Response::spec (44100.0, 64));
    EXPECT_EQ (1000.0f, stage->getHighPassFrequency());
}

TEST (FilterStage, ResetLeavesTheFilterStateAlone)
{
    auto a = preparedStage (48000.0, 256, 200.0f, 2000.0f, 80.0f);
    auto b = preparedStage (48000.0, 256, 200.0f, 2000.0f, 80.0f);
    auto first = Signals::noise (2, 256);
    auto second = first;
    Response::run (*a, first, 256);
    Response::run (*b, second, 256);

    // Only a is reset; both stages then ring out identically from the state left by the noise, and
    // the tail is non-zero.
    a->reset();
    juce::AudioBuffer<float> silenceA (2, 64), silenceB (2, 64);
    silenceA.clear();
    silenceB.clear();
    Response::run (*a, silenceA, 64);
    Response::run (*b, silenceB, 64);

    EXPECT_TRUE (Signals::bitIdentical (silenceA, silenceB));
    EXPECT_GT (silenceA.getMagnitude (0, 64), 0.0f);
}

TEST (FilterStage, BelowFortyKilohertzTheDefaultLowPassIsOpen)
{
    for (double rate : { 22050.0, 32000.0, 40000.0 })
    {
        // A 20 kHz low-pass is at or above half of each rate here (11025, 16000, 20000).
        auto stage = preparedStage (rate, 512, 16.0f, 20000.0f);
        auto signal = Signals::sine (2, (int) rate, 1000.0, rate);
        // The signal is one second of 1 kHz sine; levels are measured per channel over the first
        // half second and must stay within 0.1 dB.
        const auto inputDb = Reference::rmsDecibels (signal, 0, (int) rate / 2);
        Response::run (*stage, signal, 512);

        ASSERT_TRUE (Signals::allFinite (signal)) << rate << " Hz";
        EXPECT_NEAR (inputDb, Reference::rmsDecibels (signal, 0, (int) rate / 2), 0.1) << rate << " Hz";
        EXPECT_NEAR (inputDb, Reference::rmsDecibels (signal, 1, (int) rate / 2), 0.1) << rate << " Hz";
    }
}

TEST (FilterStage, ABlockLongerThanPreparedMatchesPreparedSizeBlocks)
{
    auto longBlocks = preparedStage (48000.0, 64, 20.0f, 20000.0f, 30.0f);
    auto shortBlocks = preparedStage (48000.0, 64, 20.0f, 20000.0f, 30.0f);
    longBlocks->setHighPassFrequency (500.0f);
    shortBlocks->setHighPassFrequency (500.0f);

    auto ours = Signals::noise (2, 3000);
    auto theirs = ours;
    // One 3000-sample block is compared with 64-sample blocks through the same settings; the
    // results must match bit for bit, even though prepare was told 64.
    Response::run (*longBlocks, ours, 3000);
    Response::run (*shortBlocks, theirs, 64);

    EXPECT_TRUE (Signals::bitIdentical (ours, theirs));
    // 3000 samples outlast the 2400-sample glide, so it has ended at 500.
    EXPECT_EQ (500.0f, longBlocks->getHighPassFrequency());
}
