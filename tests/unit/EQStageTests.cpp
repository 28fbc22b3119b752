/*
 * Tests the three-band EQ stage (low shelf, mid peak and high shelf) against JUCE's own designs
 * with Q 0.707. It checks bit-for-bit agreement in band order at several rates, flatness at the
 * defaults, settings that take effect only after updateFilters, redesign on prepare and on reset,
 * and finite deep cuts at zero band gain. Bands holds the decibels and frequencies, apply pushes
 * them and calls updateFilters, and referenceEQ runs JUCE's designs in a chosen order.
 */
#include <gtest/gtest.h>

#include "dsp/GainProcessor.h"
#include "dsp/chain/MorvekEQProcessor.h"
#include "support/AllocationCounter.h"
#include "support/ReferenceFilters.h"
#include "support/Response.h"

using Reference::Coefficients;

namespace
{
    struct Bands
    {
        // All gains default to 0 dB, which the flatness test relies on.
        float lowDb = 0.0f, midDb = 0.0f, highDb = 0.0f;
        float lowHz = 50.0f, midHz = 195.0f, highHz = 5000.0f;
    };

    void apply (MorvekEQProcessor& eq, const Bands& b)
    {
        eq.setLowShelfGain (QBX::decibelsToGain (b.lowDb));
        eq.setMidPeakGain (QBX::decibelsToGain (b.midDb));
        eq.setHighShelfGain (QBX::decibelsToGain (b.highDb));
        eq.setLowShelfFrequency (b.lowHz);
        eq.setMidPeakFrequency (b.midHz);
        eq.setHighShelfFrequency (b.highHz);
        eq.updateFilters();
    }

    // apply runs before prepare, so prepare designs the bands with these settings.
    std::unique_ptr<MorvekEQProcessor> preparedEQ (double rate, int blockSize, const Bands& b)
    {
        auto eq = std::make_unique<MorvekEQProcessor>();
        apply (*eq, b);
        eq->prepare (Response::spec (rate, blockSize));
        return eq;
    }

    /** JUCE's three designs run over the buffer in the given order of bands (0 low, 1 mid, 2 high). */
    juce::AudioBuffer<float> referenceEQ (const juce::AudioBuffer<float>& input, double rate, const Bands& b,
                                          std::array<int, 3> order = { 0, 1, 2 })
    {
        std::array<Reference::StereoFilter, 3> bands;
        bands[0].install (Coefficients::makeLowShelf (rate, b.lowHz, 0.707f, QBX::decibelsToGain (b.lowDb)));
        bands[1].install (Coefficients::makePeakFilter (rate, b.midHz, 0.707f, QBX::decibelsToGain (b.midDb)));
        bands[2].install (Coefficients::makeHighShelf (rate, b.highHz, 0.707f, QBX::decibelsToGain (b.highDb)));

        auto out = input;
        // Each band runs over the whole buffer in turn; because biquads in float are not
        // commutative bit for bit, order shows in the output.
        for (int band : order)
            bands[(size_t) band].run (out);
        return out;
    }
}

TEST (EQStage, RunsLowShelfMidPeakHighShelfInThatOrderAsJuceDesignsThem)
{
    const Bands cases[] {
        { 12.0f, -9.0f, 6.0f, 120.0f, 800.0f, 3000.0f },
        { -25.0f, 25.0f, -25.0f, 20.0f, 1000.0f, 20000.0f },
        { 25.0f, 0.0f, 25.0f, 20000.0f, 20.0f, 20.0f },
    };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& b : cases)
        {
            auto eq = preparedEQ (rate, 256, b);
            auto signal = Signals::noise (2, 2048);
            const auto expected = referenceEQ (signal, rate, b);
            // The reversed order is computed only to prove that each case can reveal a wrong band
            // order.
            const auto reversed = referenceEQ (signal, rate, b, { 2, 1, 0 });
            Response::run (*eq, signal, 256);

            EXPECT_TRUE (Signals::bitIdentical (signal, expected)) << rate << " Hz, low " << b.lowDb << " dB";
            EXPECT_FALSE (Signals::bitIdentical (expected, reversed)) << "this case cannot tell the order of the bands";
        }
}

TEST (EQStage, IsFlatAtItsDefaults)
{
    auto eq = preparedEQ (48000.0, 512, {});
    auto signal = Signals::noise (2, 4096);
    const auto original = signal;
    Response::run (*eq, signal, 512);

    EXPECT_LT (Reference::maxDifference (signal, original), 1.0e-5f);
}

