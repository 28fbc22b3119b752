// The processor in-process with every stage on at the ends of the parameter ranges: samples a
// host should never send, and blocks longer than it announced.

#include <gtest/gtest.h>

#include "processor/KestruneMorvekAudioProcessor.h"
#include "processor/ParameterIDs.h"
#include "support/Extremes.h"
#include "support/ProcessorDriving.h"
#include "support/Signals.h"

#include <limits>

namespace
{
    using ProcessorDriving::process;

    // Every test here runs stereo in and stereo out; only the rate and the prepared block size
    // vary.
    void prepare (KestruneMorvekAudioProcessor& p, double rate, int block)
    {
        ProcessorDriving::prepare (p, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), rate, block);
    }
}

TEST (ProcessorEdgeCases, NaNAndInfInputSamplesAreTakenAsSilence)
{
    // The three non-finite values checked: NaN and both infinities.
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };

    for (int order = 0; order < 2; ++order)
    {
        // Two instances get the same settings. One is fed the bad samples, the other the same
        // block with each non-finite value set to 0, so any difference comes from how the bad
        // values are handled.
        KestruneMorvekAudioProcessor poisoned, clean;
        for (auto* p : { &poisoned, &clean })
        {
            prepare (*p, 48000.0, 256);
            Extremes::apply (*p, order, 11 + order);
        }

        for (int block = 0; block < 12; ++block)
        {
            auto a = Signals::noise (2, 256, 0.5f, block);
            // Only block 2 is poisoned: channel 0 at samples 40 and 140, channel 1 at sample 90,
            // and channel 1 at samples 200 to 202. The ten blocks after it show whether any state
            // carries the bad values forward.
            if (block == 2)
                for (int i = 0; i < 3; ++i)
                {
                    a.setSample (i % 2, 40 + 50 * i, bad[i]);
                    a.setSample (1, 200 + i, bad[i]);
                }

            auto b = a;
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    if (! std::isfinite (b.getSample (c, i)))
                        b.setSample (c, i, 0.0f);

            process (poisoned, a);
            process (clean, b);
            ASSERT_TRUE (Signals::allFinite (a)) << "order " << order << ", block " << block;
            // Bit identity, not closeness, shows the bad samples were treated exactly as silence.
            ASSERT_TRUE (Signals::bitIdentical (a, b)) << "order " << order << ", block " << block;
        }
    }
}

TEST (ProcessorEdgeCases, BlocksLongerThanPreparedSoundAsThePreparedSizeWould)
{
    // Sizzle's erosion noise is seeded per instance, so two instances match only without it
    for (bool sizzle : { true, false })
        for (double rate : { 44100.0, 96000.0 })
            for (int order = 0; order < 2; ++order)
            {
                SCOPED_TRACE (juce::String (rate) + " Hz, order " + juce::String (order) + (sizzle ? ", Sizzle on" : ""));
                KestruneMorvekAudioProcessor whole, sliced;
                for (auto* p : { &whole, &sliced })
                {
                    prepare (*p, rate, 512);
                    Extremes::apply (*p, order, 21 + order);
                    if (! sizzle)
                        p->getParameterTree().getParameter (paramSizzleBypass)->setValueNotifyingHost (0.0f);
                }

                for (auto kind : { Extremes::Input::noise, Extremes::Input::dc, Extremes::Input::denormal })
                {
                    // 3000 samples is five prepared blocks of 512 plus 440. So one instance gets a
                    // single block almost six times longer than announced, while the other gets
                    // 512-sample pieces.
                    const auto input = Extremes::make (kind, 3000, (int) kind);
                    auto once = input;
                    process (whole, once);

                    auto inPieces = input;
                    ProcessorDriving::processInPieces (sliced, inPieces, 512);

                    EXPECT_TRUE (Signals::allFinite (once)) << Extremes::nameOf (kind);
                    // Each output must also stay under the bound Extremes gives for its own
                    // instance, with or without Sizzle.
                    EXPECT_LE (Signals::peak (once), Extremes::outputBound (whole)) << Extremes::nameOf (kind);
                    EXPECT_LE (Signals::peak (inPieces), Extremes::outputBound (sliced)) << Extremes::nameOf (kind);
                    if (! sizzle)
                        EXPECT_TRUE (Signals::bitIdentical (once, inPieces)) << Extremes::nameOf (kind);
                }
            }
}
