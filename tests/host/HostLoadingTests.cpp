// The built VST3, loaded through JUCE's VST3 hosting: identity, buses and the audio path.

#include "support/HostedPlugin.h"
#include "support/Signals.h"

using Set = juce::AudioChannelSet;

namespace
{
    using HostedPlugin::process;
}

TEST (HostLoading, LoadsWithItsNameMakerAndVersion)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, HostedPlugin::bundle().getFullPathName());
    // The bundle must describe exactly one plug-in type, and the identity checks below read that
    // one.
    ASSERT_EQ (found.size(), 1);

    const auto& d = *found[0];
    EXPECT_EQ (d.name, "Kestrune Morvek");
    EXPECT_EQ (d.manufacturerName, "Kestrune");
    EXPECT_EQ (d.version, "1.0.3");
    EXPECT_TRUE (d.category.contains ("Fx")) << d.category;
    EXPECT_FALSE (d.isInstrument);

    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
}

TEST (HostLoading, AcceptsOnlyTheThreeMonoAndStereoLayouts)
{
    // Each case pairs a main input and output set with whether the plug-in must take them, and
    // what names the case in failure messages.
    struct Case { Set in, out; bool accepted; const char* what; };
    const Case cases[] = {
        { Set::mono(), Set::mono(), true, "mono/mono" },
        { Set::mono(), Set::stereo(), true, "mono/stereo" },
        { Set::stereo(), Set::stereo(), true, "stereo/stereo" },
        { Set::stereo(), Set::mono(), false, "stereo/mono" },
        { Set::create5point1(), Set::create5point1(), false, "5.1" },
        { Set::quadraphonic(), Set::stereo(), false, "quad/stereo" },
    };

    for (const auto& c : cases)
    {
        // A fresh instance per case, so a layout taken in one case is not what the next case
        // starts from.
        auto plugin = HostedPlugin::load();
        ASSERT_NE (plugin, nullptr);
        const bool taken = plugin->setBusesLayout (HostedPlugin::layout (c.in, c.out));
        EXPECT_EQ (taken, c.accepted) << c.what;

        // Only a taken layout is read back, to check that the instance now holds exactly the
        // requested sets.
        if (taken)
        {
            EXPECT_EQ (plugin->getBusesLayout().getMainInputChannelSet(), c.in) << c.what;
            EXPECT_EQ (plugin->getBusesLayout().getMainOutputChannelSet(), c.out) << c.what;
        }
    }
}

TEST (HostLoading, BlocksRunThroughAtEveryLayoutAndStayFinite)
{
    for (auto [in, out] : { std::pair { Set::mono(), Set::mono() }, std::pair { Set::mono(), Set::stereo() },
                            std::pair { Set::stereo(), Set::stereo() } })
    {
        auto plugin = HostedPlugin::prepared (in, out, 48000.0, 256);
        ASSERT_NE (plugin, nullptr);

        for (int block = 0; block < 20; ++block)
        {
            // The buffer carries as many channels as the output, and each block is seeded by its
            // index, so the 20 blocks differ.
            auto buffer = Signals::noise (out.size(), 256, 0.8f, block);
            process (*plugin, buffer);
            ASSERT_TRUE (Signals::allFinite (buffer));
            // A non-zero peak on channel 0 shows that audio came through, not just that nothing
            // broke.
            ASSERT_GT (buffer.getMagnitude (0, 0, 256), 0.0f);
        }
    }
}

TEST (HostLoading, MonoInStereoOutFillsBothOutputs)
{
    auto plugin = HostedPlugin::prepared (Set::mono(), Set::stereo());
    ASSERT_NE (plugin, nullptr);

    auto buffer = Signals::sine (2, 512, 440.0, 44100.0);
    // With channel 1 cleared, anything found there after processing was written by the plug-in
    // from the mono input in channel 0.
    buffer.clear (1, 0, 512);
    process (*plugin, buffer);

    EXPECT_GT (buffer.getMagnitude (1, 0, 512), 0.1f);
    // Three spread samples, at the start, middle and end of the block, must match exactly across
    // the two outputs.
    for (int i : { 1, 100, 511 })
        EXPECT_EQ (buffer.getSample (1, i), buffer.getSample (0, i));
}

TEST (HostLoading, AnEmptyBlockLeavesTheBufferAlone)
{
    auto plugin = HostedPlugin::prepared (Set::stereo(), Set::stereo());
    ASSERT_NE (plugin, nullptr);

    auto storage = Signals::noise (2, 16, 0.5f);
    const auto original = storage;
    // A zero-length buffer over the same memory as storage; storage is then compared bit for bit
    // with the copy made before.
    juce::AudioBuffer<float> empty (storage.getArrayOfWritePointers(), 2, 0);
    process (*plugin, empty);
    EXPECT_TRUE (Signals::bitIdentical (storage, original));
}
