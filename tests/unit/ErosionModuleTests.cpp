/*
 * Unit tests for several QBX DSP pieces: limitBelowNyquist, SuperErosionProcessor's amount
 * mapping, delay, dry path and seeding, QBXVantrelProcessor's sample hold, quantisation and
 * reduction range, TwoBandSaturationProcessor's curve, band split and long blocks, and the
 * ErosionGenerator checks. Two local helpers support them: runDry drives a module's processDryPath
 * in place, and spreadOf measures where an impulse response lands and how far it spreads. Most
 * tests push impulses, ramps, sines or noise through Response::run or runWhole and compare the
 * result with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "dsp/FilterFrequencyLimit.h"
#include "dsp/ErosionGenerator.h"
#include "dsp/QBXVantrelProcessor.h"
#include "dsp/SuperErosionProcessor.h"
#include "dsp/TwoBandSaturationProcessor.h"
#include "support/Response.h"
#include "support/Signals.h"

namespace
{
    // Passes the same channel pointers as input and output, so processDryPath works in place on
    // buffer, with its channel count given for both sides.
    void runDry (juce::QBXProcessorBase& module, juce::AudioBuffer<float>& buffer)
    {
        Signals::Channels ch (buffer);
        module.processDryPath (ch.get(), ch.get(), buffer.getNumSamples(), buffer.getNumChannels(), buffer.getNumChannels());
    }

    /** Energy-weighted position of a response, and the first and last sample that is not 0. */
    struct Spread { double centre = 0; int first = -1, last = -1; };

    // Skips exact zeros so first and last bound the non-zero stretch; centre is the mean index
    // weighted by absolute value, e.g. 0.5 at samples 221 and 222 gives 221.5, and it is -1 when
    // every sample is zero.
    Spread spreadOf (const float* y, int n)
    {
        Spread s;
        double sum = 0, weighted = 0;
        for (int i = 0; i < n; ++i)
        {
            if (y[i] == 0.0f)
                continue;
            if (s.first < 0) s.first = i;
            s.last = i;
            sum += std::abs (y[i]);
            weighted += i * (double) std::abs (y[i]);
        }
        s.centre = sum > 0 ? weighted / sum : -1;
        return s;
    }
}

//==============================================================================
TEST (FilterFrequencyLimit, HoldsDesignsBelowHalfTheSampleRate)
{
    struct Case { double frequency, rate; bool unchanged; };
    // The unchanged cases show that frequencies up to 10000 Hz at 22050 Hz, 0.4535 of the rate,
    // pass as they are; the others, at or above half the rate, must land between 0.45 and 0.5 of
    // it, e.g. 9922.5 to 11025 Hz at 22050.
    const Case cases[] = {
        { 12000.0, 44100.0, true },  { 10000.0, 44100.0, true }, { 10000.0, 22050.0, true },
        { 12000.0, 96000.0, true },  { 12000.0, 22050.0, false }, { 11025.0, 22050.0, false },
        { 10000.0, 16000.0, false },
    };

    for (const auto& c : cases)
    {
        const double f = QBX::limitBelowNyquist (c.frequency, c.rate);
        if (c.unchanged)
            EXPECT_EQ (f, c.frequency) << c.frequency << " Hz at " << c.rate;
        else
        {
            EXPECT_LT (f, 0.5 * c.rate) << c.frequency << " Hz at " << c.rate;
            EXPECT_GT (f, 0.45 * c.rate) << c.frequency << " Hz at " << c.rate;
        }
    }
}

//==============================================================================
TEST (SuperErosion, AmountSetsDepthAndCopyLevelInDecibels)
{
    QBX::SuperErosionProcessor grit;
    struct Case { float amount, depthDb, copyDb; };
    // All three points fit depth = -60 + 0.6 × amount dB and copy level = -60 + 0.72 × amount dB:
    // at 55 that is -60 + 33 = -27 and -60 + 39.6 = -20.4.
    const Case cases[] = { { 0.0f, -60.0f, -60.0f }, { 55.0f, -27.0f, -20.4f }, { 100.0f, 0.0f, 12.0f } };

    for (const auto& c : cases)
    {
        // One processor is reused and never prepared, so setAmount alone must update both values.
        grit.setAmount (c.amount);
        EXPECT_NEAR (juce::Decibels::gainToDecibels (grit.getModulationDepth()), c.depthDb, 1e-4f) << c.amount;
        EXPECT_NEAR (juce::Decibels::gainToDecibels (grit.getNoiseAmount()), c.copyDb, 1e-4f) << c.amount;
    }
}

