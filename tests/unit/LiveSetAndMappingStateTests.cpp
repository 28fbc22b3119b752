// The host state and the live-set and mapping files: a restore reads the files it names and
// selects its scene; a save writes them only while their feature is switched on.

#include <gtest/gtest.h>

#include "support/MessageLoop.h"
#include "support/FileFixture.h"

namespace
{
    // Re-exposes the processor's two feature switches so a test can turn live sets and mapping
    // files on or off. The test that leaves them as constructed expects no file to be written.
    struct SwitchableProcessor : StateFixtureProcessor
    {
        using StateFixtureProcessor::liveSetsEnabled;
        using StateFixtureProcessor::midiMappingsEnabled;
    };

    // Builds a host state with gain at 1 and an additional_data entry naming both files, the scene
    // group and the scene. The paths go into the attributes as they are, without XML escaping, so
    // a path must hold no quote or ampersand.
    juce::MemoryBlock stateNaming (const juce::File& liveSet, const juce::File& mappings, int group, int scene)
    {
        return makeStateBlock ("<kestrune_morvek><PARAM id=\"gain\" value=\"1\"/><PARAM id=\"additional_data\""
                               " last_live_set_file=\"" + liveSet.getFullPathName() + "\""
                               " last_midi_mappings_file=\"" + mappings.getFullPathName() + "\""
                               " paramSceneGroup=\"" + juce::String (group) + "\" paramScene=\"" + juce::String (scene) + "\"/>"
                               "</kestrune_morvek>");
    }

    /** A live set naming a preset for group 4, scene 2, and a file of two mappings. */
    struct NamedFiles
    {
        // Writes the three files, then keeps the bytes of the live set and the mapping file so
        // that later checks can tell whether a save rewrote them.
        NamedFiles()
        {
            // The preset holds gain 9, unlike the state's 1, so a check of gain shows whether a
            // restore loaded the scene's preset.
            writePreset (preset, 9.0f);
            writeText (liveSet, "<live><groups><group id=\"4\" description=\"Restored\">"
                                "<scene id=\"2\" preset=\"" + preset.getFullPathName() + "\"/></group></groups></live>");
            // The second mapping is a live-scene action with custom value 2; the restore test
            // reads it back by index.
            writeText (mappings, "<midi><mappings><mapping type=\"1\" signal=\"1\" data1=\"gain\" number=\"7\" custom_value=\"-1\"/>"
                                 "<mapping type=\"2\" signal=\"2\" data1=\"liveScene\" number=\"1\" custom_value=\"2\"/></mappings></midi>");
            liveSetBytes = fileText (liveSet);
            mappingBytes = fileText (mappings);
        }

        // Declared before the three files because members are built in declaration order, and each
        // file path is made from temp.
        TempFolder temp;
        juce::File preset = temp / "scene.kestrune";
        juce::File liveSet = temp / "show.qbxliveset";
        juce::File mappings = temp / "desk.qbxmidi";
        juce::String liveSetBytes, mappingBytes;
    };
}

TEST (LiveSetAndMappingState, RestoreReadsTheNamedFilesAndSelectsTheSceneWithoutLoadingIt)
{
    NamedFiles files;
    StateFixtureProcessor p;

    p.restore (stateNaming (files.liveSet, files.mappings, 4, 2));

    auto& live = p.getLiveModel();
    EXPECT_EQ (live.currentFile, files.liveSet);
    EXPECT_EQ (live.groups[4]->description, "Restored");
    EXPECT_EQ (live.activeGroup, 4);
    EXPECT_EQ (live.activeScene, 2);
    EXPECT_EQ (p.get ("gain"), 1.0f) << "the scene's preset is not loaded by a restore";

    auto& midi = p.getMidiMappingModel();
    EXPECT_EQ (midi.currentFile, files.mappings);
    // ASSERT rather than EXPECT, so the index into mappings below is never out of range.
    ASSERT_EQ (midi.mappings.size(), 2);
    EXPECT_EQ (midi.mappings[1]->data1, "liveScene");

    // and the next save names the same files and scene
    auto saved = juce::ValueTree::fromXml (*p.getXmlFromBinary (p.save().getData(), (int) p.save().getSize()));
    // The saved tree has the state's PARAM entries as children; the one with id additional_data
    // carries the file paths and the scene.
    const auto data = saved.getChildWithProperty ("id", "additional_data");
    EXPECT_EQ (data["last_live_set_file"].toString(), files.liveSet.getFullPathName());
    EXPECT_EQ (data["last_midi_mappings_file"].toString(), files.mappings.getFullPathName());
    EXPECT_EQ ((int) data["paramSceneGroup"], 4);
    EXPECT_EQ ((int) data["paramScene"], 2);
}

TEST (LiveSetAndMappingState, EveryRestoreAppendsTheNamedMappingsAgain)
{
    NamedFiles files;
    StateFixtureProcessor p;
    const auto block = stateNaming (files.liveSet, files.mappings, 4, 2);

    for (int restores = 1; restores <= 3; ++restores)
    {
        p.restore (block);
        // Each restore appends the file's two mappings to those already held: 2 after the first
        // restore, 4 after the second, 6 after the third.
        EXPECT_EQ (p.getMidiMappingModel().mappings.size(), 2 * restores);
    }

    // the live set merges instead, so its grid does not grow or change
    EXPECT_EQ (p.getLiveModel().groups.size(), 10);
    // Ten groups, with six scenes in group 4, is the grid these checks expect after three
    // restores.
    EXPECT_EQ (p.getLiveModel().groups[4]->scenes.size(), 6);
}

