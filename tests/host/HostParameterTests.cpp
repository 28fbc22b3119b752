// What a host sees of the parameters, and automation through the host's interface.

#include "support/HostedPlugin.h"
#include "support/Signals.h"

#include <atomic>
#include <thread>

using Set = juce::AudioChannelSet;

namespace
{
    // One row per own parameter: its name, its unit label, and the text it shows at its default
    // value.
    struct Listed { const char* name; const char* label; const char* defaultText; };

    // Rows are in the host's index order: list[i] is compared with expected[i], so any reorder
    // fails the test.
    const Listed expected[] = {
        { "Input", "dB", "0" }, { "Output", "dB", "0" }, { "Mix", "%", "100" }, { "Invert Polarity", "", "Off" },
        { "Mode", "", "Mode 1" }, { "Magnitude", "%", "100" }, { "Punch", "%", "0" }, { "Punch - Bypass", "", "On" },
        { "Boost", "%", "0" }, { "Boost - Frequency", "Hz", "17" }, { "Boost - Bypass", "", "On" },
        { "Boost - Mode", "", "Kick 1" }, { "Body", "%", "0" }, { "Body - Bypass", "", "On" }, { "Heat", "%", "0" },
        { "Heat - Mode", "", "Blaze" }, { "Heat - Bypass", "", "On" }, { "Sizzle", "%", "0" },
        { "Sizzle - Bypass", "", "On" }, { "Sizzle - Mode", "", "Grit" }, { "Width", "%", "50" },
        { "Width - High Pass", "", "Off" }, { "Width - Bypass", "", "On" }, { "Width - Frequency", "Hz", "60.0" },
        { "Clip", "%", "0" }, { "Clip - Mode", "", "Hard" }, { "Clip - Bypass", "", "On" },
        { "Filter - Bypass", "", "On" }, { "Filter - HPF", "Hz", "20.0" }, { "Filter - LPF", "Hz", "20000.0" },
        { "Filter - Tilt", "%", "50.0" }, { "EQ - Bypass", "", "On" }, { "EQ - Low Shelf Gain", "dB", "0" },
        { "EQ - High Shelf Gain", "dB", "0" }, { "EQ - Mid Peak Gain", "dB", "0" },
        { "EQ - Low Shelf Frequency", "Hz", "50" }, { "EQ - Mid Peak Frequency", "Hz", "195" },
        { "EQ - High Shelf Frequency", "Hz", "5000" }, { "Power", "", "On" },
    };

    using HostedPlugin::process;

    /** Runs noise through the plug-in while another thread moves every parameter except the
        named ones to random values; true when every block came out finite. */
    bool staysFiniteUnderAutomation (juce::AudioPluginInstance& plugin, juce::StringArray heldStill, int seed, int blocks)
    {
        // The host's bypass is always kept out of the random moves, whatever the caller passes.
        heldStill.add ("Bypass");
        std::atomic<bool> running { true };
        // The thread captures plugin, heldStill and running by reference, so it must be joined
        // before this function returns.
        std::thread automation ([&]
        {
            juce::Random random (seed);
            // Each pass sweeps every parameter not held still, over and over until running is
            // cleared, so values change between blocks and during them.
            while (running)
                for (auto* p : plugin.getParameters())
                    if (! heldStill.contains (p->getName (100)))
                        p->setValueNotifyingHost (random.nextFloat());
        });

        bool finite = true;
        // Stops at the first block that has a non-finite sample.
        for (int block = 0; block < blocks && finite; ++block)
        {
            auto buffer = Signals::noise (2, 256, 0.5f, block);
            process (plugin, buffer);
            finite = Signals::allFinite (buffer);
        }

        // Clearing the flag and joining also happen after an early exit, before the locals the
        // thread reads go away.
        running = false;
        automation.join();
        return finite;
    }