TEST (SuperErosion, DelaysByFiveMillisecondsPlusOneWithASmallJitter)
{
    struct Case { double rate; double centre; };
    // 5 ms plus one sample: 220.5 + 1 = 221.5 at 44100 and 240 + 1 = 241 at 48000; the jitter may
    // move the energy centre by at most 0.2.
    const Case cases[] = { { 44100.0, 221.5 }, { 48000.0, 241.0 } };

    for (const auto& c : cases)
    {
        QBX::SuperErosionProcessor grit;
        grit.setNoiseFilter (10000.0f, 0.3f);
        grit.setSeed (7);
        grit.prepare (Response::spec (c.rate));

        auto b = Signals::impulse (2, 512, 0);
        Response::runWhole (grit, b);

        for (int ch = 0; ch < 2; ++ch)
        {
            const auto s = spreadOf (b.getReadPointer (ch), 512);
            EXPECT_NEAR (s.centre, c.centre, 0.2) << c.rate;
            // The cast truncates, so the response must lie within samples 220 to 223 at 44100 and
            // within 240 to 243 at 48000.
            EXPECT_GE (s.first, (int) c.centre - 1) << c.rate;
            EXPECT_LE (s.last, (int) c.centre + 2) << c.rate;
        }

        // one jitter value serves both channels
        EXPECT_TRUE (std::memcmp (b.getReadPointer (0), b.getReadPointer (1), 512 * sizeof (float)) == 0);
    }
}

TEST (SuperErosion, DryPathDelaysByWholeSamplesAndStartsSilentAfterReset)
{
    struct Case { double rate; int delay; };
    // Whole-sample delays: 221.5 becomes 222 at 44100, 240 + 1 = 241 at 48000 and 480 + 1 = 481 at
    // 96000.
    const Case cases[] = { { 44100.0, 222 }, { 48000.0, 241 }, { 96000.0, 481 } };

    for (const auto& c : cases)
    {
        QBX::SuperErosionProcessor grit;
        grit.prepare (Response::spec (c.rate, 1024));

        // Noise fills the dry path's delay before reset; any of it left in the line would show in
        // the first delay samples of the next run.
        auto warm = Signals::noise (2, 1024, 0.5f);
        runDry (grit, warm);
        grit.reset();

        auto in = Signals::noise (2, 1024, 0.5f, 3);
        auto out = in;
        runDry (grit, out);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 1024; ++i)
                ASSERT_EQ (out.getSample (ch, i), i < c.delay ? 0.0f : in.getSample (ch, i - c.delay)) << c.rate << " at " << i;
    }
}

TEST (SuperErosion, ModulatedCopyAddsANoiseScaledEchoAtFiveMilliseconds)
{
    QBX::SuperErosionProcessor grit;
    grit.setSubMode (1);
    grit.setAmount (0.0f);   // the copy at -60 dB
    grit.setSeed (3);
    grit.prepare (Response::spec (44100.0));

    auto b = Signals::impulse (2, 512, 0);
    Response::runWhole (grit, b);

    EXPECT_EQ (b.getSample (0, 0), 1.0f);   // the input itself passes
    for (int i = 1; i < 512; ++i)
    {
        // The copy of the impulse lands at the 221.5-sample delay, split over samples 221 and 222;
        // at -60 dB, a gain of 0.001 scaled by noise, each must be non-zero yet under 0.002.
        if (i == 221 || i == 222)
        {
            EXPECT_NE (b.getSample (0, i), 0.0f) << i;
            EXPECT_LT (std::abs (b.getSample (0, i)), 0.002f) << i;
        }
        else
            EXPECT_EQ (b.getSample (0, i), 0.0f) << i;
    }
}

