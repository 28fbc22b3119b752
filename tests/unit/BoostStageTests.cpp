/*
 * Tests the boost stage, whose centre frequency glides one step per sample toward a target set by
 * a 0–100 position and a mode, with the filters following the glided value per block. Checks cover
 * the 5 ms glide length, position-to-frequency mapping per mode, reso's shorter span, and the two
 * kick modes' band shapes against JUCE's reference coefficients. They also cover amount 0 being
 * flat except in reso, snare's level-dependent boost, finite output at extreme settings, and no
 * allocation while gliding.
 */
#include <gtest/gtest.h>
#include "dsp/chain/MorvekBoostProcessor.h"
#include "support/AllocationCounter.h"
#include "support/Response.h"

namespace
{
    // Silence isolates the glide and filter updates from any signal effect; blockSize controls how
    // often per-block work runs.
    void runSilence (MorvekBoostProcessor& stage, int samples, int blockSize)
    {
        juce::AudioBuffer<float> b (2, samples);
        b.clear();
        Response::run (stage, b, blockSize);
    }

    // Returned in dB so two cascaded sections' expected response is the sum of their values.
    double magnitudeDb (const juce::dsp::IIR::Coefficients<float>::Ptr& c, double hz, double rate)
    {
        return juce::Decibels::gainToDecibels (c->getMagnitudeForFrequency (hz, rate));
    }
}

TEST (BoostStage, GlideLengthIsFiveMillisecondsInSinglePrecision)
{
    struct Case { double rate; int steps; };
    // 5 ms computed in float and truncated: 44100 gives 220 (220.5), 22050 gives 110, while 48000
    // and 96000 give 239 and 479 because 0.005f is just under 0.005.
    for (const auto& c : { Case { 44100.0, 220 }, Case { 48000.0, 239 }, Case { 96000.0, 479 }, Case { 22050.0, 110 } })
    {
        MorvekBoostProcessor stage;
        stage.prepare (Response::spec (c.rate, 1));
        EXPECT_EQ (stage.getGlideLength(), c.steps) << c.rate;

        stage.setFrequency (100.0f);
        // The glide starts at 17 Hz and must arrive at 1046 exactly on the last step, not one step
        // early.
        runSilence (stage, c.steps - 1, 1);
        EXPECT_LT (stage.getAppliedFrequency(), 1046.0f) << c.rate;
        runSilence (stage, 1, 1);
        EXPECT_EQ (stage.getAppliedFrequency(), 1046.0f) << c.rate;
    }
}

TEST (BoostStage, GlideIsSteppedOncePerSampleAndFiltersFollowPerBlock)
{
    MorvekBoostProcessor stage;
    stage.prepare (Response::spec (44100.0, 64));
    stage.setFrequency (100.0f);

    // the reference takes one step per sample, as the glide itself does
    juce::LinearRamp reference (17.0f);
    reference.reset (220);
    reference.setTargetValue (1046.0f);

    for (int block = 0; block < 4; ++block)
    {
        for (int i = 0; i < 64; ++i)
            reference.getNextValue();
        runSilence (stage, 64, 64);
        EXPECT_EQ (stage.getAppliedFrequency(), reference.getCurrentValue()) << "after block " << block;
    }

    EXPECT_EQ (stage.getAppliedFrequency(), 1046.0f);
}

TEST (BoostStage, PositionAndModeGiveTheFrequency)
{
    struct Case { int mode; float position; float hz; };
    // Position maps linearly from 17 Hz to the mode's top, 1046 Hz for the kick and snare modes
    // and 300 Hz for reso; position 50 in kick2 gives 17 + 0.5 × 1029 = 531.5.
    for (const auto& c : { Case { MorvekBoostProcessor::kick1, 100.0f, 1046.0f }, Case { MorvekBoostProcessor::kick2, 100.0f, 1046.0f },
                           Case { MorvekBoostProcessor::snare, 100.0f, 1046.0f }, Case { MorvekBoostProcessor::reso, 100.0f, 300.0f },
                           Case { MorvekBoostProcessor::kick1, 0.0f, 17.0f }, Case { MorvekBoostProcessor::reso, 0.0f, 17.0f },
                           Case { MorvekBoostProcessor::kick2, 50.0f, 531.5f } })
    {
        MorvekBoostProcessor stage;
        stage.prepare (Response::spec (44100.0));
        stage.setMode (c.mode);
        stage.setFrequency (c.position);
        runSilence (stage, 1024, 512);
        EXPECT_FLOAT_EQ (stage.getAppliedFrequency(), c.hz) << c.mode << " at " << c.position;
    }
}

