// Awkward rates, block sizes and signals through the built plug-in, with every stage on and
// every parameter pushed to an end of its range: the output stays finite, within the Clip
// stage's ceiling times the output gain, and nothing stalls.

#include "support/Extremes.h"
#include "support/HostedPlugin.h"
#include "support/Signals.h"

#include <cmath>
#include <limits>

using Set = juce::AudioChannelSet;

namespace
{
    using HostedPlugin::process;

    using Extremes::Input;
    using Extremes::describe;
    using Extremes::nameOf;

    struct Case { double rate; int preparedBlock; int sentBlock; };

    // Every rate with a couple of block sizes, every block size at a couple of rates, and blocks
    // shorter than the host prepared for. (Longer ones break the format's contract and overrun the
    // wrapper's own buffers before the plug-in sees them; the processor's unit tests cover them.)
    const Case cases[] = {
        { 22050.0, 64, 64 },     { 22050.0, 4096, 4096 },
        { 44100.0, 1, 1 },       { 44100.0, 7, 7 },       { 44100.0, 512, 512 },  { 44100.0, 4096, 7 },
        { 48000.0, 64, 64 },     { 48000.0, 7, 7 },       { 48000.0, 512, 1 },
        { 88200.0, 512, 512 },   { 88200.0, 4096, 4096 },
        { 96000.0, 1, 1 },       { 96000.0, 4096, 4096 },
        { 176400.0, 7, 7 },      { 176400.0, 512, 512 },
        { 192000.0, 64, 64 },    { 192000.0, 4096, 4096 },
    };

    /** Enough blocks to cover a few thousand samples (every ramp and delay line moves), at least three. */
    int blocksFor (int blockSize)
    {
        return std::max (3, 2048 / blockSize);
    }

    std::unique_ptr<juce::AudioPluginInstance> extremePlugin (const Case& c, int order, juce::int64 seed)
    {
        auto plugin = HostedPlugin::prepared (Set::stereo(), Set::stereo(), c.rate, c.preparedBlock);
        if (plugin != nullptr)
            Extremes::apply (*plugin, order, seed);
        return plugin;
    }

    /** Runs each finite signal in turn for a few blocks; empty when every output sample was
        finite and within what Clip and the output gain allow, otherwise where the first one was not. */
    juce::String firstFaultyOutput (juce::AudioPluginInstance& plugin, int blockSize, juce::int64 seed)
    {
        const float bound = Extremes::outputBound (plugin);

        for (auto kind : { Input::silence, Input::noise, Input::dc, Input::denormal, Input::silence })
            for (int block = 0; block < blocksFor (blockSize); ++block)
            {
                auto buffer = Extremes::make (kind, blockSize, seed * 100 + block);
                process (plugin, buffer);
                const auto where = juce::String (nameOf (kind)) + ", block " + juce::String (block) + ", with " + describe (plugin);
                if (! Signals::allFinite (buffer))
                    return "non-finite: " + where;
                if (Signals::peak (buffer) > bound)
                    return "peak " + juce::String (Signals::peak (buffer)) + " over " + juce::String (bound) + ": " + where;
            }
        return {};
    }
}

TEST (HostEdgeCases, FiniteInputGivesBoundedOutputAtEveryRateBlockSizeAndExtreme)
{
    juce::int64 seed = 1;
    for (const auto& c : cases)
        for (int order = 0; order < 2; ++order)
        {
            auto plugin = extremePlugin (c, order, ++seed);
            ASSERT_NE (plugin, nullptr);
            EXPECT_EQ (firstFaultyOutput (*plugin, c.sentBlock, seed), "")
                << c.rate << " Hz, prepared " << c.preparedBlock << ", sent " << c.sentBlock << ", order " << order;
        }
}

TEST (HostEdgeCases, FiniteInputGivesBoundedOutputWithEveryParameterAtTheSameEnd)
{
    // all at 1 is the loudest the plug-in gets: +20 dB in, every amount and gain at its top
    for (const auto c : { Case { 44100.0, 512, 512 }, Case { 192000.0, 64, 64 }, Case { 22050.0, 7, 7 } })
        for (float end : { 0.0f, 1.0f })
            for (int order = 0; order < 2; ++order)
            {
                auto plugin = HostedPlugin::prepared (Set::stereo(), Set::stereo(), c.rate, c.preparedBlock);
                ASSERT_NE (plugin, nullptr);
                Extremes::applyPicked (*plugin, order, [end] { return end; });
                EXPECT_EQ (firstFaultyOutput (*plugin, c.sentBlock, 7), "")
                    << c.rate << " Hz, block " << c.sentBlock << ", all at " << end << ", order " << order;
            }
}

TEST (HostEdgeCases, OneNaNAndOneInfSampleDoNotPoisonTheBlocksAfter)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    juce::int64 seed = 500;
    for (const auto& c : cases)
    {
        for (int order = 0; order < 2; ++order)
        {
            ++seed;
            auto plugin = extremePlugin (c, order, seed);
            ASSERT_NE (plugin, nullptr);
            SCOPED_TRACE (juce::String (c.rate) + " Hz, prepared " + juce::String (c.preparedBlock) + ", sent "
                          + juce::String (c.sentBlock) + ", order " + juce::String (order));

            for (int block = 0; block < 2; ++block)
            {
                auto buffer = Signals::noise (2, c.sentBlock, 0.5f, seed + block);
                process (*plugin, buffer);
            }

            auto poisoned = Signals::noise (2, c.sentBlock, 0.5f, seed);
            poisoned.setSample (0, c.sentBlock / 3, nan);
            poisoned.setSample (1, (2 * c.sentBlock) / 3, inf);
            process (*plugin, poisoned);

            // Once the bad samples have left the input, the output is finite again within a
            // quarter second of finite input (delay lines and look-aheads flush in far less),
            // and stays so.
            const int recoverySamples = (int) (c.rate / 4.0);
            int lastNonFinite = -1;
            int samplesSince = 0;
            for (int block = 0; samplesSince < recoverySamples + blocksFor (c.sentBlock) * c.sentBlock; ++block)
            {
                auto buffer = Signals::noise (2, c.sentBlock, 0.5f, seed + 7 * block);
                process (*plugin, buffer);
                samplesSince += c.sentBlock;
                if (! Signals::allFinite (buffer))
                    lastNonFinite = samplesSince;
            }
            EXPECT_LE (lastNonFinite, recoverySamples) << "non-finite " << lastNonFinite << " samples after, "
                                                       << describe (*plugin);
        }
    }
}