TEST (LiveSetAndMappingState, NamedFilesAreNeverWrittenWhileTheFeaturesAreOff)
{
    NamedFiles files;
    SwitchableProcessor p;
    // Both default files are removed first, so if either exists afterwards, this test's saves made
    // it.
    const auto liveDefault = p.getLiveModel().getDefaultLiveSetFile();
    const auto midiDefault = p.getMidiMappingModel().getDefaultMappingsFile();
    liveDefault.deleteFile();
    midiDefault.deleteFile();

    // a fresh processor saves without touching any file, default or not
    p.save();
    EXPECT_FALSE (liveDefault.exists());
    EXPECT_FALSE (midiDefault.exists());

    p.restore (stateNaming (files.liveSet, files.mappings, 4, 2));
    // The models are changed after the restore, so any write during the following save would
    // change the files' bytes.
    p.getLiveModel().groups[0]->description = "Changed since";
    p.getMidiMappingModel().addMapping ({});
    p.save();

    // Byte comparison against the snapshot taken when the files were written.
    EXPECT_EQ (fileText (files.liveSet), files.liveSetBytes);
    EXPECT_EQ (fileText (files.mappings), files.mappingBytes);
    EXPECT_FALSE (liveDefault.exists());
    EXPECT_FALSE (midiDefault.exists());
}

TEST (LiveSetAndMappingState, SaveWritesEachFileOnlyWhileItsFeatureIsOn)
{
    struct Case { const char* what; bool live, midi; };
    const Case cases[] = { { "live sets on", true, false }, { "mappings on", false, true }, { "both on", true, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        NamedFiles files;
        SwitchableProcessor p;
        p.restore (stateNaming (files.liveSet, files.mappings, 4, 2));
        p.getLiveModel().groups[0]->description = "Changed since";
        p.getMidiMappingModel().addMapping ({});
        // The switches are set after the restore and the edits, so only the save sees them.
        p.liveSetsEnabled = c.live;
        p.midiMappingsEnabled = c.midi;

        p.save();

        // The expected content of a written file is the model's own XML as writeTo serialises it,
        // edits included. A file whose feature is off must keep its original bytes.
        juce::MemoryOutputStream expectedLive, expectedMidi;
        p.getLiveModel().toValueTree().createXml()->writeTo (expectedLive);
        p.getMidiMappingModel().toValueTree().createXml()->writeTo (expectedMidi);
        EXPECT_EQ (fileText (files.liveSet), c.live ? expectedLive.toUTF8() : files.liveSetBytes);
        EXPECT_EQ (fileText (files.mappings), c.midi ? expectedMidi.toUTF8() : files.mappingBytes);
    }
}

TEST (LiveSetAndMappingState, StoredPathsThatNameNoFileHereAreIgnored)
{
    NamedFiles files;
    // These four paths name no readable file here: an empty path, a bare file name, a Windows path
    // and a file that does not exist in the temp folder.
    const juce::String elsewhere[] = { "", "show.qbxliveset", "C:\\Users\\x\\show.qbxliveset", (files.temp / "missing.qbxliveset").getFullPathName() };

    for (const auto& path : elsewhere)
    {
        SCOPED_TRACE (path);
        StateFixtureProcessor p;
        // path.replace gives the mapping file the mapping extension, so each case names one file
        // of each kind.
        p.restore (makeStateBlock ("<kestrune_morvek><PARAM id=\"additional_data\" last_live_set_file=\"" + path
                                   + "\" last_midi_mappings_file=\"" + path.replace ("qbxliveset", "qbxmidi") + "\"/></kestrune_morvek>"));

        // An unusable path leaves currentFile as a default-constructed File.
        EXPECT_EQ (p.getLiveModel().currentFile, juce::File());
        EXPECT_EQ (p.getMidiMappingModel().currentFile, juce::File());
    }
}

TEST (LiveSetAndMappingState, NoCallPostedByARestoreRunsAfterTheProcessorIsGone)
{
    NamedFiles files;
    // Counts notifications. It outlives the processor, so a posted notice that ran after the
    // processor was gone would show here.
    struct Listener : MidiMappingModel::Listener
    {
        void midiMappingsChanged() override { ++heard; }
        int heard = 0;
    } listener;

    {
        StateFixtureProcessor p;
        p.getMidiMappingModel().addListener (&listener);
        p.restore (stateNaming (files.liveSet, files.mappings, 4, 2));
        // The two mappings are appended during the restore itself; the notices of that are posted,
        // not sent.
        ASSERT_EQ (p.getMidiMappingModel().mappings.size(), 2);
    }

    // Runs what the message loop still holds, after the processor's block has ended.
    ASSERT_TRUE (runPostedCalls());
    EXPECT_EQ (listener.heard, 0);
}
