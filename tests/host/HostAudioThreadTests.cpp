// What a block hosted through the VST3 interface costs the host's audio thread on the heap.

#include "support/AllocationCounter.h"
#include "support/HostedPlugin.h"
#include "support/Signals.h"

using Set = juce::AudioChannelSet;

// JUCE 7.0.5's VST3 wrapper copied a channel map, and with it a vector, for every block it
// handed the plug-in; that copy is mended in the copy of JUCE the VST3 is built from. Nothing
// else on the way allocates, whether the chain runs or "Power" is off.
TEST (HostAudioThread, AHostedBlockAllocatesNothing)
{
    for (auto in : { Set::mono(), Set::stereo() })
    {
        auto plugin = HostedPlugin::prepared (in, Set::stereo(), 48000.0, 512);
        ASSERT_NE (plugin, nullptr);
        HostedPlugin::set (*plugin, "Sizzle", 0.6f);
        HostedPlugin::set (*plugin, "Heat", 0.5f);

        auto block = Signals::noise (2, 512, 0.5f);
        HostedPlugin::process (*plugin, block);   // the parameter changes above travel with this one

        for (bool power : { true, false })
        {
            HostedPlugin::set (*plugin, "Power", power ? 1.0f : 0.0f);
            HostedPlugin::process (*plugin, block);

            ScopedAllocationCounter counter;
            for (int i = 0; i < 16; ++i)
                HostedPlugin::process (*plugin, block);

            EXPECT_EQ (counter.getCount(), 0u) << (in == Set::mono() ? "mono" : "stereo") << " in, Power " << (power ? "on" : "off");
        }
    }
}
