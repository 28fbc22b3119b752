/*
 * Checks how the state fixture processor writes and reads its binary state. The block is an
 * eight-byte header, holding a four-byte magic and a 32-bit little-endian text length, then UTF-8
 * XML, then one NUL byte. save builds such a block, and restore reads one back into parameter
 * values, additional-data keys and the preset manager. Snapshot records every field a restore may
 * touch, so comparing snapshots shows whether a block was applied or refused as a whole.
 * makeDistinct first moves each of those fields off its default.
 */
#include "support/StateFixture.h"
#include <gtest/gtest.h>
#include "processor/SafeXml.h"

namespace
{
    juce::String blockText (const juce::MemoryBlock& block)
    {
        // Skips the 8-byte header and drops the trailing NUL, so a 108-byte block yields its 99
        // bytes of XML.
        return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
    }

    /** The processor changed away from its defaults in every field a restore may touch. */
    void makeDistinct (StateFixtureProcessor& p)
    {
        p.set ("gain", 5.0f);
        p.set ("active", 0.0f);
        p.set ("mode", 2.0f);
        p.setGuiLastView (7);
        p.setInputMode (3);
        p.getPresetManager().setPresetChanged (true);
    }

    struct Snapshot
    {
        std::map<juce::String, float> values;
        int guiLastView, inputMode;
        bool presetChanged;
        juce::String presetPath, currentFile, liveTreeXml;

        explicit Snapshot (StateFixtureProcessor& p)
            : values (p.values()), guiLastView (p.getGuiLastView()), inputMode (p.getInputMode()),
              presetChanged (p.getPresetManager().isPresetChanged()), presetPath (p.getCurrentPresetPath()),
              currentFile (p.getPresetManager().getCurrentPresetFile().getFullPathName()),
              liveTreeXml (p.liveTree().toXmlString())
        {}

        bool operator== (const Snapshot& o) const
        {
            return values == o.values && guiLastView == o.guiLastView && inputMode == o.inputMode
                && presetChanged == o.presetChanged && presetPath == o.presetPath && currentFile == o.currentFile
                && liveTreeXml == o.liveTreeXml;
        }
    };
}

TEST (ProcessorState, SavedBlockHasTheExactBytesOfTheFormat)
{
    StateFixtureProcessor p;
    p.set ("gain", 3.0f);
    p.set ("mode", 1.0f);

    const auto block = p.save();

    // Each parameter is written as a PARAM element, followed by one additional_data element with
    // the other keys. A fresh processor writes gui_last_view -1, input_mode 1, preset_changed as
    // changed, and the default live set and mapping file paths.
    const juce::String expectedXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <kestrune_morvek>"
        "<PARAM id=\"active\" value=\"1.0\"/>"
        "<PARAM id=\"gain\" value=\"3.0\"/>"
        "<PARAM id=\"mode\" value=\"1.0\"/>"
        "<PARAM id=\"additional_data\" paramScene=\"-1\" paramSceneGroup=\"0\" gui_last_view=\"-1\" input_mode=\"1\""
        " preset_changed=\"changed\" last_live_set_file=\"" + p.getLiveModel().getDefaultLiveSetFile().getFullPathName() + "\""
        " last_midi_mappings_file=\"" + p.getMidiMappingModel().getDefaultMappingsFile().getFullPathName() + "\"/>"
        "</kestrune_morvek>";

    const auto utf8 = expectedXml.toStdString();
    std::string expected = "VC2!";
    const auto length = (uint32_t) utf8.size();
    // The length counts only the XML bytes, low byte first: a 300-byte text gives 0x2c, 0x01, 0,
    // 0. The NUL after the text is outside the count, so the block is 8 + length + 1 bytes.
    for (int i = 0; i < 4; ++i)
        expected.push_back ((char) ((length >> (8 * i)) & 0xff));
    expected += utf8;
    expected.push_back ('\0');

    ASSERT_EQ (block.getSize(), expected.size());
    EXPECT_EQ (std::string (static_cast<const char*> (block.getData()), block.getSize()), expected);

    // the save works on a copy: the live tree gains no additional data
    EXPECT_FALSE (p.liveTree().getChildWithProperty ("id", StateKeys::additionalData).isValid());
}