TEST (SuperErosion, DryPathIsLeftAloneOutsideDelayModulation)
{
    QBX::SuperErosionProcessor grit;
    grit.setSubMode (1);
    grit.prepare (Response::spec (44100.0));

    auto in = Signals::noise (2, 512);
    auto out = in;
    runDry (grit, out);
    // In sub mode 1 the dry path must return its input bit for bit.
    EXPECT_TRUE (Signals::bitIdentical (in, out));
}

TEST (SuperErosion, SameSeedSameOutputOtherSeedOtherOutput)
{
    // Renders 4096 samples of noise in 512-sample blocks at amount 55, for a given seed and sub
    // mode.
    auto render = [] (juce::int64 seed, int subMode)
    {
        QBX::SuperErosionProcessor grit;
        grit.setSubMode (subMode);
        grit.setAmount (55.0f);
        grit.setSeed (seed);
        grit.prepare (Response::spec (48000.0));
        auto b = Signals::noise (2, 4096, 0.5f);
        Response::run (grit, b, 512);
        return b;
    };

    for (int subMode : { 0, 1 })
    {
        // Checked in both sub modes, so the randomness of each path must follow the seed.
        EXPECT_TRUE (Signals::bitIdentical (render (11, subMode), render (11, subMode))) << subMode;
        EXPECT_FALSE (Signals::bitIdentical (render (11, subMode), render (12, subMode))) << subMode;
    }
}

//==============================================================================
TEST (Vantrel, HoldsTheFirstSampleOfEachGroupAndRestartsGroupsEachBlock)
{
    QBX::QBXVantrelProcessor crush;
    // Prepared for 64-sample blocks, the largest block length used below.
    crush.prepare (Response::spec (44100.0, 64));

    struct Case { int factor; int blockLength; };
    // Factor 1 holds nothing; 4 and 3 leave a shorter last group in each block (10 = 4 + 4 + 2, 7
    // = 3 + 3 + 1); 35 splits 64 into groups of 35 and 29.
    const Case cases[] = { { 1, 10 }, { 4, 10 }, { 3, 7 }, { 35, 64 } };

    for (const auto& c : cases)
    {
        crush.setDownsampleFactor (c.factor);
        // two blocks back to back: the second must start a fresh group
        juce::AudioBuffer<float> in (2, 2 * c.blockLength);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < in.getNumSamples(); ++i)
                in.setSample (ch, i, (ch == 0 ? 0.25f : -0.5f) + 0.0078125f * (float) i);

        auto out = in;
        Response::run (crush, out, c.blockLength);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < out.getNumSamples(); ++i)
            {
                const int j = i % c.blockLength;
                // Block start (i - j) plus the start of j's group in the block; e.g. factor 3,
                // block 7: i = 13 gives j = 6 and held 13, while i = 12 gives j = 5 and held 10.
                const int held = i - j + (j - j % c.factor);
                EXPECT_EQ (out.getSample (ch, i), in.getSample (ch, held)) << "factor " << c.factor << " sample " << i;
            }
    }
}

