// The chain's frame: dry copy, gains, mix, polarity, levels, order switch, amounts and latency.

#include <gtest/gtest.h>

#include "dsp/chain/MorvekProcessor.h"
#include "support/AllocationCounter.h"
#include "support/Response.h"
#include "support/Signals.h"

#include <thread>

namespace
{
    using Amount = MorvekProcessor::Amount;

    /** The frame alone: every stage switched off, so what is left is gains, mix, levels and polarity. */
    void switchStagesOff (MorvekProcessor& chain)
    {
        // Each stage is cast to the shared base so one loop can switch all nine off.
        for (juce::QBXProcessorBase* stage : { (juce::QBXProcessorBase*) &chain.punch, (juce::QBXProcessorBase*) &chain.boost,
                                               (juce::QBXProcessorBase*) &chain.body, (juce::QBXProcessorBase*) &chain.heat,
                                               (juce::QBXProcessorBase*) &chain.sizzle, (juce::QBXProcessorBase*) &chain.width,
                                               (juce::QBXProcessorBase*) &chain.filter, (juce::QBXProcessorBase*) &chain.eq,
                                               (juce::QBXProcessorBase*) &chain.clip })
            stage->setEnabled (false);
    }

    /** A chain prepared and settled: every ramp has reached its target. */
    void settle (MorvekProcessor& chain, double rate = 44100.0)
    {
        chain.prepare ({ rate, 512, 2 });
        // Ten 512-sample blocks, 5120 samples, about 116 ms at 44.1 kHz.
        for (int i = 0; i < 10; ++i)
        {
            auto silence = juce::AudioBuffer<float> (2, 512);
            silence.clear();
            Response::runWhole (chain, silence);
        }
    }
}

TEST (ChainFrame, AtZeroMixTheOutputIsTheInputWithoutInputGainTimesOutputGain)
{
    for (bool invert : { false, true })
    {
        MorvekProcessor chain;
        switchStagesOff (chain);
        chain.inputGain.setGainDecibels (12.0f);
        chain.outputGain.setGainDecibels (-6.0f);
        chain.setMix (0.0f);
        chain.setInvertPolarity (invert);
        // No settling: the checks hold from sample 0, so gains, mix and polarity set before
        // prepare must apply without ramping.
        chain.prepare ({ 44100.0, 512, 2 });

        auto block = Signals::noise (2, 512, 0.5f);
        const auto input = block;
        Response::runWhole (chain, block);

        // At mix 0 only the dry copy reaches the output, and it is taken before input gain, so the
        // +12 dB vanishes and only the -6 dB output gain and polarity remain.
        const float expected = QBX::decibelsToGain (-6.0f) * (invert ? -1.0f : 1.0f);
        for (int c = 0; c < 2; ++c)
            for (int i : { 0, 17, 511 })
                EXPECT_FLOAT_EQ (block.getSample (c, i), input.getSample (c, i) * expected) << c << "/" << i;
    }
}

TEST (ChainFrame, InputGainReachesTheWetSignal)
{
    MorvekProcessor chain;
    switchStagesOff (chain);
    chain.inputGain.setGainDecibels (6.0f);
    chain.prepare ({ 44100.0, 512, 2 });

    auto block = Signals::step (2, 512, 0, 0.25f);
    Response::runWhole (chain, block);
    // This holds only if the default mix passes the wet path alone, since a blend with the dry
    // 0.25 would give a different value.
    EXPECT_FLOAT_EQ (block.getSample (0, 511), 0.25f * QBX::decibelsToGain (6.0f));
}

TEST (ChainFrame, PowerOffLeavesTheBlockAndTheLevelsAlone)
{
    MorvekProcessor chain;
    switchStagesOff (chain);
    chain.outputGain.setGainDecibels (-20.0f);
    settle (chain);

    auto loud = Signals::step (2, 512, 0, 0.8f);
    Response::runWhole (chain, loud);
    const float in = chain.getInputLevel(), out = chain.getOutputLevel();
    // A constant 0.8 block reads 0.8 at the input meter.
    EXPECT_FLOAT_EQ (in, 0.8f);

    // Disabled, the chain must neither touch the samples nor update the meters, which keep the
    // last enabled block's readings.
    chain.setEnabled (false);
    auto block = Signals::noise (2, 512, 0.3f);
    const auto original = block;
    Response::runWhole (chain, block);

    EXPECT_TRUE (Signals::bitIdentical (block, original));
    EXPECT_EQ (chain.getInputLevel(), in);
    EXPECT_EQ (chain.getOutputLevel(), out);
}