TEST (ProcessorState, RoundTripGivesTheSameValuesAndKeys)
{
    // Both values of the preset-changed flag are carried through, and input mode comes back as 1
    // although the source never set it.
    for (const bool changed : { false, true })
    {
        StateFixtureProcessor source;
        source.set ("gain", -7.0f);
        source.set ("active", 0.0f);
        source.set ("mode", 2.0f);
        source.setGuiLastView (4);
        source.getPresetManager().setPresetChanged (changed);

        StateFixtureProcessor restored;
        restored.restore (source.save());

        EXPECT_EQ (restored.values(), source.values());
        EXPECT_EQ (restored.getGuiLastView(), 4);
        EXPECT_EQ (restored.getInputMode(), 1);
        EXPECT_EQ (restored.getPresetManager().isPresetChanged(), changed);

        // and a save of the restored processor is the same block
        EXPECT_EQ (restored.save(), source.save());
    }
}

TEST (ProcessorState, BrokenOrForeignBlocksChangeNothing)
{
    StateFixtureProcessor donor;
    donor.set ("gain", -11.0f);
    const auto good = donor.save();
    const auto goodText = blockText (good);

    auto withBytes = [&] (std::function<void (juce::MemoryBlock&)> change)
    {
        // Each altered case starts from a copy of the good block, so exactly one fault is present
        // at a time.
        auto block = good;
        change (block);
        return block;
    };

    // The 'negative length' case sets the top bit of the length's high byte, so read as signed it
    // is below zero. 'invalid UTF-8' puts 0xff twelve bytes from the end, inside the XML text.
    // 'too deep' nests 40 elements, and 'entity expansion' declares an entity that refers to
    // itself.
    const std::vector<std::pair<const char*, juce::MemoryBlock>> cases {
        { "empty", juce::MemoryBlock() },
        { "header only", juce::MemoryBlock (good.getData(), 8) },
        { "corrupt magic", withBytes ([] (juce::MemoryBlock& b) { b[0] = 'W'; }) },
        { "length 0", withBytes ([] (juce::MemoryBlock& b) { b[4] = b[5] = b[6] = b[7] = 0; }) },
        { "negative length", withBytes ([] (juce::MemoryBlock& b) { b[7] = (char) 0x80; }) },
        { "cut short", juce::MemoryBlock (good.getData(), good.getSize() / 2) },
        { "not XML", makeStateBlock ("kestrune_morvek gain=3") },
        { "invalid UTF-8", withBytes ([] (juce::MemoryBlock& b) { b[b.getSize() - 12] = (char) 0xff; }) },
        { "foreign root tag", makeStateBlock (goodText.replace ("kestrune_morvek", "other_plugin")) },
        { "too deep", makeStateBlock ("<kestrune_morvek>" + juce::String::repeatedString ("<a>", 40)
                                      + juce::String::repeatedString ("</a>", 40) + "</kestrune_morvek>") },
        { "entity expansion", makeStateBlock ("<!DOCTYPE k [<!ENTITY a \"&a;\">]><kestrune_morvek><PARAM id=\"gain\" value=\"&a;\"/></kestrune_morvek>") },
    };

    {
        // the unchanged block does change a processor, so each case below is a real refusal
        StateFixtureProcessor p;
        makeDistinct (p);
        const Snapshot before (p);
        p.restore (good);
        ASSERT_FALSE (Snapshot (p) == before);
    }

    // Each case gets a fresh, altered processor, so one refused block cannot hide another case's
    // effect.
    for (const auto& [name, block] : cases)
    {
        StateFixtureProcessor p;
        makeDistinct (p);
        const Snapshot before (p);

        p.restore (block);

        EXPECT_TRUE (Snapshot (p) == before) << name;
    }
}