TEST (Vantrel, QuantisesToTheBitDepthTowardsZeroAndMixes)
{
    QBX::QBXVantrelProcessor crush;
    crush.prepare (Response::spec (44100.0, 64));

    struct Case { float bits, mix, in, out; };
    // At 4 bits the step is 1/16: 0.3 - fmod (0.3, 0.0625) = 0.3 - 0.05 = 0.25, and fmod keeps the
    // sign, giving -0.25; mix 0.5 gives 0.5 × 0.3 + 0.5 × 0.25 = 0.275. At 32 bits the step is
    // 2^-32, and a float at or above 2^-9 is spaced at least 2^-32 apart, so it is already a whole
    // number of steps; 1.0e-3 lies below.
    const Case cases[] = {
        { 32.0f, 1.0f, 0.3f, 0.3f },            // normal levels pass at 32 bits
        { 32.0f, 1.0f, 1.0e-3f, 1.0e-3f - std::fmod (1.0e-3f, 1.0f / 4294967296.0f) },
        { 4.0f, 1.0f, 0.3f, 0.25f },
        { 4.0f, 1.0f, -0.3f, -0.25f },          // truncation runs towards zero
        { 4.0f, 0.5f, 0.3f, 0.275f },
        { 4.0f, 0.0f, 0.3f, 0.3f },
    };

    for (const auto& c : cases)
    {
        crush.setBitDepth (c.bits);
        crush.setMix (c.mix);
        // One sample, the same in both channels; only channel 0 is checked.
        juce::AudioBuffer<float> b (2, 1);
        b.setSample (0, 0, c.in);
        b.setSample (1, 0, c.in);
        Response::runWhole (crush, b);
        EXPECT_FLOAT_EQ (b.getSample (0, 0), c.out) << c.bits << " bits, mix " << c.mix << ", in " << c.in;
    }

    // values under 2^-9 are the only ones 32 bits can change
    EXPECT_NE (1.0e-3f - std::fmod (1.0e-3f, 1.0f / 4294967296.0f), 1.0e-3f);
}

TEST (Vantrel, QuantisesEveryValueExactlyAsTruncationByFmod)
{
    QBX::QBXVantrelProcessor crush;
    crush.prepare (Response::spec (44100.0, 64));

    // Fixed values cover signed zeros, values either side of 2^-9, subnormals such as 1.0e-44 and
    // -1.0e-38, and magnitudes up to 3.0e38; the seeded random ones have magnitudes below 4,
    // spread from about 2^-41 upwards.
    std::vector<float> values { 0.0f, -0.0f, 1.0f, -1.0f, 1.0e-3f, -1.0e-3f, 0.00195312f, 0.001953125f, -0.0019531251f,
                                1.0e-30f, -1.0e-38f, 1.0e-44f, 7.5f, -123456.7f, 3.0e38f };
    juce::Random random (8);
    for (int i = 0; i < 200; ++i)
        values.push_back ((random.nextFloat() - 0.5f) * std::pow (2.0f, (float) random.nextInt ({ -40, 4 })));

    // 3.5 bits gives a step of 2^-3.5, not a power of two, and 0 bits a step of 1, which truncates
    // to whole numbers.
    for (float bits : { 32.0f, 24.0f, 4.0f, 3.5f, 0.0f })
    {
        crush.setBitDepth (bits);
        const float step = 1.0f / std::pow (2.0f, bits);

        for (float a : values)
        {
            juce::AudioBuffer<float> b (2, 1);
            b.setSample (0, 0, a);
            b.setSample (1, 0, a);
            Response::runWhole (crush, b);
            const float expected = a - std::fmod (a, step);
            // memcmp rather than ==, so the bits, including a zero's sign, must equal a - fmod (a,
            // step); e.g. -0.3 at 0 bits gives -0.3 - (-0.3), which is +0.
            EXPECT_EQ (std::memcmp (b.getReadPointer (0), &expected, sizeof (float)), 0) << bits << " bits, " << a;
        }
    }
}

TEST (Vantrel, ReductionRangeIsSkewedOneToFourHundredFifty)
{
    QBX::QBXVantrelProcessor crush;
    const auto& range = crush.getReductionRange();
    // The values fit 1 + 449 × x^5: at 0.6, 0.6^5 = 0.07776, times 449 is 34.91, so 35.91, which
    // truncates to 35.
    EXPECT_EQ ((int) range.convertFrom0to1 (0.0f), 1);
    EXPECT_EQ ((int) range.convertFrom0to1 (0.6f), 35);
    EXPECT_NEAR (range.convertFrom0to1 (0.6f), 1.0f + 449.0f * std::pow (0.6f, 5.0f), 1e-3f);
    EXPECT_FLOAT_EQ (range.convertFrom0to1 (1.0f), 450.0f);
    // A fresh processor starts at factor 1, holding no samples.
    EXPECT_EQ (crush.getDownsampleFactor(), 1);
}