TEST (ChainFrame, LevelsReadChannelZeroBeforePolarity)
{
    MorvekProcessor chain;
    switchStagesOff (chain);
    chain.outputGain.setGainDecibels (-6.0f);
    chain.setInvertPolarity (true);
    settle (chain);

    auto block = juce::AudioBuffer<float> (2, 256);
    block.clear();
    block.setSample (0, 10, -0.5f);
    block.setSample (1, 20, 0.9f);   // the right channel never shows on the meters
    Response::runWhole (chain, block);

    // A -0.5 sample on channel 0 reads as 0.5 at the input meter and as 0.5 × (-6 dB) at the
    // output meter, so the meters see magnitude before the polarity flip.
    EXPECT_FLOAT_EQ (chain.getInputLevel(), 0.5f);
    EXPECT_FLOAT_EQ (chain.getOutputLevel(), 0.5f * QBX::decibelsToGain (-6.0f));

    auto rightOnly = juce::AudioBuffer<float> (2, 256);
    rightOnly.clear();
    rightOnly.setSample (1, 5, 1.0f);
    Response::runWhole (chain, rightOnly);
    // With content only on the right channel, both meters read 0 for this block rather than
    // keeping the earlier readings.
    EXPECT_EQ (chain.getInputLevel(), 0.0f);
    EXPECT_EQ (chain.getOutputLevel(), 0.0f);
}

TEST (ChainFrame, EmptyBlockMeasuresSilence)
{
    MorvekProcessor chain;
    settle (chain);
    auto loud = Signals::step (2, 64, 0, 0.7f);
    Response::runWhole (chain, loud);
    ASSERT_GT (chain.getInputLevel(), 0.0f);

    // A zero-length block resets both meters to 0.
    juce::AudioBuffer<float> empty (2, 0);
    Response::runWhole (chain, empty);
    EXPECT_EQ (chain.getInputLevel(), 0.0f);
    EXPECT_EQ (chain.getOutputLevel(), 0.0f);
}

TEST (ChainFrame, AnUnknownStageOrderStillRunsGainsMixLevelsAndPolarity)
{
    MorvekProcessor chain;
    // Path 2 is neither of the stage orders 0 and 1; the frame around the stages must still apply
    // gain, polarity and metering.
    chain.setSignalPath (2);
    chain.inputGain.setGainDecibels (-6.0f);
    chain.setInvertPolarity (true);
    settle (chain);

    auto block = Signals::step (2, 128, 0, 0.5f);
    Response::runWhole (chain, block);
    EXPECT_FLOAT_EQ (block.getSample (0, 100), -0.5f * QBX::decibelsToGain (-6.0f));
    EXPECT_FLOAT_EQ (chain.getOutputLevel(), 0.5f * QBX::decibelsToGain (-6.0f));
}

TEST (ChainFrame, MagnitudeScalesEveryAmountAndIsReappliedOnChange)
{
    MorvekProcessor chain;
    chain.setMagnitude (50.0f);
    chain.setAmount (Amount::boost, 80.0f);
    chain.setAmount (Amount::punch, 100.0f);
    chain.setAmount (Amount::clip, 100.0f);
    chain.setAmount (Amount::width, 70.0f);
    // Amounts are stored unscaled and multiplied by magnitude / 100 when applied: boost 80 at
    // magnitude 50 gives 40.
    EXPECT_FLOAT_EQ (chain.boost.getAmount(), 40.0f);

    chain.setMagnitude (100.0f);
    // Raising the magnitude reapplies the stored amount without setting it again: 80 × 100 / 100.
    EXPECT_FLOAT_EQ (chain.boost.getAmount(), 80.0f);
    // Punch and clip map their 0–100 amount to their own ranges: punch 100 gives a shaper amount
    // of 4.5, clip 100 gives 12 dB of drive.
    EXPECT_FLOAT_EQ (chain.punch.getShaperAmount(), 4.5f);
    EXPECT_FLOAT_EQ (chain.clip.getDriveDecibels(), 12.0f);

    chain.setMagnitude (0.0f);
    for (auto a : { chain.boost.getAmount(), chain.punch.getShaperAmount(), chain.clip.getDriveDecibels(),
                    chain.body.getAmount(), chain.heat.getAmount(), chain.sizzle.getAmount() })
        EXPECT_EQ (a, 0.0f);

    // Width takes its own amount and the magnitude separately
    EXPECT_EQ (chain.width.getWidth(), 70.0f);
    EXPECT_EQ (chain.width.getMagnitude(), 0.0f);
}