TEST (ProcessorState, RootTagInAnotherLetterCaseIsAcceptedAndKeepsTheProductKey)
{
    StateFixtureProcessor donor;
    donor.set ("gain", 9.0f);
    // Only the root tag's letter case changes. Restore accepts it regardless of case, yet the live
    // tree and the next save keep the lowercase tag.
    const auto text = blockText (donor.save()).replace ("kestrune_morvek", "Kestrune_MORVEK");

    StateFixtureProcessor p;
    p.restore (makeStateBlock (text));

    EXPECT_EQ (p.get ("gain"), 9.0f);
    EXPECT_EQ (p.liveTree().getType().toString(), "kestrune_morvek");
    EXPECT_TRUE (blockText (p.save()).contains ("<kestrune_morvek>"));
}

TEST (ProcessorState, LengthBeyondTheBlockIsCutAtItsEnd)
{
    StateFixtureProcessor donor;
    donor.set ("gain", 4.0f);
    auto block = donor.save();
    // Bytes 4 to 6 raise the stated length while the high byte keeps its saved value. The gain is
    // still read, so the text is taken up to the block's end rather than refused.
    block[4] = block[5] = (char) 0xff;
    block[6] = (char) 0x7f; // about 8 MB, far beyond the block

    StateFixtureProcessor p;
    p.restore (block);
    EXPECT_EQ (p.get ("gain"), 4.0f);
}

TEST (ProcessorState, MissingKeysReadAsEmptyOrZero)
{
    StateFixtureProcessor p;
    makeDistinct (p);

    // With only gain in the block, every other key takes the value of an absent entry, not the
    // constructor default. That means view and input mode 0 instead of -1 and 1, the flag off, an
    // empty path and the default preset file.
    p.restore (makeStateBlock ("<kestrune_morvek><PARAM id=\"gain\" value=\"2\"/></kestrune_morvek>"));

    EXPECT_EQ (p.get ("gain"), 2.0f);
    EXPECT_EQ (p.getGuiLastView(), 0);
    EXPECT_EQ (p.getInputMode(), 0);
    EXPECT_FALSE (p.getPresetManager().isPresetChanged());
    EXPECT_EQ (p.getCurrentPresetPath(), "");
    EXPECT_EQ (p.getPresetManager().getCurrentPresetFile(), p.getPresetManager().getDefaultPresetFile());
}

TEST (ProcessorState, PresetChangedIsRestoredOnlyFromTheExactWord)
{
    const std::vector<std::pair<const char*, bool>> cases {
        { "changed", true }, { "Changed", false }, { "CHANGED", false }, { "not_changed", false }, { "", false },
    };

    for (const auto& [word, expected] : cases)
    {
        StateFixtureProcessor p;
        // Each case starts from the opposite of its expected value, so both setting and clearing
        // are observed; only the exact lowercase word sets the flag.
        p.getPresetManager().setPresetChanged (! expected);
        p.restore (makeStateBlock (juce::String ("<kestrune_morvek><PARAM id=\"additional_data\" preset_changed=\"")
                                   + word + "\"/></kestrune_morvek>"));
        EXPECT_EQ (p.getPresetManager().isPresetChanged(), expected) << word;
    }
}

TEST (ProcessorState, NonFiniteValuesLeaveTheParameterAtItsDefault)
{
    // 1e999 lies past the double range and -1e39 past the float range, so like the spelled-out
    // forms they cannot give a finite float.
    for (const auto* text : { "nan", "NaN", "inf", "-inf", "1e999", "-1e39" })
    {
        StateFixtureProcessor p;
        makeDistinct (p);

        p.restore (makeStateBlock (juce::String ("<kestrune_morvek><PARAM id=\"gain\" value=\"") + text
                                   + "\"/><PARAM id=\"mode\" value=\"1\"/></kestrune_morvek>"));

        // The bad gain is reset, not kept: makeDistinct set it to 5 and it ends at 0, while mode
        // from the same block still loads.
        EXPECT_EQ (p.get ("gain"), 0.0f) << text;
        EXPECT_EQ (p.get ("mode"), 1.0f) << text;
        EXPECT_TRUE (std::isfinite (p.get ("gain"))) << text;
    }
}

