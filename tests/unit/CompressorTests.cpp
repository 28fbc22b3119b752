/*
 * Tests the QBXCompressor's static curve, make-up, mix, knee, bypass, side-chain filtering, block
 * layout, release handling and reset, mostly through its public processing calls. The `settle`
 * helper holds a steady stereo level until the envelope has settled. The tests then read the
 * reported gain reduction or the last output sample. The `configure` helper gives several
 * compressors the same rate, threshold and slope, so a test can change one setting on one of them
 * and compare the two. Each test builds its own compressor, so no state is shared between tests.
 */
#include <gtest/gtest.h>

#include "dsp/QBXCompressor.h"
#include "support/AllocationCounter.h"
#include "support/Signals.h"

#include <cmath>

namespace
{
// Converts decibels to linear amplitude at 20 dB per decade, so 0 dB gives 1 and -20 dB gives 0.1.
float dbToGain (float db) { return std::pow (10.0f, db / 20.0f); }

/** Runs a steady stereo level through the compressor long enough for the envelope to settle;
    returns what a final sample of that level becomes. */
float settle (juce::QBXCompressor& c, float level, int samples = 44100)
{
    float left = level, right = level;
    for (int i = 0; i < samples; ++i)
    {
        // Both channels are written back each pass because processStereo changes them in place;
        // without this the next sample would feed the compressed output back in.
        left = level;
        right = level;
        c.processStereo (left, right);
    }
    // Only the left channel is returned; the tests that use it feed equal levels to both channels,
    // so the linked gain makes the two outputs equal.
    return left;
}

/** Prepares compressors at 44.1 kHz with a threshold and a slope. */
void configure (std::initializer_list<juce::QBXCompressor*> compressors, float thresholdDb, float slope)
{
    for (auto* c : compressors)
    {
        c->setSampleRate (44100.0);
        c->setThresholdDb (thresholdDb);
        c->setSlope (slope);
    }
}

// Fields are the suffix shown in the test name, the amount, the threshold, the steady input level
// in dB and the reduction in dB expected once the envelope has settled.
struct AmountCase { const char* name; float amount, thresholdDb, levelDb, expectedReductionDb; };

class CompressorAmount : public ::testing::TestWithParam<AmountCase> {};

TEST_P (CompressorAmount, SetsSlopeAndRangeAndTheSettledReduction)
{
    const auto& p = GetParam();
    juce::QBXCompressor c;
    c.setSampleRate (44100.0);
    c.setAmount (p.amount);
    c.setThresholdDb (p.thresholdDb);

    // Amount 1 therefore gives slope 0.01, and amount 0 gives slope 1, which means no compression.
    EXPECT_FLOAT_EQ (c.getSlope(), 1.0f - 0.99f * p.amount);
    EXPECT_FLOAT_EQ (c.getRangeDb(), -24.0f * p.amount);

    const auto out = settle (c, dbToGain (p.levelDb));
    EXPECT_NEAR (c.getGainReductionDb(), p.expectedReductionDb, 1e-3);
    EXPECT_NEAR (out, dbToGain (p.levelDb + p.expectedReductionDb), 1e-4);
}

// Example for halfIsNotYetLimited: slope 1 - 0.99 x 0.5 = 0.505 and range -12 dB. A 10 dB
// overshoot is reduced by 10 x 0.495 = 4.95 dB, which is inside the range. For fullStopsAtRange,
// 40 x 0.99 = 39.6 dB would exceed the range, so the reduction is held at -24.
INSTANTIATE_TEST_SUITE_P (Cases, CompressorAmount, ::testing::Values (
    AmountCase { "noneLeavesTheLevel",      0.0f, -40.0f, 0.0f,  0.0f },
    AmountCase { "halfIsNotYetLimited",     0.5f, -10.0f, 0.0f, -10.0f * 0.495f },
    AmountCase { "fullStopsAtRange",        1.0f, -40.0f, 0.0f, -24.0f },
    AmountCase { "fullBelowRange",          1.0f, -10.0f, -2.0f, -8.0f * 0.99f }),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

TEST (Compressor, BelowThresholdWithHardKneePassesWithUnityGainPlusMakeup)
{
    for (bool makeup : { false, true })
    {
        juce::QBXCompressor c;
        c.setSampleRate (48000.0);
        c.setThresholdDb (-6.0f);
        c.setSlope (0.5f);
        c.setMakeupEnabled (makeup);

        // 0.25 is about -12 dB, below the -6 dB threshold, so a hard knee reports exactly zero
        // reduction.
        const auto out = settle (c, 0.25f, 2000);
        EXPECT_EQ (c.getGainReductionDb(), 0.0f);
        // Automatic make-up: mix x (1 - slope) x |threshold| / 2 / 100 dB = 1.5 dB here.
        if (makeup)
            EXPECT_NEAR (out, 0.25f * dbToGain (1.5f), 1e-6f);
        else
            EXPECT_EQ (out, 0.25f);
    }
}

// The threshold make-up gain here is +9 dB, the magnitude of the -9 dB threshold. It is applied
// equally to both channels, so the sign of each sample is kept.
TEST (Compressor, ThresholdMakeupUsesTheThresholdsMagnitude)
{
    juce::QBXCompressor c;
    c.setThresholdDb (-9.0f);
    c.setMakeupEnabled (true);
    c.setThresholdMakeup (true);
    float l = 0.1f, r = -0.1f;
    c.applyMakeup (l, r);
    EXPECT_NEAR (l, 0.1f * dbToGain (9.0f), 1e-6f);
    EXPECT_NEAR (r, -0.1f * dbToGain (9.0f), 1e-6f);
}

// A 0 dB input is 20 dB over the -20 dB threshold. Slope 0.25 keeps a quarter of that, giving 15
// dB of reduction; mix 50 halves the decibels to 7.5.
TEST (Compressor, MixAtFiftyAppliesHalfTheReductionInDecibels)
{
    juce::QBXCompressor full, half;
    configure ({ &full, &half }, -20.0f, 0.25f);
    half.setMixPercent (50.0f);

    settle (full, 1.0f);
    const auto out = settle (half, 1.0f);

    EXPECT_NEAR (full.getGainReductionDb(), -15.0f, 1e-3f);
    EXPECT_NEAR (half.getGainReductionDb(), -7.5f, 1e-3f);
    EXPECT_EQ (half.getMixPercent(), 50.0f);
    EXPECT_NEAR (out, dbToGain (-7.5f), 1e-5f);
}

// 50 ms at 44.1 kHz is 2205 samples. After 2204 samples the mix has not yet reached 0, and the
// 2205th sample lands it there exactly.
TEST (Compressor, MixRampTakesFiftyMillisecondsAfterPreparing)
{
    juce::QBXCompressor c;
    c.setSampleRate (44100.0);
    c.setMixPercent (0.0f);
    settle (c, 0.0f, 2204);
    EXPECT_GT (c.getMixPercent(), 0.0f);
    settle (c, 0.0f, 1);
    EXPECT_EQ (c.getMixPercent(), 0.0f);
}

TEST (Compressor, SoftKneeReducesAtTheThreshold)
{
    // At the threshold a 12 dB knee gives (6)^2 / 24 = 1.5 dB of overshoot, halved by slope 0.5.
    juce::QBXCompressor c;
    configure ({ &c }, -12.0f, 0.5f);
    c.setKneeDb (12.0f);
    settle (c, dbToGain (-12.0f));
    // The tolerance allows for the envelope not having fully settled after one second.
    EXPECT_NEAR (c.getGainReductionDb(), -0.75f, 2e-3f);
}

// The four process entries leave every sample unchanged over 1000 calls. computeGain still
// compresses a steady 0.9 at a -30 dB threshold with slope 0.1 to below 0.5.
TEST (Compressor, BypassLeavesEveryProcessingEntryAloneButNotComputeGain)
{
    juce::QBXCompressor c;
    c.setThresholdDb (-30.0f);
    c.setSlope (0.1f);
    c.setBypassed (true);

    for (int i = 0; i < 1000; ++i)
    {
        float mono = 0.9f, monoSide = 0.9f, l = 0.9f, r = -0.8f, sl = 0.9f, sr = -0.8f;
        c.processMono (mono);
        c.processMonoWithSideChain (monoSide, 1.0f);
        c.processStereo (l, r);
        c.processStereoWithSideChain (sl, sr, 1.0f, 1.0f);
        ASSERT_EQ (mono, 0.9f);
        ASSERT_EQ (monoSide, 0.9f);
        ASSERT_EQ (l, 0.9f);
        ASSERT_EQ (r, -0.8f);
        ASSERT_EQ (sl, 0.9f);
        ASSERT_EQ (sr, -0.8f);
    }

    float l = 0.9f, r = 0.9f;
    for (int i = 0; i < 1000; ++i)
    {
        l = r = 0.9f;
        c.computeGain (l, r, 0.9f);
    }
    EXPECT_LT (l, 0.5f);
}

TEST (Compressor, SideChainHighPassIgnoresLowContent)
{
    juce::QBXCompressor plain, filtered;
    configure ({ &plain, &filtered }, -20.0f, 0.5f);
    filtered.setDetectorFrequency (1000.0f);

    settle (plain, 0.5f);
    // With a 1 kHz high-pass on the detector, a constant input reads as almost no level, so
    // reduction stays within 0.01 dB of zero.
    settle (filtered, 0.5f);     // a steady level is DC to the side chain

    EXPECT_LT (plain.getGainReductionDb(), -5.0f);
    EXPECT_GT (filtered.getGainReductionDb(), -0.01f);
}

// The two shelf frequencies are the corners used to build the expected response. Mode 3 uses
// corners at 1 Hz and 20 kHz, which are nearly flat at 60 Hz.
struct DetectorModeCase { const char* name; int mode; double hz; double lowShelfHz, highShelfHz; };

class CompressorDetectorModes : public ::testing::TestWithParam<DetectorModeCase> {};

TEST_P (CompressorDetectorModes, WeightTheSideChainWithTheirShelfPair)
{
    // Each mode is a 12 dB low-shelf cut followed by a 12 dB high-shelf boost; a steady sine
    // reads its amplitude times both shelves' gains at its frequency.
    const auto& p = GetParam();
    constexpr double rate = 44100.0;
    juce::QBXCompressor c;
    c.setSampleRate (rate);
    c.setDetectorMode (p.mode);

    const auto sine = Signals::sine (1, 30000, p.hz, rate, 0.5f);
    float peak = 0.0f;
    for (int i = 0; i < sine.getNumSamples(); ++i)
    {
        const auto level = c.detectLevel (sine.getSample (0, i), sine.getSample (0, i));
        // Samples before 20000 are skipped so the filter's start-up transient has died away before
        // the peak is taken.
        if (i > 20000)
            peak = std::max (peak, level);
    }

    using Coeffs = juce::dsp::IIR::Coefficients<double>;
    // A shelf gain of 10^-0.6 is -12 dB and 10^0.6 is +12 dB, because 20 x 0.6 = 12.
    const auto cut = Coeffs::makeLowShelf (rate, p.lowShelfHz, 1.0, std::pow (10.0, -0.6));
    const auto boost = Coeffs::makeHighShelf (rate, p.highShelfHz, 1.0, std::pow (10.0, 0.6));
    const auto expected = 0.5 * cut->getMagnitudeForFrequency (p.hz, rate) * boost->getMagnitudeForFrequency (p.hz, rate);
    // The measured and expected levels are compared in decibels, within 0.1 dB.
    EXPECT_NEAR (20.0 * std::log10 (peak / expected), 0.0, 0.1);
}

INSTANTIATE_TEST_SUITE_P (Cases, CompressorDetectorModes, ::testing::Values (
    DetectorModeCase { "mode1Low",    1, 60.0,   200.0, 2000.0 },
    DetectorModeCase { "mode1Mid",    1, 650.0,  200.0, 2000.0 },
    DetectorModeCase { "mode1High",   1, 9000.0, 200.0, 2000.0 },
    DetectorModeCase { "mode2Low",    2, 60.0,   650.0, 650.0 },
    DetectorModeCase { "mode2Mid",    2, 400.0,  650.0, 650.0 },
    DetectorModeCase { "mode2High",   2, 9000.0, 650.0, 650.0 },
    DetectorModeCase { "otherModeIsFlat", 3, 60.0, 1.0, 20000.0 }),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

TEST (Compressor, ZeroRateLeavesEverythingFinite)
{
    juce::QBXCompressor c;
    // A zero rate is combined with an active detector filter and mode 2, so the filter design runs
    // at that rate too; the only check is that every output sample stays finite.
    c.setSampleRate (0.0);
    c.setDetectorFrequency (200.0f);
    c.setDetectorMode (2);
    c.setThresholdDb (-20.0f);
    c.setSlope (0.5f);
    auto block = Signals::noise (2, 256);
    Signals::Channels ch (block);
    c.processBlock (ch.get(), 256, 2);
    EXPECT_TRUE (Signals::allFinite (block));
}

TEST (Compressor, ProcessBlockLinksStereoAndRunsOtherCountsOnChannelZero)
{
    juce::QBXCompressor stereo, mono, none;
    configure ({ &stereo, &mono, &none }, -20.0f, 0.5f);

    // Stereo: the louder right channel drives the reduction of both.
    auto block = Signals::step (2, 512, 0, 0.1f);
    block.applyGain (1, 0, 512, 10.0f);
    Signals::Channels ch (block);
    stereo.processBlock (ch.get(), 512, 2);
    // A right/left ratio that stays at 10 after processing shows both channels got the same gain.
    EXPECT_NEAR (block.getSample (1, 511) / block.getSample (0, 511), 10.0f, 1e-4f);
    EXPECT_LT (block.getSample (0, 511), 0.1f);
    // The minimum is the deepest reduction reached within the block, so it is never above the last
    // value.
    EXPECT_LE (stereo.getMinimumGainReductionDb(), stereo.getGainReductionDb());
    EXPECT_LT (stereo.getMinimumGainReductionDb(), -1.0f);

    // Three channels: only channel 0 is processed, as a linked pair with itself.
    auto three = Signals::step (3, 512, 0, 1.0f);
    Signals::Channels ch3 (three);
    mono.processBlock (ch3.get(), 512, 3);
    EXPECT_LT (three.getSample (0, 511), 1.0f);
    EXPECT_EQ (three.getSample (1, 511), 1.0f);
    EXPECT_EQ (three.getSample (2, 511), 1.0f);

    // No channels: nothing to read or write.
    none.processBlock (ch3.get(), 512, 0);
    // With zero channels the block is not touched, and the minimum reduction keeps its starting
    // value of 0.
    EXPECT_EQ (none.getMinimumGainReductionDb(), 0.0f);
}

TEST (Compressor, AdaptiveReleaseDriftsWithinItsLimits)
{
    juce::QBXCompressor c;
    configure ({ &c }, -20.0f, 0.5f);
    c.setAdaptiveRelease (true);

    // 1000 samples at 0.01 ms each take the release 10 ms down, to 90.
    settle (c, 0.0f, 1000);                 // below: 0.01 ms less per sample
    EXPECT_NEAR (c.getCurrentReleaseMs(), 90.0f, 0.01f);

    settle (c, 1.0f, 3000);                 // above: back up, but not past the maximum
    EXPECT_EQ (c.getCurrentReleaseMs(), c.getMaximumReleaseMs());

    c.setMinimumReleaseMs (85.0f);
    // 5000 samples would take it down 50 ms, but the new 85 ms minimum stops it there.
    settle (c, 0.0f, 5000);
    EXPECT_EQ (c.getCurrentReleaseMs(), 85.0f);
}

TEST (Compressor, SlowReleaseSetsTheAdaptiveMaximum)
{
    juce::QBXCompressor c;
    c.setSlowReleaseMs (250.0f);
    EXPECT_EQ (c.getMaximumReleaseMs(), 250.0f);
    EXPECT_EQ (c.getSlowReleaseMs(), 250.0f);
}

TEST (Compressor, CrestConstantsAreLogTimePositions)
{
    juce::QBXCompressor c;
    // Time positions are measured on a log axis from 0.005 s to 2 s. The release scale is where 1
    // s sits on that axis.
    const auto span = std::log (2.0) - std::log (0.005);
    EXPECT_NEAR (c.getReleaseScale(), (std::log (1.0) - std::log (0.005)) / span, 1e-6);
    // The crest coefficient is a one-pole coefficient whose time constant is the 0.2 s position,
    // scaled by 44100 samples.
    const auto position = (std::log (0.2) - std::log (0.005)) / span;
    // Single precision: 1 - exp(...) so close to 1 keeps only a few digits.
    EXPECT_NEAR (c.getCrestCoefficient(), 1.0 - std::exp (-1.0 / (position * 44100.0)), 6e-8);
}

TEST (Compressor, ResetClearsTheEnvelope)
{
    juce::QBXCompressor c;
    c.setThresholdDb (-20.0f);
    settle (c, 1.0f, 100);
    EXPECT_GT (c.getEnvelope(), 1.0f);
    c.reset();
    // Reset sets the envelope to a small positive floor, not to zero.
    EXPECT_EQ (c.getEnvelope(), 1.0e-25f);
}

TEST (Compressor, ProcessBlockAllocatesNothing)
{
    juce::QBXCompressor compressor;
    configure ({ &compressor }, -20.0f, 0.5f);
    compressor.setDetectorFrequency (100.0f);
    compressor.setDetectorMode (1);
    compressor.setProgramDependentRelease (true);

    auto block = Signals::noise (2, 256);
    Signals::Channels ch (block);

    ScopedAllocationCounter counter;
    // The second call gives a channel count of 1 with the same buffer, so the mono path is covered
    // as well. The counter only counts allocations made while it is in scope.
    compressor.processBlock (ch.get(), 256, 2);
    compressor.processBlock (ch.get(), 256, 1);
    EXPECT_EQ (counter.getCount(), 0u);
}
}
