/*
 * Exercises the sizzle stage alone and inside the full chain: the amount curves of the three
 * modes, the default module settings, bit-exact pass-through at zero amount, the crush hold
 * pattern, latency reporting, the grit delay lines across pauses and resets, resets from another
 * thread, finite output across rates, allocation-free processing and seed repeatability.
 * Stand-alone cases drive the stage through runStage, which runs the wet half and then the dry
 * half of each block, so the grit dry-path delay stays lined up with the wet output. Several cases
 * depend on that order: a reset asked for between the two halves must not act until the next block
 * starts.
 */
#include <gtest/gtest.h>

#include "dsp/chain/MorvekProcessor.h"
#include "support/AllocationCounter.h"
#include "support/Response.h"
#include "support/Signals.h"

#include <thread>

namespace
{
    /** Runs the stage the way the chain does: process, then the dry path on a second buffer. */
    void runStage (MorvekSizzleProcessor& stage, juce::AudioBuffer<float>& wet, juce::AudioBuffer<float>& dry)
    {
        // Channels wraps each buffer to supply the channel pointer arrays the process calls take;
        // both buffers are processed in place.
        Signals::Channels w (wet), d (dry);
        const int n = wet.getNumSamples();
        stage.processWithEnableRamp (w.get(), w.get(), n, 2, 2);
        // The dry copy is delayed only while the stage reports enabled, so a disabled stage leaves
        // the dry buffer untouched.
        if (stage.isEnabled())
            stage.processDryPath (d.get(), d.get(), n, 2, 2);
    }

    // Requires exact zeros on every channel over [start, start + length), so any nonzero sample
    // fails however small it is; the caller keeps the range inside the buffer.
    bool isSilent (const juce::AudioBuffer<float>& b, int start, int length)
    {
        for (int ch = 0; ch < b.getNumChannels(); ++ch)
            for (int i = start; i < start + length; ++i)
                if (b.getSample (ch, i) != 0.0f)
                    return false;
        return true;
    }
}

//==============================================================================
TEST (SizzleStage, AmountCurvesOfTheThreeModes)
{
    // Each row pairs an amount with the shared depth curve, the grit depth in dB, the crush
    // downsample factor and the exciter amount. At 50 these are 0.75786, -35 dB, 9 and 0.5. A
    // negative amount is expected to pin depth at 0 and the factor at 1 while the exciter takes
    // -0.05 unchanged.
    struct Case { float x; float depth; float gritDepthDb; int crushFactor; float exciterAmount; };
    const Case cases[] = {
        { 0.0f,   0.0f,     -60.0f, 1,  0.0f },
        { 1.0f,   0.15849f, -54.77f, 1, 0.01f },
        { 50.0f,  0.75786f, -35.0f, 9,  0.5f },
        { 100.0f, 1.0f,     -27.0f, 35, 1.0f },
        { 150.0f, 1.0f,     -27.0f, 35, 1.5f },  // the exciter's amount is not limited
        { -5.0f,  0.0f,     -60.0f, 1,  -0.05f },
    };

    for (const auto& c : cases)
    {
        MorvekSizzleProcessor stage;
        stage.setAmount (c.x);
        EXPECT_NEAR (MorvekSizzleProcessor::depthCurve (c.x), c.depth, 1e-4f) << c.x;
        // Grit depth is compared in decibels within 0.02 dB: -60 dB at zero amount, rising to -27
        // dB at 100 and staying there above it.
        EXPECT_NEAR (juce::Decibels::gainToDecibels (stage.getGrit().getModulationDepth()), c.gritDepthDb, 0.02f) << c.x;
        EXPECT_EQ (stage.getCrush().getDownsampleFactor(), c.crushFactor) << c.x;
        EXPECT_FLOAT_EQ (stage.getExciter().getAmount(), c.exciterAmount) << c.x;
        // Active exactly when the amount is positive, so both 0 and -5 count as inactive.
        EXPECT_EQ (stage.isActive(), c.x > 0.0f) << c.x;
    }
}

