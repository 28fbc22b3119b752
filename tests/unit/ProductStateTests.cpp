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
        // Values are read in table order, so comparing two vectors compares parameter by parameter
        // and shows which one differs.
        std::vector<float> result;
        for (const auto& info : getParameterTable())
            result.push_back (p.getParameterTree().getRawParameterValue (info.id)->load());
        return result;
    }

    // Each direct child's id in document order, so comparing arrays checks the order as well as
    // the set of ids.
    juce::StringArray childIds (const juce::XmlElement& xml)
    {
        juce::StringArray ids;
        for (auto* child : xml.getChildIterator())
            ids.add (child->getStringAttribute ("id"));
        return ids;
    }

    // The expected order: the parameter table's own order.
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
    // The preset is marked unchanged before saving, because the restored instance must report no
    // unsaved change.
    source.getPresetManager().setPresetChanged (false);

    juce::MemoryBlock block;
    source.getStateInformation (block);

    const auto xml = QBX::SafeXml::parseBinaryBlock (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "kestrune_morvek");
    auto expectedIds = tableIds();
    // After the parameters comes exactly one extra child holding the additional data, and it must
    // be last.
    expectedIds.add (StateKeys::additionalData);
    EXPECT_EQ (childIds (*xml), expectedIds);

    KestruneMorvekAudioProcessor restored;
    // A fresh instance must differ from the changed source; otherwise the equality after restoring
    // would pass even if the restore did nothing.
    ASSERT_NE (positions (restored), positions (source));
    restored.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (positions (restored), positions (source));
    EXPECT_EQ (restored.getGuiLastView(), 2);
    EXPECT_EQ (restored.getInputMode(), 1);
    EXPECT_FALSE (restored.getPresetManager().isPresetChanged());

    // Saving the restored instance must give the same bytes as the first save, so a save and
    // restore cycle changes neither values nor formatting.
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
    // The exact file start: XML declaration, CRLF line endings, a blank line, the root tag, and
    // then paramIn as the first parameter with a two-space indent.
    EXPECT_TRUE (fileText (file).startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<kestrune_morvek>\r\n  <PARAM id=\"paramIn\" value=\""));

    KestruneMorvekAudioProcessor loaded;
    loaded.getPresetManager().loadPreset (file, false);
    EXPECT_EQ (positions (loaded), positions (source));
    // After a load the manager points at the loaded file and counts it as unchanged.
    EXPECT_EQ (loaded.getPresetManager().getCurrentPresetFile(), file);
    EXPECT_FALSE (loaded.getPresetManager().isPresetChanged());
}

TEST (ProductState, StartsOnTheDefaultPresetFileWithTheProductExtension)
{
    KestruneMorvekAudioProcessor p;
    const auto file = p.getPresetManager().getCurrentPresetFile();
    EXPECT_EQ (file.getFileName(), "Default.kestrune");
    EXPECT_EQ (file.getParentDirectory(), p.getPresetManager().getPresetsFolder());
    // The presets folder must lie inside the folder named by XDG_DATA_HOME in the test's
    // environment.
    EXPECT_TRUE (p.getPresetManager().getPresetsFolder().isAChildOf (juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {}))));
    EXPECT_EQ (p.getPresetManager().getFileWildcard(), "*.kestrune");
}

TEST (ProductState, EverySaveHoldsAFiniteValueForEachParameterWhateverWasRestored)
{
    // values a restore cannot use leave their parameter at its default; the next state and the
    // next preset must still write each of the 39 values, even where nothing changed
    auto stateWithEveryValue = [] (const juce::String& text)
    {
        // Every one of the 39 parameters gets the same value text, so no parameter can restore a
        // usable value.
        juce::String xml ("<kestrune_morvek>");
        for (const auto& info : getParameterTable())
            xml << "<PARAM id=\"" << info.id << "\" value=\"" << text << "\"/>";
        return makeStateBlock (xml + "</kestrune_morvek>");
    };

    struct Case { juce::String what; juce::MemoryBlock block; };
    // "1e999" is beyond float range, so as a number it is infinite. The last two cases give a
    // parameter no value attribute, or list no parameters at all.
    const Case cases[] = {
        { "nan", stateWithEveryValue ("nan") },
        { "inf", stateWithEveryValue ("inf") },
        { "1e999", stateWithEveryValue ("1e999") },
        { "-inf", stateWithEveryValue ("-inf") },
        { "no value at all", makeStateBlock ("<kestrune_morvek><PARAM id=\"paramIn\"/><PARAM id=\"paramBoostBypass\"/></kestrune_morvek>") },
        { "no parameter at all", makeStateBlock ("<kestrune_morvek><PARAM id=\"additional_data\" gui_last_view=\"1\"/></kestrune_morvek>") },
    };

    // For each table parameter, the saved child must exist, carry a value with at least one digit,
    // parse to a finite number and equal the expected default.
    auto expectEveryValue = [] (const juce::XmlElement& xml, const std::vector<float>& expected, const juce::String& where)
    {
        const auto& table = getParameterTable();

        for (size_t i = 0; i < table.size(); ++i)
        {
            const auto* param = xml.getChildByAttribute ("id", table[i].id);
            ASSERT_NE (param, nullptr) << where << ": " << table[i].name;
            const auto text = param->getStringAttribute ("value");
            // Requiring a digit rejects texts such as "nan" or "inf" before they are parsed.
            EXPECT_TRUE (param->hasAttribute ("value") && text.containsAnyOf ("0123456789")) << where << ": " << table[i].name << " = \"" << text << "\"";
            EXPECT_TRUE (std::isfinite (text.getFloatValue())) << where << ": " << table[i].name << " = \"" << text << "\"";
            EXPECT_EQ (text.getFloatValue(), expected[i]) << where << ": " << table[i].name;
        }
    };

    // Running over changed values checks that a restore resets unusable entries to their defaults
    // instead of keeping what the instance held before.
    for (bool startAwayFromDefaults : { false, true })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what + (startAwayFromDefaults ? ", restored over changed values" : ", restored into a new instance"));
            TempFolder temp;
            KestruneMorvekAudioProcessor p;
            const auto defaults = positions (p);
            if (startAwayFromDefaults)
                setAllAwayFromDefaults (p);

            p.setStateInformation (c.block.getData(), (int) c.block.getSize());
            ASSERT_EQ (positions (p), defaults);

            juce::MemoryBlock saved;
            p.getStateInformation (saved);
            const auto state = QBX::SafeXml::parseBinaryBlock (saved.getData(), (int) saved.getSize());
            ASSERT_NE (state, nullptr);
            // The host state and the preset file are checked separately because they are written
            // by separate calls.
            expectEveryValue (*state, defaults, "state");

            const auto file = temp / "After.kestrune";
            ASSERT_TRUE (p.getPresetManager().savePresetAs (file));
            const auto preset = QBX::SafeXml::parseFile (file);
            ASSERT_NE (preset, nullptr);
            expectEveryValue (*preset, defaults, "preset");
        }
}