    /** Runs a steady signal through enough blocks for every ramp to settle, and returns the last block. */
    juce::AudioBuffer<float> settledOutput (juce::AudioPluginInstance& plugin, float level = 0.25f)
    {
        juce::AudioBuffer<float> block;
        // Twenty blocks of 512 give 10240 samples at the same steady level, and only the last
        // block is returned.
        for (int i = 0; i < 20; ++i)
        {
            block = Signals::step (2, 512, 0, level);
            process (plugin, block);
        }
        return block;
    }
}

TEST (HostParameters, TheHostSeesTheThirtyNineThenItsBypass)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);

    const auto& list = plugin->getParameters();
    // The 39 own parameters plus the host's bypass, which sits last at index 39.
    ASSERT_EQ (list.size(), 40);

    for (int i = 0; i < 39; ++i)
    {
        SCOPED_TRACE (expected[i].name);
        EXPECT_EQ (list[i]->getName (100), expected[i].name);
        EXPECT_EQ (list[i]->getLabel(), expected[i].label);
        // The default text is what the parameter shows at its own default value, for example 60.0
        // for Width - Frequency.
        EXPECT_EQ (list[i]->getText (list[i]->getDefaultValue(), 100), expected[i].defaultText);
        EXPECT_TRUE (list[i]->isAutomatable());
    }

    EXPECT_EQ (list[39]->getName (100), "Bypass");
    EXPECT_EQ (list[39]->getNumSteps(), 2);
    // Step counts of the choice parameters: index 4 is Mode, 11 is Boost - Mode and 19 is Sizzle -
    // Mode.
    EXPECT_EQ (list[4]->getNumSteps(), 2);
    EXPECT_EQ (list[11]->getNumSteps(), 4);
    EXPECT_EQ (list[19]->getNumSteps(), 3);
}

TEST (HostParameters, BoostFrequencyTextsFollowTheMode)
{
    auto plugin = HostedPlugin::prepared (Set::stereo(), Set::stereo());
    ASSERT_NE (plugin, nullptr);
    auto* frequency = HostedPlugin::parameter (*plugin, "Boost - Frequency");
    auto* mode = HostedPlugin::parameter (*plugin, "Boost - Mode");
    ASSERT_NE (frequency, nullptr);
    ASSERT_NE (mode, nullptr);

    // Under the default mode, the normalised range 0 to 1 reads 17 to 1046.
    EXPECT_EQ (frequency->getText (0.0f, 100), "17");
    EXPECT_EQ (frequency->getText (1.0f, 100), "1046");

    // Boost - Mode has four steps, at 0, 1/3, 2/3 and 1, so 2/3 selects the third.
    mode->setValueNotifyingHost (2.0f / 3.0f); // "Reso"
    auto block = Signals::noise (2, 64);
    process (*plugin, block);                   // the plug-in takes host changes with a block

    // After the change the top of the range reads 300 while the bottom stays at 17, and text
    // converts back through the same mode, so 300 gives 1.0.
    EXPECT_EQ (frequency->getText (1.0f, 100), "300");
    EXPECT_EQ (frequency->getText (0.0f, 100), "17");
    EXPECT_FLOAT_EQ (frequency->getValueForText ("300"), 1.0f);
}