TEST (ProcessorState, StoredPresetPathIsUsedOnlyWhenItNamesAValidPresetHere)
{
    TempFolder temp;
    StateFixtureProcessor writer;
    const auto valid = temp / "Valid.kestrune";
    ASSERT_TRUE (writer.getPresetManager().savePresetAs (valid));

    const auto notAPreset = temp / "Other.kestrune";
    notAPreset.replaceWithText ("<something_else/>");

    struct Case { juce::String path; bool becomesCurrent; };
    // Only the first path names an existing preset file. The others are a file with foreign XML, a
    // missing file, a Windows-style absolute path, a relative path and a folder.
    const std::vector<Case> cases {
        { valid.getFullPathName(), true },
        { notAPreset.getFullPathName(), false },
        { (temp / "Missing.kestrune").getFullPathName(), false },
        { "C:\\Users\\Someone\\Presets\\Lead.kestrune", false },
        { "Presets/Valid.kestrune", false },
        { temp.folder.getFullPathName(), false },
    };

    for (const auto& c : cases)
    {
        StateFixtureProcessor p;
        const auto before = p.getPresetManager().getCurrentPresetFile();

        auto tree = juce::ValueTree ("kestrune_morvek");
        // The block holds nothing but an additional-data element carrying the stored path, written
        // on one line.
        QBXAudioProcessorBase::getOrCreateAdditionalData (tree).setProperty (StateKeys::presetPath, c.path, nullptr);
        p.restore (makeStateBlock (tree.toXmlString (juce::XmlElement::TextFormat().singleLine())));

        // The stored text is reported back in every case, but the preset manager's current file
        // moves only for the valid preset.
        EXPECT_EQ (p.getCurrentPresetPath(), c.path);
        EXPECT_EQ (p.getPresetManager().getCurrentPresetFile().getFullPathName(),
                   c.becomesCurrent ? c.path : before.getFullPathName()) << c.path;

        // the text travels on into the next save unchanged
        const auto saved = QBX::SafeXml::parseBinaryBlock (p.save().getData(), (int) p.save().getSize());
        ASSERT_NE (saved, nullptr);
        EXPECT_EQ (saved->getChildByAttribute ("id", StateKeys::additionalData)->getStringAttribute (StateKeys::presetPath), c.path);
    }
}

TEST (ProcessorState, SaveAfterAPresetLoadCarriesThePresetKeys)
{
    TempFolder temp;
    StateFixtureProcessor p;
    p.set ("gain", 6.0f);
    const auto preset = temp / "Bright.kestrune";
    ASSERT_TRUE (p.getPresetManager().savePresetAs (preset));
    // Gain is moved away from the saved 6 so the load below has something to restore.
    p.set ("gain", 0.0f);

    p.getPresetManager().loadPreset (preset, true);

    const auto block = p.save();
    const auto xml = QBX::SafeXml::parseBinaryBlock (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    const auto* data = xml->getChildByAttribute ("id", StateKeys::additionalData);
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (data->getStringAttribute (StateKeys::presetPath), preset.getFullPathName());
    // After a load the flag is written as not_changed and a preset version key is added.
    EXPECT_EQ (data->getStringAttribute (StateKeys::presetChanged), "not_changed");
    EXPECT_EQ (data->getStringAttribute (StateKeys::presetVersion), "1.0.3");
    EXPECT_EQ (xml->getChildByAttribute ("id", "gain")->getDoubleAttribute ("value"), 6.0);

    // exactly one additional-data element
    int count = 0;
    // Counting over all children shows the preset keys did not arrive as a second additional-data
    // element.
    for (auto* child : xml->getChildIterator())
        count += child->getStringAttribute ("id") == StateKeys::additionalData ? 1 : 0;
    EXPECT_EQ (count, 1);
}