TEST (BoostStage, SwitchingToResoGlidesToItsShorterSpan)
{
    MorvekBoostProcessor stage;
    stage.prepare (Response::spec (44100.0, 100));
    stage.setFrequency (100.0f);
    runSilence (stage, 1000, 100);
    ASSERT_EQ (stage.getAppliedFrequency(), 1046.0f);

    // The target drops to 300 Hz: after 100 samples the 220-step glide is still under way, and
    // after 300 samples it has arrived.
    stage.setMode (MorvekBoostProcessor::reso);
    runSilence (stage, 100, 100);
    EXPECT_LT (stage.getAppliedFrequency(), 1046.0f);
    EXPECT_GT (stage.getAppliedFrequency(), 300.0f);
    runSilence (stage, 200, 100);
    EXPECT_EQ (stage.getAppliedFrequency(), 300.0f);
}

TEST (BoostStage, KickModesShapeTheirBands)
{
    // position 50 puts f at 531.5 Hz: "Kick 1" shelves at f (+5.75 dB) and 3.2 f (-3.45 dB),
    // "Kick 2" peaks at f (+9 dB, Q 0.79) and 2 f (-7.5 dB, Q 1.01) at amount 100
    const double rate = 48000.0;
    const float f = 531.5f;
    using C = juce::dsp::IIR::Coefficients<float>;
    const auto g = [] (float db) { return juce::Decibels::decibelsToGain (db); };

    struct Case { int mode; C::Ptr first, second; };
    const Case cases[] = {
        { MorvekBoostProcessor::kick1, C::makeLowShelf (rate, f, 0.707f, g (5.75f)), C::makeLowShelf (rate, 3.2f * f, 0.707f, g (-3.45f)) },
        { MorvekBoostProcessor::kick2, C::makePeakFilter (rate, f, 0.79f, g (9.0f)), C::makePeakFilter (rate, 2.0f * f, 1.01f, g (-7.5f)) },
    };

    for (const auto& c : cases)
        for (double probe : { 40.0, 531.5, 1063.0, 1700.0, 8000.0 })
        {
            MorvekBoostProcessor stage;
            stage.setMode (c.mode);
            stage.setFrequency (50.0f);
            stage.setAmount (100.0f);
            stage.prepare (Response::spec (rate));

            // The stage's gain at each probe must equal the sum of both sections' dB responses
            // within 0.05 dB.
            const double expected = magnitudeDb (c.first, probe, rate) + magnitudeDb (c.second, probe, rate);
            EXPECT_NEAR (Response::sineGainDb (stage, probe, rate), expected, 0.05) << "mode " << c.mode << " at " << probe << " Hz";
        }
}

TEST (BoostStage, AmountZeroIsFlatExceptReso)
{
    // At amount 0 the kick and snare modes must read 0 dB at every probe, while reso still shapes
    // 100 Hz by more than 0.5 dB.
    for (int mode : { MorvekBoostProcessor::kick1, MorvekBoostProcessor::kick2, MorvekBoostProcessor::snare })
        for (double probe : { 40.0, 300.0, 3000.0 })
        {
            MorvekBoostProcessor stage;
            stage.setMode (mode);
            stage.setFrequency (30.0f);
            stage.prepare (Response::spec (44100.0));
            EXPECT_NEAR (Response::sineGainDb (stage, probe, 44100.0), 0.0, 0.01) << mode << " at " << probe;
        }

    MorvekBoostProcessor stage;
    stage.setMode (MorvekBoostProcessor::reso);
    stage.setFrequency (50.0f);
    stage.prepare (Response::spec (44100.0));
    EXPECT_GT (std::abs (Response::sineGainDb (stage, 100.0, 44100.0)), 0.5);
}