TEST (SizzleStage, BuildsItsModulesWithTheirSettings)
{
    MorvekSizzleProcessor stage;
    // A fresh stage starts in mode 0 and stays inactive until an amount is set.
    EXPECT_EQ (stage.getMode(), 0);
    EXPECT_FALSE (stage.isActive());
    EXPECT_EQ (stage.getGrit().getSubMode(), 0);
    EXPECT_EQ (stage.getGrit().getWet(), 1.0f);
    EXPECT_EQ (stage.getGrit().getFeedback(), 0.0f);
    EXPECT_EQ (stage.getGrit().getNoiseFilterFrequency(), 10000.0f);
    EXPECT_EQ (stage.getGrit().getNoiseFilterQ(), 0.3f);
    EXPECT_EQ (stage.getExciter().getCrossoverFrequency(), 1000.0f);
    // Crush is expected at bit depth 32 with full mix.
    EXPECT_EQ (stage.getCrush().getBitDepth(), 32.0f);
    EXPECT_EQ (stage.getCrush().getMix(), 1.0f);
}

TEST (SizzleStage, AmountZeroPassesBitForBitWithoutDelayInEveryMode)
{
    // Mode 5 is run as well as 0 to 2.
    for (int mode : { 0, 1, 2, 5 })
    {
        MorvekSizzleProcessor stage;
        stage.setMode (mode);
        stage.prepare (Response::spec (48000.0));
        stage.setAmount (0.0f);

        auto in = Signals::noise (2, 512);
        auto wet = in, dry = in;
        runStage (stage, wet, dry);
        // Bit identity on both halves shows that zero amount adds no processing and none of the
        // grit dry-path delay.
        EXPECT_TRUE (Signals::bitIdentical (in, wet)) << mode;
        EXPECT_TRUE (Signals::bitIdentical (in, dry)) << mode;
    }
}

TEST (SizzleStage, CrushAtFullAmountHoldsGroupsOfThirtyFiveFromEachBlockStart)
{
    MorvekSizzleProcessor stage;
    stage.setMode (1);
    // A block size of 100 is prepared, and the 200 samples go in as two 100-sample views, so the
    // hold pattern restarts at sample 100.
    stage.prepare (Response::spec (44100.0, 100));
    stage.setAmount (100.0f);

    juce::AudioBuffer<float> in (2, 200);
    // The ramp steps by 0.00390625 per sample, with channel 1 offset by -0.25, so every input
    // sample is distinct and each held value points back to one source sample.
    for (int i = 0; i < 200; ++i)
        for (int ch = 0; ch < 2; ++ch)
            in.setSample (ch, i, 0.00390625f * (float) i - 0.25f * (float) ch);

    auto wet = in, dry = in;
    for (int start : { 0, 100 })
    {
        juce::AudioBuffer<float> w (wet.getArrayOfWritePointers(), 2, start, 100), d (dry.getArrayOfWritePointers(), 2, start, 100);
        runStage (stage, w, d);
    }

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 200; ++i)
        {
            const int j = i % 100;
            // For i = 140, j = 40 and 40 % 35 = 5, so the output must equal input 135, where the
            // second group of the second block starts; for i = 34 it holds input 0.
            EXPECT_EQ (wet.getSample (ch, i), in.getSample (ch, i - j % 35)) << i;
        }
    // Crush delays nothing, so the dry copy stays bit-identical.
    EXPECT_TRUE (Signals::bitIdentical (in, dry));
}

//==============================================================================
TEST (SizzleStage, ChainReportsGritLatencyOnlyWhileGritIsAudible)
{
    // Grit (mode 0) reports 220 samples at 44.1 kHz and 239 at 48 kHz, about twice that at the
    // doubled rates. Crush, exciter, zero amount and a disabled stage all report 0.
    struct Case { double rate; int mode; float amount; bool enabled; int latency; };
    const Case cases[] = {
        { 44100.0, 0, 50.0f, true, 220 }, { 48000.0, 0, 50.0f, true, 239 },
        { 88200.0, 0, 1.0f, true, 440 },  { 96000.0, 0, 100.0f, true, 479 },
        { 48000.0, 1, 50.0f, true, 0 },   { 48000.0, 2, 50.0f, true, 0 },
        { 48000.0, 0, 0.0f, true, 0 },    { 48000.0, 0, 50.0f, false, 0 },
    };

    for (const auto& c : cases)
    {
        // Mode, enable state and amount are set after prepare, so the reported latency must follow
        // these setters without a new prepare.
        MorvekProcessor chain;
        chain.prepare (Response::spec (c.rate));
        chain.sizzle.setMode (c.mode);
        chain.sizzle.setEnabled (c.enabled);
        chain.setAmount (MorvekProcessor::Amount::sizzle, c.amount);
        EXPECT_EQ (chain.getLatencySamples(), c.latency) << c.rate << " mode " << c.mode << " amount " << c.amount;
    }
}