TEST (HostParameters, AutomationOfTheFrameChangesTheOutput)
{
    struct Case { const char* name; float normalised; std::function<bool (float out)> expectation; };
    const float in = 0.25f;
    // With Input at +20 dB, 0.25 becomes 2.5, and Output at -20 dB gives 0.025; polarity, Mix at 0
    // and Power off must give exact values, so they compare with ==.
    const Case cases[] = {
        { "Output", 0.0f, [=] (float out) { return std::abs (out - in * 0.1f) < 1.0e-4f; } },           // -20 dB
        { "Input", 1.0f, [=] (float out) { return std::abs (out - in * 10.0f) < 1.0e-3f; } },           // +20 dB
        { "Invert Polarity", 1.0f, [=] (float out) { return out == -in; } },
        { "Mix", 0.0f, [=] (float out) { return out == in; } },
        { "Power", 0.0f, [=] (float out) { return out == in; } },
    };

    for (const auto& c : cases)
    {
        // A fresh instance per case, so each case moves only its one parameter on top of the stage
        // switches.
        auto plugin = HostedPlugin::prepared (Set::stereo(), Set::stereo());
        ASSERT_NE (plugin, nullptr);
        for (auto* stage : { "Punch", "Boost", "Body", "Heat", "Sizzle", "Width", "Clip", "Filter", "EQ" })
            HostedPlugin::set (*plugin, juce::String (stage) + " - Bypass", 0.0f);  // the frame alone
        HostedPlugin::set (*plugin, c.name, c.normalised);
        const auto out = settledOutput (*plugin, in);
        // The last sample of the settled block is checked on both channels.
        EXPECT_TRUE (c.expectation (out.getSample (0, 511))) << c.name << " gave " << out.getSample (0, 511);
        EXPECT_TRUE (c.expectation (out.getSample (1, 511))) << c.name;
    }
}

TEST (HostParameters, TheStageOrderChangesTheSound)
{
    std::array<juce::AudioBuffer<float>, 2> outputs;

    for (int order = 0; order < 2; ++order)
    {
        auto plugin = HostedPlugin::prepared (Set::stereo(), Set::stereo());
        ASSERT_NE (plugin, nullptr);
        // Both instances get the same four amounts and the same signal, so only Mode, at 0 or 1,
        // tells them apart.
        for (auto* amount : { "Heat", "Body", "Punch", "Boost" })
            HostedPlugin::set (*plugin, amount, 0.8f);
        HostedPlugin::set (*plugin, "Mode", (float) order);

        // Eight blocks let the stages settle, and each overwrites outputs[order], so only the last
        // block is compared.
        for (int block = 0; block < 8; ++block)
        {
            outputs[(size_t) order] = Signals::sine (2, 512, 110.0, 44100.0, 0.7f);
            process (*plugin, outputs[(size_t) order]);
        }
    }

    float largestDifference = 0.0f;
    for (int i = 0; i < 512; ++i)
        largestDifference = std::max (largestDifference, std::abs (outputs[0].getSample (0, i) - outputs[1].getSample (0, i)));

    // Channel 0 of the two orders must differ somewhere by more than 0.01.
    EXPECT_GT (largestDifference, 0.01f);
}

TEST (HostParameters, EveryStageInBothOrdersAtCommonRatesSurvivesAutomationFromAnotherThread)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (int order = 0; order < 2; ++order)
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, order " + juce::String (order));
            auto plugin = HostedPlugin::prepared (Set::stereo(), Set::stereo(), rate, 256);
            ASSERT_NE (plugin, nullptr);

            for (auto* amount : { "Punch", "Boost", "Body", "Heat", "Sizzle", "Width", "Clip" })
                HostedPlugin::set (*plugin, amount, 0.7f);
            HostedPlugin::set (*plugin, "Mode", (float) order);

            // Mode and Power, and always Bypass, are held still so the chosen order and processing
            // stay as set; the seed, for example 44101 for order 1 at 44100 Hz, differs per case.
            EXPECT_TRUE (staysFiniteUnderAutomation (*plugin, { "Mode", "Power" }, order + (int) rate, 200));
        }
    }
}

TEST (HostParameters, MovingEveryParameterFromAnotherThreadWhileAudioRunsIsSafe)
{
    auto plugin = HostedPlugin::prepared (Set::stereo(), Set::stereo(), 48000.0, 256);
    ASSERT_NE (plugin, nullptr);

    // Nothing but Bypass is held still, so Mode and Power move too, over 400 blocks.
    EXPECT_TRUE (staysFiniteUnderAutomation (*plugin, {}, 42, 400));
}