//==============================================================================
TEST (TwoBandSaturation, CurveAtFewPoints)
{
    struct Case { float amount, in, out; };
    // At amount 1 every point fits 3x / (2|x| + 1), e.g. 0.1 gives 0.3 / 1.2 = 0.25; amount 0
    // returns the input, and ±1 stays at ±1 at amounts 0.5 and 1.
    const Case cases[] = {
        { 0.0f, 0.5f, 0.5f }, { 0.0f, -0.9f, -0.9f },
        { 1.0f, 0.5f, 0.75f }, { 1.0f, -1.0f, -1.0f }, { 1.0f, 0.1f, 0.25f },
        { 0.5f, 0.5f, 0.625f }, { 0.5f, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (QBX::TwoBandSaturationProcessor::saturate (c.in, QBX::TwoBandSaturationProcessor::curveFactor (c.amount)),
                     c.out, 1e-6f) << c.amount << ", " << c.in;
}

TEST (TwoBandSaturation, LeavesTheLowBandAndSaturatesTheHighBand)
{
    const double rate = 48000.0;
    struct Case { double frequency; float amount; float expectedPeak; float tolerance; };
    const Case cases[] = {
        { 20.0, 1.0f, 0.5f, 0.005f },      // well below the crossover: untouched
        { 12000.0, 1.0f, 0.75f, 0.03f },   // well above: 3h / (2|h| + 1)
        { 12000.0, 0.0f, 0.5f, 0.001f },
    };

    for (const auto& c : cases)
    {
        QBX::TwoBandSaturationProcessor exciter;
        exciter.setCrossoverFrequency (1000.0f);
        exciter.setAmount (c.amount);
        exciter.prepare (Response::spec (rate));

        // At amount 0 the high band keeps its peak of 0.5; at amount 1 a 0.5 peak becomes 3 × 0.5
        // / 2 = 0.75, with more tolerance for what crosses the split.
        auto b = Signals::sine (2, 48000, c.frequency, rate);
        // Run in 512-sample blocks over one second; only samples 24000 onwards are measured.
        Response::run (exciter, b, 512);

        // skip the settling of the crossover
        const float peak = b.getMagnitude (0, 24000, 24000);
        EXPECT_NEAR (peak, c.expectedPeak, c.tolerance) << c.frequency << " Hz at amount " << c.amount;
    }
}

TEST (TwoBandSaturation, ABlockLongerThanPreparedMatchesSlicedProcessing)
{
    // Both processors are set up the same way and prepared for 64-sample blocks, yet get 1000
    // samples in one call.
    auto make = [] { auto e = std::make_unique<QBX::TwoBandSaturationProcessor>(); e->setAmount (0.8f);
                     e->setCrossoverFrequency (1000.0f); e->prepare (Response::spec (44100.0, 64)); return e; };
    auto direct = make();
    auto sliced = make();

    auto a = Signals::noise (2, 1000);
    auto b = a;
    Signals::Channels ca (a), cb (b);
    // Each runs in place on a copy of the same noise, one through process and one through
    // processWithEnableRamp; the results must match bit for bit and stay finite.
    direct->process (ca.get(), ca.get(), 1000, 2, 2);
    sliced->processWithEnableRamp (cb.get(), cb.get(), 1000, 2, 2);
    EXPECT_TRUE (Signals::bitIdentical (a, b));
    EXPECT_TRUE (Signals::allFinite (a));
}

//==============================================================================
TEST (ErosionGenerator, DelayLineIsFiftyMillisecondsPlusOne)
{
    struct Case { double rate; int length; };
    // The same lengths: 50 ms in whole samples plus one, so 1102.5 becomes 1103 at 22050.
    const Case cases[] = { { 44100.0, 2206 }, { 48000.0, 2401 }, { 22050.0, 1103 } };
    for (const auto& c : cases)
    {
        QBX::ErosionGenerator generator;
        generator.prepare (Response::spec (c.rate));
        EXPECT_EQ (generator.getDelayLength(), c.length) << c.rate;
    }
}

TEST (ErosionGenerator, EveryVariantStaysFiniteAtLowRates)
{
    // a low-pass at 12 kHz would be designed above half of 22.05 kHz without the limit
    struct Case { int processMode, source, placement, interpolation; };
    // 12 placement and source cases, 4 interpolation cases and 3 process-mode-1 cases, each run at
    // three rates.
    std::vector<Case> cases;
    for (int placement = 0; placement < 4; ++placement)
        for (int source : { 0, 2, 3 })
            cases.push_back ({ 0, source, placement, 1 });
    for (int interpolation = 0; interpolation < 4; ++interpolation)
        cases.push_back ({ 0, 1, 1, interpolation });
    for (int source : { 0, 1, 2 })
        cases.push_back ({ 1, source, 1, 1 });

    for (double rate : { 16000.0, 22050.0, 192000.0 })
        for (const auto& c : cases)
        {
            QBX::ErosionGenerator generator;
            generator.setProcessMode (c.processMode);
            generator.setModulationSource (c.source);
            generator.setFilterPlacement (c.placement);
            generator.setInterpolation (c.interpolation);
            generator.setModulationGain (1.0f);
            generator.setWet (0.5f);
            generator.setSeed (5);
            generator.prepare (Response::spec (rate));

            auto b = Signals::noise (2, (int) rate / 2);
            // Only whole 512-sample blocks are processed, in place through views into b.
            for (int start = 0; start + 512 <= b.getNumSamples(); start += 512)
            {
                juce::AudioBuffer<float> view (b.getArrayOfWritePointers(), 2, start, 512);
                Response::runWhole (generator, view);
            }
            EXPECT_TRUE (Signals::allFinite (b)) << rate << " mode " << c.processMode << " source " << c.source
                                                 << " placement " << c.placement << " interpolation " << c.interpolation;
            EXPECT_LT (b.getMagnitude (0, b.getNumSamples()), 50.0f);
        }
}

TEST (ErosionGenerator, RawNoiseAmplitudeModulationScalesByWetNoiseAndGain)
{
    QBX::ErosionGenerator generator;
    generator.setProcessMode (QBX::ErosionGenerator::amplitudeModulation);
    generator.setModulationSource (QBX::ErosionGenerator::rawNoise);
    generator.setModulationGain (0.5f);
    // Wet 0 with gain 0.5 gives a fixed factor of 1.5 on every sample.
    generator.setWet (0.0f);
    generator.prepare (Response::spec (44100.0));

    auto in = Signals::noise (2, 256);
    auto out = in;
    Response::runWhole (generator, out);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            ASSERT_FLOAT_EQ (out.getSample (ch, i), in.getSample (ch, i) * 1.5f);

    // fully wet, the gain follows the noise: never above 1 + gain, and not constant
    generator.setWet (1.0f);
    generator.setSeed (3);
    // With ones in, the output is the applied gain, between 1 - 0.5 and 1 + 0.5 and spanning more
    // than 0.5.
    auto ones = Signals::step (2, 256, 0, 1.0f);
    Response::runWhole (generator, ones);
    const auto range = juce::FloatVectorOperations::findMinAndMax (ones.getReadPointer (0), 256);
    EXPECT_GE (range.getStart(), 0.5f);
    EXPECT_LE (range.getEnd(), 1.5f);
    EXPECT_GT (range.getLength(), 0.5f);
}

TEST (ErosionGenerator, SameSeedSameOutput)
{
    auto render = [] (juce::int64 seed)
    {
        QBX::ErosionGenerator generator;
        generator.setModulationSource (QBX::ErosionGenerator::bandPassedNoise);
        generator.setModulationGain (1.0f);
        generator.setSeed (seed);
        generator.prepare (Response::spec (44100.0));
        auto b = Signals::noise (2, 512);
        Response::runWhole (generator, b);
        return b;
    };
    // Equal seeds must give identical output; seeds 4 and 5 must not.
    EXPECT_TRUE (Signals::bitIdentical (render (4), render (4)));
    EXPECT_FALSE (Signals::bitIdentical (render (4), render (5)));
}
