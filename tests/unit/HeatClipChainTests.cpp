/*
 * Tests the Heat and Clip stages of MorvekProcessor together, with every other stage switched off
 * by setUp. Each test builds a fresh chain, passes a whole buffer through it and compares the
 * result with a hand-built expectation. Depending on the test, that expectation is a dry copy run
 * through ReferenceOversampler once per enabled stage, the untouched input, the output at another
 * sample rate, or a bound on the magnitude. setUp finishes with prepare, so every setting is in
 * place before the first run.
 */
#include <gtest/gtest.h>

#include "dsp/chain/MorvekProcessor.h"
#include "support/Response.h"
#include "support/Signals.h"
#include "support/OversampledReference.h"

namespace
{
    // Heat gets mode as is and Clip gets mode % 2, so Clip only ever sees 0 or 1; mode 3, for
    // example, puts Heat in mode 3 and Clip in mode 1.
    struct Stages { bool heat; bool clip; int mode; };

    /** The chain with every stage off except Heat and/or Clip, at full amount. */
    void setUp (MorvekProcessor& chain, const Stages& s, float mixPercent, double rate, int blockSize)
    {
        // All seven other stages are disabled, so only Heat and Clip can change the signal or add
        // delay.
        for (auto* stage : std::initializer_list<juce::QBXProcessorBase*> { &chain.filter, &chain.eq, &chain.punch, &chain.boost,
                                                                             &chain.body, &chain.sizzle, &chain.width })
            stage->setEnabled (false);

        chain.heat.setEnabled (s.heat);
        chain.clip.setEnabled (s.clip);
        chain.heat.setMode (s.mode);
        chain.clip.setMode (s.mode % 2);
        // A disabled stage also gets amount 0, so the switched-off test raises both amounts again
        // afterwards to show that disabling alone keeps the dry copy undelayed.
        chain.setAmount (MorvekProcessor::Amount::heat, s.heat ? 100.0f : 0.0f);
        chain.setAmount (MorvekProcessor::Amount::clip, s.clip ? 100.0f : 0.0f);
        chain.setMix (mixPercent);
        chain.prepare (Response::spec (rate, blockSize));
    }

    // The buffer is taken by value, so each call works on its own copy and a shared input such as
    // the impulse stays unchanged for the next chain.
    juce::AudioBuffer<float> run (MorvekProcessor& chain, juce::AudioBuffer<float> buffer)
    {
        Response::runWhole (chain, buffer);
        return buffer;
    }

    // Returns the index of the largest absolute sample in channel 0. On a tie the earliest index
    // is kept, because only a strictly larger value replaces best.
    int peakIndex (const juce::AudioBuffer<float>& b)
    {
        int best = 0;
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (std::abs (b.getSample (0, i)) > std::abs (b.getSample (0, best)))
                best = i;
        return best;
    }
}

TEST (HeatClipChain, ImpulseAtHalfMixComesOutAsOneClick)
{
    const int length = 256, position = 40;
    const auto impulse = Signals::impulse (2, length, position, 0.5f);

    for (const auto& s : { Stages { true, false, 0 }, Stages { true, false, 1 }, Stages { true, false, 3 },
                           Stages { false, true, 0 }, Stages { false, true, 1 }, Stages { true, true, 2 } })
    {
        const std::string what = std::string (s.heat ? "heat " : "") + (s.clip ? "clip " : "") + "mode " + std::to_string (s.mode);

        // The two chains differ only in mix (100 and 50), so the half-mix output can be checked as
        // the average of the dry and wet outputs.
        MorvekProcessor wetChain, halfChain;
        setUp (wetChain, s, 100.0f, 48000.0, length);
        setUp (halfChain, s, 50.0f, 48000.0, length);

        const auto wet = run (wetChain, impulse);
        const auto half = run (halfChain, impulse);

        // the dry copy, delayed by one pass through the filters per enabled stage
        auto dry = impulse;
        // Each enabled stage gets its own reference with its own filter state, so with both stages
        // on the dry copy is filtered twice.
        ReferenceOversampler heatFilters (length), clipFilters (length);
        if (s.heat) heatFilters.run (dry);
        if (s.clip) clipFilters.run (dry);

        // At 50 % mix, each output sample must equal half the delayed dry plus half the wet,
        // within 1e-6.
        for (int i = 0; i < length; ++i)
            ASSERT_NEAR (half.getSample (0, i), 0.5f * dry.getSample (0, i) + 0.5f * wet.getSample (0, i), 1.0e-6f) << what << ", sample " << i;

        // one click: dry and wet peak together, and where an undelayed dry copy would have put
        // a second click of half the impulse there is next to nothing
        EXPECT_EQ (peakIndex (dry), peakIndex (wet)) << what;
        EXPECT_EQ (peakIndex (half), peakIndex (wet)) << what;
        // The filter delay moves the single click past the impulse's position 40.
        EXPECT_GT (peakIndex (half), position) << what;

        // Samples 0 to 40 must stay below 0.01. An undelayed dry copy would show 0.25 at sample
        // 40, which is half the mix times the 0.5 impulse.
        for (int i = 0; i <= position; ++i)
            ASSERT_LT (std::abs (half.getSample (0, i)), 0.01f) << what << ", sample " << i;
    }
}

