/*
 * Runs the filter stage, the EQ and the default processor chain over noise at ten sample rates,
 * with default, extreme and mid-signal changed settings, and requires the output to stay finite
 * and bounded. A second test requires that processing, setters, updateFilters and reset perform no
 * heap allocation once prepare has run. A third requires that one 3000-sample call gives
 * bit-identical output to 64-sample blocks. Settings are applied before prepare, and Response::run
 * feeds each signal to a stage in blocks.
 */
#include <gtest/gtest.h>

#include "dsp/chain/MorvekProcessor.h"
#include "support/AllocationCounter.h"
#include "support/ReferenceFilters.h"
#include "support/Response.h"

namespace
{
    // Each rate is run for half a second of samples, computed as rate / 2.
    const double allRates[] { 22050.0, 24000.0, 32000.0, 40000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

    // The later values are applied after the first half second. In "gliding across" this swaps the
    // high-pass and low-pass ends mid-signal.
    struct FilterSettings { const char* name; float highPass, lowPass, tilt; float laterHighPass, laterLowPass; };
    const FilterSettings filterCases[] {
        { "defaults",            16.0f, 20000.0f, 50.0f,  16.0f, 20000.0f },
        { "both at the top",     20000.0f, 20000.0f, 100.0f, 20000.0f, 20000.0f },
        { "both at the bottom",  20.0f, 20.0f, 0.0f,     20.0f, 20.0f },
        { "gliding across",      20.0f, 20000.0f, 0.0f,  20000.0f, 20.0f },
    };

    struct EQSettings { const char* name; float gainDb, lowHz, midHz, highHz; };
    const EQSettings eqCases[] {
        { "defaults",            0.0f, 50.0f, 195.0f, 5000.0f },
        { "boosts at the top",   25.0f, 20000.0f, 20000.0f, 20000.0f },
        { "cuts at the bottom",  -25.0f, 20.0f, 20.0f, 20.0f },
        { "silent at the top",   -100.0f, 20000.0f, 20000.0f, 20000.0f },
    };

    constexpr int blockSize = 512;

    void expectSane (const juce::AudioBuffer<float>& b, double rate, const char* what)
    {
        // ASSERT_TRUE inside a void helper returns from the helper only, so a non-finite buffer
        // skips the magnitude check but the test goes on.
        ASSERT_TRUE (Signals::allFinite (b)) << what << " at " << rate << " Hz";
        // three bands of +25 dB on noise of 0.5 stay well below this; a filter that runs away does not
        EXPECT_LT (b.getMagnitude (0, b.getNumSamples()), 1.0e4f) << what << " at " << rate << " Hz";
    }
}

TEST (FilterEQRobustness, EverySampleRateStaysFiniteWithDefaultsAndExtremeSettings)
{
    for (double rate : allRates)
    {
        // The number of samples in half a second, for example 22050 at 44100 Hz.
        const int half = (int) rate / 2;

        for (const auto& s : filterCases)
        {
            MorvekFilterProcessor stage;
            stage.setHighPassFrequency (s.highPass);
            stage.setLowPassFrequency (s.lowPass);
            stage.setTilt (s.tilt);
            stage.prepare (Response::spec (rate, blockSize));

            auto signal = Signals::noise (2, 2 * half, 0.5f);
            // first and second share the signal's memory, starting at 0 and at half. Processing
            // them in turn advances one continuous signal, and expectSane then checks both halves
            // together.
            juce::AudioBuffer<float> first (signal.getArrayOfWritePointers(), 2, 0, half);
            juce::AudioBuffer<float> second (signal.getArrayOfWritePointers(), 2, half, half);
            Response::run (stage, first, blockSize);
            stage.setHighPassFrequency (s.laterHighPass);
            stage.setLowPassFrequency (s.laterLowPass);
            Response::run (stage, second, blockSize);

            expectSane (signal, rate, s.name);
        }

        for (const auto& s : eqCases)
        {
            MorvekEQProcessor eq;
            eq.setLowShelfFrequency (s.lowHz);
            eq.setMidPeakFrequency (s.midHz);
            eq.setHighShelfFrequency (s.highHz);
            // A pointer-to-member loop applies the same linear gain to all three bands; -100 dB
            // makes the "silent" case nearly zero.
            for (auto setGain : { &MorvekEQProcessor::setLowShelfGain, &MorvekEQProcessor::setMidPeakGain, &MorvekEQProcessor::setHighShelfGain })
                (eq.*setGain) (QBX::decibelsToGain (s.gainDb));
            // updateFilters runs before prepare here, so coefficients are set before the sample
            // rate is known.
            eq.updateFilters();
            eq.prepare (Response::spec (rate, blockSize));

            auto signal = Signals::noise (2, half, 0.5f);
            Response::run (eq, signal, blockSize);

            expectSane (signal, rate, s.name);
        }

        // the whole chain as the processor builds it
        auto chain = std::make_unique<MorvekProcessor>();
        chain->prepare (Response::spec (rate, blockSize));
        auto signal = Signals::noise (2, half, 0.5f);
        Response::run (*chain, signal, blockSize);
        expectSane (signal, rate, "chain defaults");
    }
}

TEST (FilterEQRobustness, ProcessingAndSettingChangesNeverAllocateAfterPrepare)
{
    MorvekFilterProcessor filter;
    MorvekEQProcessor eq;
    filter.prepare (Response::spec (48000.0, blockSize));
    eq.updateFilters();
    eq.prepare (Response::spec (48000.0, blockSize));
    auto signal = Signals::noise (2, 4 * blockSize);

    // Counting starts after prepare and after the noise buffer is made, so only the calls that
    // follow are counted.
    ScopedAllocationCounter counter;

    Response::run (filter, signal, blockSize);
    Response::run (eq, signal, blockSize);

    filter.setHighPassFrequency (800.0f);
    filter.setLowPassFrequency (3000.0f);
    filter.setTilt (90.0f);
    eq.setLowShelfGain (QBX::decibelsToGain (-12.0f));
    eq.setMidPeakFrequency (2500.0f);
    eq.setHighShelfGain (0.0f);
    eq.updateFilters();

    Response::run (filter, signal, blockSize);
    Response::run (eq, signal, blockSize);
    eq.reset();
    Response::run (eq, signal, blockSize);

    EXPECT_EQ (0u, counter.getCount());
    // A high-pass still below its new 800 Hz setting shows the frequency moves towards it over
    // time.
    EXPECT_LT (filter.getHighPassFrequency(), 800.0f) << "the glide must have run during the counted blocks";
}

TEST (FilterEQRobustness, ABlockLongerThanPreparedMatchesPreparedSizeBlocks)
{
    auto makeEQ = []
    {
        auto eq = std::make_unique<MorvekEQProcessor>();
        eq->setLowShelfGain (QBX::decibelsToGain (8.0f));
        eq->setMidPeakGain (QBX::decibelsToGain (-6.0f));
        eq->setHighShelfGain (QBX::decibelsToGain (4.0f));
        eq->updateFilters();
        // Prepared for 64-sample blocks; one stage then gets the 3000 samples in a single call,
        // the other in 64-sample blocks.
        eq->prepare (Response::spec (48000.0, 64));
        return eq;
    };

    auto longBlocks = makeEQ();
    auto shortBlocks = makeEQ();
    auto ours = Signals::noise (2, 3000);
    // A copy, so both stages start from the same noise.
    auto theirs = ours;
    Response::run (*longBlocks, ours, 3000);
    Response::run (*shortBlocks, theirs, 64);

    EXPECT_TRUE (Signals::bitIdentical (ours, theirs));
}
