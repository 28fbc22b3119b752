/*
 * Tests a single dynamic EQ band in five ways: where its detector band edges fall, that it passes
 * the signal bit for bit below threshold, that its gain stops at the range, that its per-sample
 * peak redesign equals JUCE's peak filter exactly, and that it allocates nothing after prepare.
 * The helper sets frequency and Q and calls updateFilters, then sets threshold and range, and
 * prepares at 44.1 kHz last.
 */
#include <gtest/gtest.h>
#include "dsp/DynamicEQProcessor.h"
#include "support/AllocationCounter.h"
#include "support/Response.h"

namespace
{
    void setUpBand (QBX::DynamicEQProcessor& band, float hz, float thresholdDb, float rangeDb)
    {
        band.setFrequency (hz);
        band.setQ (0.8f);
        band.updateFilters();
        band.setThresholdDb (thresholdDb);
        band.setRangeDb (rangeDb);
        band.prepare (Response::spec (44100.0));
    }
}

TEST (DynamicEQ, DetectorBandEdges)
{
    struct Case { float hz; float low; float high; };
    // The expected edges stay within 20 Hz to 20 kHz: at 20 Hz the low edge stays at 20, and at 15
    // kHz the high edge is 20000.
    for (const auto& c : { Case { 100.0f, 55.43f, 180.41f }, Case { 20.0f, 20.0f, 36.08f }, Case { 15000.0f, 8314.5f, 20000.0f } })
    {
        QBX::DynamicEQProcessor band;
        band.setFrequency (c.hz);
        band.setQ (0.8f);
        band.updateFilters();
        // The tolerance is 0.01 percent of the expected edge plus 0.01, so a 180.41 Hz edge allows
        // about 0.028.
        EXPECT_NEAR (band.getDetectorLowEdge(), c.low, 0.01f * c.low / 100.0f + 0.01f) << c.hz;
        EXPECT_NEAR (band.getDetectorHighEdge(), c.high, 0.01f * c.high / 100.0f + 0.01f) << c.hz;
    }
}

TEST (DynamicEQ, BelowThresholdTheBandLeavesTheSignalUntouched)
{
    QBX::DynamicEQProcessor band;
    setUpBand (band, 300.0f, -20.0f, 20.0f);
    auto b = Signals::sine (2, 8192, 300.0, 44100.0, 0.05f); // about -26 dB
    const auto original = b;
    Response::run (band, b, 512);
    // A gain of exactly 1 shows the detector never crossed the -20 dB threshold.
    EXPECT_EQ (band.getBandGain(), 1.0f);
    EXPECT_TRUE (Signals::bitIdentical (b, original));
}

TEST (DynamicEQ, GainStopsAtTheRange)
{
    // a full-scale sine in the band sits about 30 dB above a -30 dB threshold
    struct Case { float rangeDb; float expectedDb; };
    for (const auto& c : { Case { 20.0f, 20.0f }, Case { -12.0f, -12.0f } })
    {
        QBX::DynamicEQProcessor band;
        // A 0.1 ms attack lets the gain reach its limit well within the half second (22050
        // samples) of signal, so the final gain equals the range for both the boost and the cut.
        band.setAttackMs (0.1f);
        band.setReleaseMs (40.0f);
        setUpBand (band, 1000.0f, -30.0f, c.rangeDb);
        auto b = Signals::sine (2, 22050, 1000.0, 44100.0, 1.0f);
        Response::run (band, b, 512);
        EXPECT_NEAR (juce::Decibels::gainToDecibels (band.getBandGain()), c.expectedDb, 1.0e-4) << c.rangeDb;
    }
}

TEST (DynamicEQ, InPlaceBandDesignMatchesJucePeakFilterExactly)
{
    // the band is redesigned every sample from cached terms; the values must be exactly
    // what JUCE's own peak design gives
    for (double rate : { 44100.0, 96000.0 })
        for (float hz : { 17.0f, 270.0f, 1046.0f })
            for (float q : { 0.8f, 2.5f })
            {
                QBX::DynamicEQProcessor band;
                band.setFrequency (hz);
                band.setQ (q);
                band.prepare (Response::spec (rate));

                for (float gain : { 0.25f, 1.0f, 3.7f, 10.0f })
                {
                    const auto expected = juce::dsp::IIR::ArrayCoefficients<float>::makePeakFilter (rate, hz, q, gain);
                    // The comparison is exact, with no tolerance, so any change in the order of
                    // the cached arithmetic fails here.
                    EXPECT_EQ (band.designBand (gain), expected) << rate << " " << hz << " " << q << " " << gain;
                }
            }
}

TEST (DynamicEQ, ProcessAllocatesNothingAfterPrepare)
{
    QBX::DynamicEQProcessor band;
    setUpBand (band, 500.0f, -30.0f, 20.0f);
    auto b = Signals::noise (2, 512, 0.9f);
    Signals::Channels ch (b);

    // The counter covers only the loop, so the buffer and channel pointers made above are not
    // counted. Moving the frequency each block also puts updateFilters under the count.
    ScopedAllocationCounter counter;
    for (int block = 0; block < 8; ++block)
    {
        band.setFrequency (500.0f + 50.0f * (float) block);
        band.updateFilters();
        band.processWithEnableRamp (ch.get(), ch.get(), 512, 2, 2);
    }
    EXPECT_EQ (counter.getCount(), 0u);
    EXPECT_TRUE (Signals::allFinite (b));
}