TEST (HeatClipChain, StagesSwitchedOffLeaveTheDryCopyUndelayed)
{
    const int length = 128;
    MorvekProcessor chain;
    // Both stages are off at mix 0 and then get full amounts. The output must match the input bit
    // for bit, so neither the amount nor any filter delay reaches the signal.
    setUp (chain, { false, false, 0 }, 0.0f, 44100.0, length);
    chain.setAmount (MorvekProcessor::Amount::heat, 100.0f);
    chain.setAmount (MorvekProcessor::Amount::clip, 100.0f);

    const auto impulse = Signals::impulse (2, length, 10, 0.7f);
    EXPECT_TRUE (Signals::bitIdentical (run (chain, impulse), impulse));
}

TEST (HeatClipChain, OutputIsTheSameAtEverySampleRate)
{
    // Nothing in these stages is tuned in hertz: the half-band filters sit at a fixed share
    // of the rate, so no setting reaches half the sample rate and the samples come out the
    // same at any rate the plug-in accepts.
    const int length = 2048;
    const auto input = Signals::noise (2, length, 4.0f, 13); // about +12 dBFS

    for (int mode : { 0, 1, 2, 3 })
    {
        // The first rate's output, at 44100 Hz, becomes the reference; every later rate must match
        // it bit for bit.
        std::optional<juce::AudioBuffer<float>> reference;

        for (double rate : { 44100.0, 22050.0, 32000.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 384000.0 })
        {
            MorvekProcessor chain;
            setUp (chain, { true, true, mode }, 60.0f, rate, 512);
            const auto out = run (chain, input);

            // Finiteness is checked first, so a NaN is reported as such and not as a mismatch.
            ASSERT_TRUE (Signals::allFinite (out)) << "mode " << mode << " at " << rate << " Hz";

            if (! reference)
                reference = out;
            else
                EXPECT_TRUE (Signals::bitIdentical (*reference, out)) << "mode " << mode << " at " << rate << " Hz";
        }
    }
}

TEST (HeatClipChain, ExtremeInputStaysFiniteAndBounded)
{
    const int length = 1024;
    for (double rate : { 22050.0, 44100.0, 192000.0 })
        for (int mode : { 0, 1, 2, 3 })
        {
            MorvekProcessor chain;
            setUp (chain, { true, true, mode }, 100.0f, rate, 256);

            // Noise at amplitude 1000, with one sample of +1e30 on channel 0 and one of -1e30 on
            // channel 1. Each channel must stay finite and peak at or below 0.99.
            auto input = Signals::noise (2, length, 1000.0f, 17);
            input.setSample (0, 100, 1.0e30f);
            input.setSample (1, 200, -1.0e30f);
            const auto out = run (chain, input);

            ASSERT_TRUE (Signals::allFinite (out)) << "mode " << mode << " at " << rate << " Hz";
            for (int c = 0; c < 2; ++c)
                EXPECT_LE (out.getMagnitude (c, 0, length), 0.99f) << "mode " << mode << " at " << rate << " Hz";
        }
}
