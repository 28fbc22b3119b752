// The host's saved state through the built VST3: what one instance saves, another restores.

#include "support/AwayFromDefaults.h"
#include "support/HostedPlugin.h"

namespace
{
    juce::StringArray valueTexts (juce::AudioPluginInstance& plugin)
    {
        juce::StringArray texts;
        for (int i = 0; i < 39; ++i)
            texts.add (plugin.getParameters()[i]->getCurrentValueAsText());
        return texts;
    }
}

TEST (HostState, AnotherInstanceRestoresThe39ValuesAndTheSameState)
{
    auto source = HostedPlugin::load();
    auto restored = HostedPlugin::load();
    ASSERT_NE (source, nullptr);
    ASSERT_NE (restored, nullptr);

    setAllAwayFromDefaults (*source, 39);
    juce::MemoryBlock saved;
    source->getStateInformation (saved);
    ASSERT_GT (saved.getSize(), 0u);

    ASSERT_NE (valueTexts (*restored), valueTexts (*source));
    restored->setStateInformation (saved.getData(), (int) saved.getSize());

    EXPECT_EQ (valueTexts (*restored), valueTexts (*source));

    // the exact values and the keys beside them came back too: the restored instance saves
    // the same state byte for byte
    juce::MemoryBlock again;
    restored->getStateInformation (again);
    EXPECT_EQ (again, saved);
}

TEST (HostState, ABrokenStateChangesNothing)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    setAllAwayFromDefaults (*plugin, 39);
    const auto before = valueTexts (*plugin);

    juce::MemoryBlock good;
    plugin->getStateInformation (good);

    for (int cut : { 1, 9, 40, (int) good.getSize() / 2 })
    {
        plugin->setStateInformation (good.getData(), cut);
        EXPECT_EQ (valueTexts (*plugin), before) << "cut at " << cut;
    }

    // a header that promises 16 bytes, then the start of an element that never ends
    const char garbageBytes[] = "VC2!\x10\x00\x00\x00<kestrune_morvek";
    const std::string garbage (garbageBytes, sizeof (garbageBytes) - 1);
    plugin->setStateInformation (garbage.data(), (int) garbage.size());
    EXPECT_EQ (valueTexts (*plugin), before);
}

TEST (HostState, OnOffSwitchesReadBackExactlyTheSavedZeroOrOneAfterARestore)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);

    std::vector<juce::AudioProcessorParameter*> switches;
    for (int i = 0; i < 39; ++i)
    {
        auto* p = plugin->getParameters()[i];
        const auto name = p->getName (100);
        if (name.endsWith (" - Bypass") || name == "Invert Polarity" || name == "Width - High Pass" || name == "Power")
            switches.push_back (p);
    }
    ASSERT_EQ (switches.size(), 12u);

    // what the host sends is read as on at 0.5 and above, so the states hold 1, 0 and 1
    std::vector<juce::MemoryBlock> saved;
    for (float sent : { 0.655f, 0.2f, 0.888f })
    {
        for (auto* s : switches)
            s->setValueNotifyingHost (sent);
        saved.emplace_back();
        plugin->getStateInformation (saved.back());
    }

    // restoring the first state finds every switch on already, at 0.888
    const float expected[] = { 1.0f, 0.0f, 1.0f };
    for (int restore : { 0, 1, 2, 0 })
    {
        plugin->setStateInformation (saved[(size_t) restore].getData(), (int) saved[(size_t) restore].getSize());
        for (auto* s : switches)
            EXPECT_EQ (s->getValue(), expected[restore]) << s->getName (100) << " after restoring state " << restore;
    }
}