TEST (SizzleStage, ImpulseThroughTheChainAtHalfMixIsOneClickInEveryMode)
{
    for (double rate : { 44100.0, 48000.0 })
        for (int mode : { 0, 1, 2 })
        {
            MorvekProcessor chain;
            // A fixed seed makes the grit noise repeat from run to run.
            chain.sizzle.setGritSeed (9);
            chain.sizzle.setMode (mode);
            chain.setMix (50.0f);
            chain.setAmount (MorvekProcessor::Amount::sizzle, 50.0f);
            // Here prepare comes after the settings, the reverse of the order in the latency
            // cases.
            chain.prepare (Response::spec (rate));

            // settle every ramp on silence, then send one impulse
            const int lead = (int) rate;
            auto b = Signals::impulse (2, lead + 4096, lead, 0.5f);
            Response::run (chain, b, 512);

            // peakAt ends on the first sample of largest magnitude on channel 0.
            int peakAt = 0;
            for (int i = 0; i < b.getNumSamples(); ++i)
                if (std::abs (b.getSample (0, i)) > std::abs (b.getSample (0, peakAt)))
                    peakAt = i;

            const float peak = std::abs (b.getSample (0, peakAt));
            // the other stages' oversampling smears the click over a few samples
            EXPECT_GT (peak, 0.05f) << rate << " mode " << mode;

            // the dry half and the processed half land together: nothing of note away from the peak
            for (int i = 0; i < b.getNumSamples(); ++i)
                if (std::abs (i - peakAt) > 40)
                    ASSERT_LT (std::abs (b.getSample (0, i)), 0.1f * peak) << rate << " mode " << mode << " sample " << i
                                                                           << ", peak at " << peakAt;
        }
}

TEST (SizzleStage, GritDryCopyIsDelayedBySameWholeSamplesAsTheLatencyPath)
{
    // The default mode 0 is grit.
    MorvekSizzleProcessor stage;
    stage.prepare (Response::spec (48000.0));
    stage.setAmount (30.0f);

    auto wet = Signals::noise (2, 512);
    // Impulse at sample 10; the dry path must pass it through unscaled.
    auto dry = Signals::impulse (2, 512, 10);
    runStage (stage, wet, dry);
    // The impulse must arrive exactly 241 samples later, with nothing before it.
    EXPECT_EQ (dry.getSample (0, 10 + 241), 1.0f);
    EXPECT_TRUE (isSilent (dry, 0, 10 + 241));
}

//==============================================================================
TEST (SizzleStage, GritNeverReplaysAudioFromBeforeAPause)
{
    // each pause leaves the grit lines unwritten for a while; what comes out after it
    // must be the new (silent) input, never the noise from before the pause
    enum Pause { amountZero, magnitudeZero, crushModeWithReset, bypassSwitch };

    // Four ways to pause grit: zero amount, zero magnitude, a switch to crush with a reset, and
    // bypass.
    for (auto pause : { amountZero, magnitudeZero, crushModeWithReset, bypassSwitch })
    {
        MorvekProcessor chain;
        // At mix 0 the output is the dry copy alone, so stale grit audio in its delay line would
        // show up directly.
        chain.setMix (0.0f);   // only the dry copy, delayed by the grit's dry path, reaches the output
        chain.heat.setEnabled (false);   // their oversamplers would ring on in the dry copy
        chain.clip.setEnabled (false);
        chain.prepare (Response::spec (48000.0));
        chain.setAmount (MorvekProcessor::Amount::sizzle, 60.0f);

        auto loud = Signals::noise (2, 2048);
        // Fills the grit lines with loud noise before the pause.
        Response::run (chain, loud, 512);

        switch (pause)
        {
            case amountZero:         chain.setAmount (MorvekProcessor::Amount::sizzle, 0.0f); break;
            case magnitudeZero:      chain.setMagnitude (0.0f); break;
            case crushModeWithReset: chain.sizzle.setMode (1); chain.sizzle.resetGrit(); break;
            case bypassSwitch:       chain.sizzle.setEnabled (false); break;
        }

        // More noise runs during the pause; stale lines could hold this noise or the earlier
        // noise.
        auto during = Signals::noise (2, 2048, 1.0f, 2);
        Response::run (chain, during, 512);

        switch (pause)
        {
            case amountZero:         chain.setAmount (MorvekProcessor::Amount::sizzle, 60.0f); break;
            case magnitudeZero:      chain.setMagnitude (100.0f); break;
            case crushModeWithReset: chain.sizzle.setMode (0); chain.sizzle.resetGrit(); break;
            case bypassSwitch:       chain.sizzle.setEnabled (true); break;
        }

        // after the pause the dry copy is the mix's only input; the old noise must not reach it
        auto quiet = Signals::impulse (2, 1024, 0, 0.0f);
        // Two 512-sample blocks of silence; any stale line content would appear as a nonzero
        // sample.
        Response::run (chain, quiet, 512);
        EXPECT_TRUE (isSilent (quiet, 0, 1024)) << "pause " << pause;
    }
}