TEST (ChainFrame, AmountAndMagnitudeFromTwoThreadsEndOnTheNewestPair)
{
    for (int round = 0; round < 200; ++round)
    {
        MorvekProcessor chain;
        std::thread a ([&] { for (int i = 1; i <= 50; ++i) chain.setAmount (Amount::boost, (float) i); });
        std::thread m ([&] { for (int i = 1; i <= 50; ++i) chain.setMagnitude ((float) i * 2.0f); });
        a.join();
        m.join();
        // Both threads end on amount 50 and magnitude 100, so boost must read 50 whatever the
        // interleaving; 200 rounds give racing orders a chance to appear.
        ASSERT_FLOAT_EQ (chain.boost.getAmount(), 50.0f * 1.0f) << "round " << round;
    }
}

TEST (ChainFrame, LatencyIsTheGritDelayWhileSizzleGritIsInUse)
{
    struct Case { double rate; int latency; };
    // The same counts as the 5 ms single-precision length used by the boost glide.
    for (auto c : { Case { 44100, 220 }, Case { 48000, 239 }, Case { 96000, 479 } })
    {
        MorvekProcessor chain;
        chain.prepare ({ c.rate, 512, 2 });
        // Sizzle's amount starts at 0, so no latency is reported until it is raised.
        EXPECT_EQ (chain.getLatencySamples(), 0) << "amount 0";

        chain.setAmount (Amount::sizzle, 30.0f);
        EXPECT_EQ (chain.getLatencySamples(), c.latency) << c.rate;

        // Latency is reported only in mode 0, with the stage on and a non-zero effective amount;
        // each of the other cases below must report 0.
        chain.sizzle.setMode (1);
        EXPECT_EQ (chain.getLatencySamples(), 0) << "Crush";
        chain.sizzle.setMode (2);
        EXPECT_EQ (chain.getLatencySamples(), 0) << "Exciter";

        chain.sizzle.setMode (0);
        chain.sizzle.setEnabled (false);
        EXPECT_EQ (chain.getLatencySamples(), 0) << "Sizzle off";

        chain.sizzle.setEnabled (true);
        chain.setMagnitude (0.0f);
        EXPECT_EQ (chain.getLatencySamples(), 0) << "Magnitude 0";
    }
}

TEST (ChainFrame, ProcessingAllocatesNothingAfterPrepare)
{
    MorvekProcessor chain;
    chain.prepare ({ 48000.0, 512, 2 });
    chain.setMix (50.0f);
    chain.inputGain.setGainDecibels (3.0f);
    auto block = Signals::noise (2, 512, 0.5f);

    // Each stage order gets its own counter scope after prepare, so either path allocating is
    // reported separately.
    for (int path : { 0, 1 })
    {
        chain.setSignalPath (path);
        ScopedAllocationCounter counter;
        Response::runWhole (chain, block);
        EXPECT_EQ (counter.getCount(), 0u) << "stage order " << path;
    }
}

TEST (ChainFrame, ABlockLongerThanPreparedIsProcessedWhole)
{
    MorvekProcessor chain;
    switchStagesOff (chain);
    chain.outputGain.setGainDecibels (-6.0f);
    settle (chain);
    // Re-prepared for 64-sample blocks after settling, the chain must still process a 1000-sample
    // block through to its last sample at the settled gain.
    chain.prepare ({ 44100.0, 64, 2 });

    auto block = Signals::step (2, 1000, 0, 0.5f);
    Response::runWhole (chain, block);
    EXPECT_FLOAT_EQ (block.getSample (1, 999), 0.5f * QBX::decibelsToGain (-6.0f));
}
