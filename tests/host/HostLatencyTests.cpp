// The latency the host is told, and how the plug-in keeps the track in time while bypassed.

#include "support/HostedPlugin.h"
#include "support/MessageLoop.h"
#include "support/Signals.h"

using Set = juce::AudioChannelSet;

namespace
{
    using HostedPlugin::process;
}

TEST (HostLatency, SizzleGritIsReportedAtEachRateAndWithdrawnInOtherModes)
{
    // Each rate pairs with the latency in samples the host is expected to see once Sizzle is up in
    // its default mode.
    struct Case { double rate; int latency; };
    for (auto c : { Case { 44100.0, 220 }, Case { 48000.0, 239 } })
    {
        auto plugin = HostedPlugin::prepared (Set::stereo(), Set::stereo(), c.rate, 256);
        ASSERT_NE (plugin, nullptr);
        // With Sizzle at its default of 0, the host is told of no latency.
        EXPECT_EQ (plugin->getLatencySamples(), 0);

        HostedPlugin::set (*plugin, "Sizzle", 0.5f);
        auto block = Signals::noise (2, 256);
        process (*plugin, block);   // the plug-in takes host changes with a block
        // The reported value is polled while the message loop runs, and the expectation fails if
        // it never reaches the case's figure.
        EXPECT_TRUE (pumpMessagesUntil ([&] { return plugin->getLatencySamples() == c.latency; }))
            << c.rate << " Hz: " << plugin->getLatencySamples();

        // Sizzle - Mode has three steps, so 0.5 selects the middle one.
        HostedPlugin::set (*plugin, "Sizzle - Mode", 0.5f); // "Crush"
        process (*plugin, block);
        EXPECT_TRUE (pumpMessagesUntil ([&] { return plugin->getLatencySamples() == 0; })) << c.rate << " Hz, Crush";
    }
}

TEST (HostLatency, HostBypassDelaysByTheReportedLatency)
{
    auto plugin = HostedPlugin::prepared (Set::stereo(), Set::stereo(), 44100.0, 512);
    ASSERT_NE (plugin, nullptr);

    HostedPlugin::set (*plugin, "Sizzle", 0.5f);
    auto block = Signals::noise (2, 512);
    process (*plugin, block);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return plugin->getLatencySamples() == 220; }));

    HostedPlugin::set (*plugin, "Bypass", 1.0f);
    auto silence = juce::AudioBuffer<float> (2, 512);
    // Two silent blocks of 512 samples outlast the 220-sample delay, so no earlier noise reaches
    // the impulse block.
    for (int i = 0; i < 2; ++i)  // flush what went in before the bypass
    {
        silence.clear();
        process (*plugin, silence);
    }

    auto impulse = Signals::impulse (2, 512, 100, 0.5f);
    process (*plugin, impulse);
    EXPECT_EQ (impulse.getSample (0, 100), 0.0f);
    // The impulse at sample 100 comes out 220 samples later, at 320, at the same level on both
    // channels.
    EXPECT_EQ (impulse.getSample (0, 320), 0.5f);
    EXPECT_EQ (impulse.getSample (1, 320), 0.5f);
}