TEST (SizzleStage, GritWetPathRestartsFromSilenceAfterReactivation)
{
    MorvekSizzleProcessor stage;
    stage.prepare (Response::spec (44100.0));
    stage.setAmount (80.0f);

    // The dry buffer holds different noise from the wet one, so both lines start out full.
    auto wet = Signals::noise (2, 512), dry = Signals::noise (2, 512, 1.0f, 4);
    runStage (stage, wet, dry);

    // At zero amount grit is inactive for one block, so its lines go unwritten.
    stage.setAmount (0.0f);
    wet = Signals::noise (2, 512, 1.0f, 5); dry = wet;
    runStage (stage, wet, dry);

    stage.setAmount (80.0f);
    juce::AudioBuffer<float> silentWet (2, 512), silentDry (2, 512);
    silentWet.clear(); silentDry.clear();
    // After reactivation on silent input both halves must be exactly zero: nothing from the first
    // block survives in either line.
    runStage (stage, silentWet, silentDry);
    EXPECT_TRUE (isSilent (silentWet, 0, 512));
    EXPECT_TRUE (isSilent (silentDry, 0, 512));
}

TEST (SizzleStage, AResetAskedForMidBlockWaitsForTheNextBlock)
{
    MorvekSizzleProcessor stage;
    stage.prepare (Response::spec (48000.0));
    stage.setAmount (40.0f);

    // A constant 1.0 from sample 0 on both channels.
    auto ones = [] { return Signals::step (2, 512, 0, 1.0f); };
    // Two warm-up blocks fill the delay lines with ones.
    for (int block = 0; block < 2; ++block)
    {
        auto w = ones(), d = ones();
        runStage (stage, w, d);
    }

    // another thread asks for a reset between this block's wet and dry halves
    for (auto ask : { 0, 1, 2 })
    {
        auto w = ones(), d = ones();
        Signals::Channels wc (w), dc (d);
        stage.processWithEnableRamp (wc.get(), wc.get(), 512, 2, 2);
        // Three kinds of request: resetGrit, setEnabled (true) on a stage already enabled, and
        // reset.
        switch (ask)
        {
            case 0:  stage.resetGrit(); break;
            case 1:  stage.setEnabled (true); break;
            default: stage.reset(); break;
        }
        stage.processDryPath (dc.get(), dc.get(), 512, 2, 2);

        // the running block still sees whole lines: its delayed ones are all there
        for (int i = 0; i < 512; ++i)
        {
            // The block already running ignores the request: the dry output is exactly 1 and the
            // wet output within 1e-6.
            ASSERT_EQ (d.getSample (0, i), 1.0f) << i;
            ASSERT_NEAR (w.getSample (0, i), 1.0f, 1e-6f) << i;
        }

        // the next block starts from cleared lines, wet and dry alike
        auto w2 = ones(), d2 = ones();
        runStage (stage, w2, d2);
        // The next block starts from cleared lines: 241 zero samples, then the step arrives at
        // 241.
        EXPECT_TRUE (isSilent (d2, 0, 241));
        EXPECT_EQ (d2.getSample (0, 241), 1.0f);
        // the noise moves the wet read by under three samples either way at this amount
        // (its band-pass passes at most 1.48 times full scale), so only the first 236
        // samples are silent whatever the noise does
        EXPECT_TRUE (isSilent (w2, 0, 236));
        // By sample 300 the wet path's delayed ones have arrived in full.
        EXPECT_NEAR (w2.getSample (0, 300), 1.0f, 1e-6f);

        // Two more blocks refill the lines before the next kind of request.
        for (int block = 0; block < 2; ++block)
        {
            auto w3 = ones(), d3 = ones();
            runStage (stage, w3, d3);
        }
    }
}

