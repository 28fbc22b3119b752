// Host state and preset files of the product processor with its 39 parameters.

#include "support/AwayFromDefaults.h"
#include "support/StateFixture.h"
#include "processor/KestruneMorvekAudioProcessor.h"
#include "processor/ParameterTable.h"
#include "processor/SafeXml.h"

#include <gtest/gtest.h>

namespace
{
    /** The 39 values in their own units, as the parameter tree holds them. */
    std::vector<float> positions (KestruneMorvekAudioProcessor& p)
    {
        std::vector<float> result;
        for (const auto& info : getParameterTable())
            result.push_back (p.getParameterTree().getRawParameterValue (info.id)->load());
        return result;
    }

    juce::StringArray childIds (const juce::XmlElement& xml)
    {
        juce::StringArray ids;
        for (auto* child : xml.getChildIterator())
            ids.add (child->getStringAttribute ("id"));
        return ids;
    }

    juce::StringArray tableIds()
    {
        juce::StringArray ids;
        for (const auto& info : getParameterTable())
            ids.add (info.id);
        return ids;
    }
}

TEST (ProductState, RoundTripGivesTheSame39ValuesAndKeysInCreationOrder)
{
    KestruneMorvekAudioProcessor source;
    setAllAwayFromDefaults (source);
    source.setGuiLastView (2);
    source.getPresetManager().setPresetChanged (false);

    juce::MemoryBlock block;
    source.getStateInformation (block);

    const auto xml = QBX::SafeXml::parseBinaryBlock (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "kestrune_morvek");
    auto expectedIds = tableIds();
    expectedIds.add (StateKeys::additionalData);
    EXPECT_EQ (childIds (*xml), expectedIds);

    KestruneMorvekAudioProcessor restored;
    ASSERT_NE (positions (restored), positions (source));
    restored.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (positions (restored), positions (source));
    EXPECT_EQ (restored.getGuiLastView(), 2);
    EXPECT_EQ (restored.getInputMode(), 1);
    EXPECT_FALSE (restored.getPresetManager().isPresetChanged());

    juce::MemoryBlock again;
    restored.getStateInformation (again);
    EXPECT_EQ (again, block);
}

TEST (ProductState, PresetFilesHoldThe39ValuesInCreationOrderAndLoadBack)
{
    TempFolder temp;
    KestruneMorvekAudioProcessor source;
    setAllAwayFromDefaults (source);

    const auto file = temp / "All.kestrune";
    ASSERT_TRUE (source.getPresetManager().savePresetAs (file));

    const auto xml = QBX::SafeXml::parseFile (file);
    ASSERT_NE (xml, nullptr);
    auto expectedIds = tableIds();
    expectedIds.add (StateKeys::additionalData);
    EXPECT_EQ (childIds (*xml), expectedIds);
    EXPECT_TRUE (fileText (file).startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<kestrune_morvek>\r\n  <PARAM id=\"paramIn\" value=\""));

    KestruneMorvekAudioProcessor loaded;
    loaded.getPresetManager().loadPreset (file, false);
    EXPECT_EQ (positions (loaded), positions (source));
    EXPECT_EQ (loaded.getPresetManager().getCurrentPresetFile(), file);
    EXPECT_FALSE (loaded.getPresetManager().isPresetChanged());
}

TEST (ProductState, StartsOnTheDefaultPresetFileWithTheProductExtension)
{
    KestruneMorvekAudioProcessor p;
    const auto file = p.getPresetManager().getCurrentPresetFile();
    EXPECT_EQ (file.getFileName(), "Default.kestrune");
    EXPECT_EQ (file.getParentDirectory(), p.getPresetManager().getPresetsFolder());
    EXPECT_TRUE (p.getPresetManager().getPresetsFolder().isAChildOf (juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {}))));
    EXPECT_EQ (p.getPresetManager().getFileWildcard(), "*.kestrune");
}
