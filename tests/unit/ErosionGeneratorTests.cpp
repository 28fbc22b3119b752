/*
 * Checks QBX::ErosionGenerator through the Response and Signals test helpers. It covers the
 * delay-line length chosen in prepare, and that every tested mix of process mode, modulation
 * source, filter placement and interpolation stays finite and bounded at low and high sample
 * rates. It also covers the exact gain of raw-noise amplitude modulation, and that equal seeds
 * give equal output. Each test configures a generator, calls prepare with a sample rate and
 * processes buffers in place.
 */
#include <gtest/gtest.h>

#include "dsp/ErosionGenerator.h"
#include "support/Response.h"
#include "support/Signals.h"

TEST (ErosionGenerator, DelayLineIsFiftyMillisecondsPlusOne)
{
    struct Case { double rate; int length; };
    // 50 ms is 2205 samples at 44100 and 2400 at 48000, so one more gives the expected lengths; at
    // 22050 it is 1102.5, and the expected 1103 shows the half sample is dropped before the one is
    // added.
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
    // 19 variants: each of four filter placements with sources 0, 2 and 3, each of four
    // interpolations with source 1, and process mode 1 with sources 0 to 2, all run at each of the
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

            // Half a second of noise is fed in 512-sample views that point into b, so the
            // generator writes into b directly; a remainder under 512, such as 320 samples at
            // 16000 Hz, stays unprocessed.
            auto b = Signals::noise (2, (int) rate / 2);
            for (int start = 0; start + 512 <= b.getNumSamples(); start += 512)
            {
                juce::AudioBuffer<float> view (b.getArrayOfWritePointers(), 2, start, 512);
                Response::runWhole (generator, view);
            }
            EXPECT_TRUE (Signals::allFinite (b)) << rate << " mode " << c.processMode << " source " << c.source
                                                 << " placement " << c.placement << " interpolation " << c.interpolation;
            // Besides finiteness, the peak must stay under 50, which catches a variant that grows
            // without becoming infinite.
            EXPECT_LT (b.getMagnitude (0, b.getNumSamples()), 50.0f);
        }
}

TEST (ErosionGenerator, RawNoiseAmplitudeModulationScalesByWetNoiseAndGain)
{
    QBX::ErosionGenerator generator;
    generator.setProcessMode (QBX::ErosionGenerator::amplitudeModulation);
    generator.setModulationSource (QBX::ErosionGenerator::rawNoise);
    generator.setModulationGain (0.5f);
    // With wet at 0 the gain is steady: each sample is the input times 1 + gain, here 1.5.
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
    // A constant input of 1 makes the output the gain curve itself, so with gain 0.5 its minimum
    // and maximum must lie within 0.5 to 1.5 and be more than 0.5 apart.
    auto ones = Signals::step (2, 256, 0, 1.0f);
    Response::runWhole (generator, ones);
    const auto range = juce::FloatVectorOperations::findMinAndMax (ones.getReadPointer (0), 256);
    EXPECT_GE (range.getStart(), 0.5f);
    EXPECT_LE (range.getEnd(), 1.5f);
    EXPECT_GT (range.getLength(), 0.5f);
}

TEST (ErosionGenerator, SameSeedSameOutput)
{
    // Each render builds a fresh generator with band-passed noise and the given seed, and
    // processes the noise from Signals::noise (2, 512).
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
    EXPECT_TRUE (Signals::bitIdentical (render (4), render (4)));
    EXPECT_FALSE (Signals::bitIdentical (render (4), render (5)));
}