TEST (BoostStage, SnareBoostsLoudHitsOnlyByHowFarTheyRiseOverTheThreshold)
{
    // At amount 100 the band wakes above -25 dB and gives up to +20 dB. The detector hears the
    // sine through a band of two second-order Butterworth edges at f / c and f c, with
    // c = sqrt (1 + 1 / (4 q^2)) + 1 / (2 q) for q 0.8; the settled gain is how far the sine's
    // peak there stands over the threshold, limited to the range.
    constexpr double thresholdDb = -25.0, rangeDb = 20.0, hz = 17.0 + 24.0 * 1029.0 / 100.0, q = 0.8;
    // hz is position 24 on the 17–1046 span: 17 + 0.24 × 1029 = 263.96 Hz. For q = 0.8, c ≈ 1.804,
    // so bandLoss ≈ 1.094, about 0.78 dB.
    const double edgeRatio = std::sqrt (1.0 + 1.0 / (4.0 * q * q)) + 1.0 / (2.0 * q);
    const double bandLoss = 1.0 + std::pow (1.0 / edgeRatio, 4.0);   // both edges, each sqrt (1 + (1 / c)^4)

    struct Case { float amplitude; double toleranceDb; };
    // Amplitude 0.01 sits about 16 dB under the threshold, so it expects 0 dB. Amplitudes 0.2 and
    // 0.5 fall inside the range at about 10.2 and 18.2 dB. Amplitude 0.9 would give 23.3 dB, which
    // is limited to 20.
    for (const auto& c : { Case { 0.01f, 0.01 }, Case { 0.2f, 0.5 }, Case { 0.5f, 0.5 }, Case { 0.9f, 0.05 } })
    {
        MorvekBoostProcessor stage;
        stage.setMode (MorvekBoostProcessor::snare);
        stage.setFrequency (24.0f);
        stage.setAmount (100.0f);
        stage.prepare (Response::spec (44100.0));

        const int length = 44100;
        auto b = Signals::sine (2, length, hz, 44100.0, c.amplitude);
        Response::run (stage, b, 512);
        // The gain is read from the peak of the second half, after the detector has settled.
        const double gainDb = juce::Decibels::gainToDecibels ((double) Response::peakFrom (b, 0, length / 2) / c.amplitude);

        const double overDb = juce::Decibels::gainToDecibels (c.amplitude / bandLoss) - thresholdDb;
        const double expectedDb = juce::jlimit (0.0, rangeDb, overDb);
        EXPECT_NEAR (gainDb, expectedDb, c.toleranceDb) << c.amplitude;
    }
}

TEST (BoostStage, FiniteAtEveryRateWithExtremeSettings)
{
    for (double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (int mode = 0; mode < 4; ++mode)
            for (float position : { 0.0f, 100.0f })
            {
                MorvekBoostProcessor stage;
                stage.setMode (mode);
                stage.setFrequency (position);
                stage.setAmount (100.0f);
                stage.prepare (Response::spec (rate));

                auto b = Signals::noise (2, (int) rate / 4, 1.0f);
                // One sample at 1e5 leaves the filters ringing; the position then jumps across the
                // whole span, so the glide and the filter updates run on that state.
                b.setSample (0, 10, 1.0e5f);
                Response::run (stage, b, 512);
                stage.setFrequency (100.0f - position);
                Response::run (stage, b, 512);
                EXPECT_TRUE (Signals::allFinite (b)) << rate << " Hz, mode " << mode << ", position " << position;
            }
}

TEST (BoostStage, NothingIsAllocatedWhileGlidingOrChangingSettings)
{
    MorvekBoostProcessor stage;
    stage.prepare (Response::spec (48000.0, 64));
    auto b = Signals::noise (2, 64, 0.5f);
    Signals::Channels ch (b);

    // Mode, amount and position changes all happen inside the counted scope.
    ScopedAllocationCounter counter;
    for (int mode = 0; mode < 4; ++mode)
    {
        stage.setMode (mode);
        stage.setAmount (25.0f * (float) mode + 10.0f);
        stage.setFrequency (mode % 2 == 0 ? 90.0f : 5.0f);
        for (int block = 0; block < 8; ++block) // 512 samples: past the end of the 239-step glide
            stage.processWithEnableRamp (ch.get(), ch.get(), 64, 2, 2);
    }
    EXPECT_EQ (counter.getCount(), 0u);
}