TEST (SizzleStage, ResetsFromAnotherThreadNeverBreakTheAudioThread)
{
    MorvekProcessor chain;
    chain.prepare (Response::spec (48000.0, 256));
    chain.setAmount (MorvekProcessor::Amount::sizzle, 100.0f);

    std::atomic<bool> running { true };
    // The other thread cycles resets, enables, modes 0 to 2 and amounts 0 to 100 as fast as it can
    // while the audio thread runs 400 blocks of 256.
    std::thread other ([&]
    {
        for (int i = 0; running.load(); ++i)
        {
            chain.sizzle.resetGrit();
            chain.sizzle.setEnabled (true);
            chain.sizzle.setMode (i % 3);
            chain.setAmount (MorvekProcessor::Amount::sizzle, (float) (i % 101));
        }
    });

    auto b = Signals::noise (2, 256 * 400);
    Response::run (chain, b, 256);
    running = false;
    other.join();

    // The check covers finite output and a peak below 4.0, not the sound itself.
    EXPECT_TRUE (Signals::allFinite (b));
    EXPECT_LT (b.getMagnitude (0, b.getNumSamples()), 4.0f);
}

//==============================================================================
TEST (SizzleStage, OutputStaysFiniteAcrossSampleRatesInEveryMode)
{
    // Nine rates from 11025 Hz to 192000 Hz, each mode at full amount over 40 blocks of 512.
    for (double rate : { 11025.0, 16000.0, 22050.0, 32000.0, 44100.0, 88200.0, 96000.0, 176400.0, 192000.0 })
        for (int mode : { 0, 1, 2 })
        {
            MorvekSizzleProcessor stage;
            stage.setMode (mode);
            stage.prepare (Response::spec (rate));
            stage.setAmount (100.0f);

            auto wet = Signals::noise (2, 512 * 40, 1.0f), dry = wet;
            for (int start = 0; start < wet.getNumSamples(); start += 512)
            {
                juce::AudioBuffer<float> w (wet.getArrayOfWritePointers(), 2, start, 512), d (dry.getArrayOfWritePointers(), 2, start, 512);
                runStage (stage, w, d);
            }
            EXPECT_TRUE (Signals::allFinite (wet)) << rate << " mode " << mode;
            EXPECT_LT (wet.getMagnitude (0, wet.getNumSamples()), 2.0f) << rate << " mode " << mode;
        }
}

TEST (SizzleStage, ProcessingNeverAllocatesOncePrepared)
{
    MorvekProcessor chain;
    chain.prepare (Response::spec (48000.0, 512));
    chain.setMix (50.0f);

    auto b = Signals::noise (2, 512);
    Signals::Channels ch (b);
    // block runs the chain in place on the same prepared-size buffer each time.
    auto block = [&] { chain.processWithEnableRamp (ch.get(), ch.get(), 512, 2, 2); };
    auto longBlock = Signals::noise (2, 2000);
    Signals::Channels lc (longBlock);

    // Allocations are counted from here until the final check.
    ScopedAllocationCounter counter;
    // Mode 0 comes again at the end to return to grit after the other modes.
    for (int mode : { 0, 1, 2, 0 })
    {
        chain.sizzle.setMode (mode);
        chain.sizzle.resetGrit();
        chain.setAmount (MorvekProcessor::Amount::sizzle, 70.0f);
        block(); block();
        chain.setAmount (MorvekProcessor::Amount::sizzle, 0.0f);
        block();
        chain.setAmount (MorvekProcessor::Amount::sizzle, 100.0f);
        chain.sizzle.setEnabled (false);
        block();
        chain.sizzle.setEnabled (true);
        block();
    }
    // a block longer than prepared is sliced, not reallocated
    chain.processWithEnableRamp (lc.get(), lc.get(), 2000, 2, 2);

    // No allocation through mode changes, resets, amount changes, bypass switching or the
    // oversized block.
    EXPECT_EQ (counter.getCount(), 0u);
}

TEST (SizzleStage, SameGritSeedSameOutput)
{
    auto render = [] (juce::int64 seed)
    {
        MorvekSizzleProcessor stage;
        stage.setGritSeed (seed);
        stage.prepare (Response::spec (48000.0));
        stage.setAmount (100.0f);
        auto wet = Signals::noise (2, 512), dry = wet;
        runStage (stage, wet, dry);
        return wet;
    };
    // The same seed must give bit-identical output, and a different seed must not.
    EXPECT_TRUE (Signals::bitIdentical (render (21), render (21)));
    EXPECT_FALSE (Signals::bitIdentical (render (21), render (22)));
}