TEST (EQStage, SettingsTakeEffectWithTheNextUpdateAtABlockBoundary)
{
    auto eq = preparedEQ (48000.0, 256, {});
    auto signal = Signals::noise (2, 768);
    auto expected = signal;

    // These buffers refer to thirds of signal without copying, so running them processes signal in
    // place.
    juce::AudioBuffer<float> first (signal.getArrayOfWritePointers(), 2, 0, 256);
    Response::run (*eq, first, 256);
    // The mid settings change here, but without updateFilters the second third still uses the flat
    // design.
    eq->setMidPeakGain (QBX::decibelsToGain (12.0f));
    eq->setMidPeakFrequency (1000.0f);
    juce::AudioBuffer<float> second (signal.getArrayOfWritePointers(), 2, 256, 256);
    Response::run (*eq, second, 256);
    // The +12 dB peak at 1000 Hz takes effect only now, from sample 512.
    eq->updateFilters();
    juce::AudioBuffer<float> third (signal.getArrayOfWritePointers(), 2, 512, 256);
    Response::run (*eq, third, 256);

    std::array<Reference::StereoFilter, 3> bands;
    bands[0].install (Coefficients::makeLowShelf (48000.0, 50.0f, 0.707f, 1.0f));
    bands[1].install (Coefficients::makePeakFilter (48000.0, 195.0f, 0.707f, 1.0f));
    bands[2].install (Coefficients::makeHighShelf (48000.0, 5000.0f, 0.707f, 1.0f));
    // The reference filters keep their state across the thirds, just as the stage's bands do.
    for (int start = 0; start < 768; start += 256)
    {
        if (start == 512)
            bands[1].install (Coefficients::makePeakFilter (48000.0, 1000.0f, 0.707f, QBX::decibelsToGain (12.0f)));
        for (auto& band : bands)
            band.run (expected, start, 256);
    }

    EXPECT_TRUE (Signals::bitIdentical (signal, expected));
}

TEST (EQStage, PrepareRedesignsTheBandsForTheNewSampleRate)
{
    const Bands b { 9.0f, -12.0f, 6.0f, 100.0f, 700.0f, 4000.0f };
    auto eq = preparedEQ (44100.0, 256, b);
    auto warmUp = Signals::noise (2, 256);
    Response::run (*eq, warmUp, 256);

    // Preparing at the new rate redesigns the bands with the settings given before.
    eq->prepare (Response::spec (96000.0, 256));

    // the bands keep their state across prepare: let it die away before comparing
    juce::AudioBuffer<float> silence (2, 96000);
    // A full second of silence at 96 kHz lets the state left from 44.1 kHz decay below the
    // tolerance.
    silence.clear();
    Response::run (*eq, silence, 256);

    auto signal = Signals::noise (2, 2048, 1.0f, 5);
    const auto expected = referenceEQ (signal, 96000.0, b);
    const auto oldRate = referenceEQ (signal, 44100.0, b);
    Response::run (*eq, signal, 256);

    EXPECT_LT (Reference::maxDifference (signal, expected), 1.0e-5f);
    EXPECT_GT (Reference::maxDifference (expected, oldRate), 1.0e-2f) << "the two rates must differ for this check to mean anything";
}

TEST (EQStage, ABandGainOfZeroStaysFiniteAndCutsThatBandDeeply)
{
    struct Case { Bands bands; double probeHz; };
    const Case cases[] {
        { { -100.0f, 0.0f, 0.0f }, 20.0 },
        { { 0.0f, -120.0f, 0.0f }, 195.0 },
        { { 0.0f, 0.0f, -100.0f }, 18000.0 },
    };

    for (const auto& tc : cases)
    {
        // the band starts at +12 dB with a full filter state, then drops to a gain of 0
        Bands loud = tc.bands;
        // The band this case drives to -100 dB or below is set to +12 dB for the warm-up, so it
        // holds boosted state when its gain drops.
        for (auto* db : { &loud.lowDb, &loud.midDb, &loud.highDb })
            if (*db <= -100.0f)
                *db = 12.0f;

        auto eq = preparedEQ (48000.0, 512, loud);
        auto warmUp = Signals::noise (2, 4096);
        Response::run (*eq, warmUp, 512);

        apply (*eq, tc.bands);
        auto probe = Signals::sine (2, 96000, tc.probeHz, 48000.0);
        // Input level is measured over the first 48000 samples, one second at 48 kHz.
        const auto inputDb = Reference::rmsDecibels (probe, 0, 48000);
        Response::run (*eq, probe, 512);

        ASSERT_TRUE (Signals::allFinite (probe)) << tc.probeHz << " Hz";
        // Output is measured over the same first second, including the transition out of the
        // boosted state, and must fall more than 40 dB.
        EXPECT_LT (Reference::rmsDecibels (probe, 0, 48000) - inputDb, -40.0f) << tc.probeHz << " Hz";
    }
}

TEST (EQStage, ResetClearsTheStateAndRedesigns)
{
    const Bands b { 6.0f, 6.0f, 6.0f, 200.0f, 1000.0f, 6000.0f };
    auto eq = preparedEQ (48000.0, 256, b);
    auto noise = Signals::noise (2, 1024);
    Response::run (*eq, noise, 256);

    // reset must clear the noise-filled state and redesign the bands, so the output matches fresh
    // reference filters bit for bit.
    eq->reset();
    auto signal = Signals::noise (2, 512, 1.0f, 9);
    const auto expected = referenceEQ (signal, 48000.0, b);
    Response::run (*eq, signal, 256);

    EXPECT_TRUE (Signals::bitIdentical (signal, expected));
}
