/*
 * Tests the preset model reached through a fixture processor: how presets are written to and read
 * from disk, which files count as valid or factory presets, and how load, save, save-as and rename
 * move the current file, the changed flag and listener notifications. It also covers which preset
 * and bank names are accepted, and how preset folders and files are labelled and ordered. Each
 * test builds its own temporary folder and processor, so no state carries between tests. The
 * helpers write presets byte for byte and read back the additional-data attributes so that results
 * can be compared exactly.
 */
#include "support/StateFixture.h"
#include <gtest/gtest.h>
#include "processor/SafeXml.h"

#include <sys/stat.h>

namespace
{
    // Registers itself on construction and deregisters on destruction, so its lifetime brackets
    // exactly the notifications it can record. The model and the shared log are held by reference
    // and must outlive it; the tests declare both earlier in the same scope.
    struct RecordingListener : juce::PresetManagerModel::Listener
    {
        RecordingListener (juce::PresetManagerModel& m, std::vector<juce::String>& log, juce::String n)
            : model (m), calls (log), name (std::move (n)) { model.addListener (this); }
        ~RecordingListener() override { model.removeListener (this); }

        void currentPresetChanged (juce::File newFile) override
        {
            // Reading the model's current file inside the callback records its state at
            // notification time. The load test expects Default.kestrune here, which shows
            // listeners are told before the current file switches.
            calls.push_back (name + ":" + newFile.getFileName() + " while current " + model.getCurrentPresetFile().getFileName());
        }

        juce::PresetManagerModel& model;
        std::vector<juce::String>& calls;
        juce::String name;
    };

    // rootAttributes is spliced verbatim into the opening root tag, so callers supply the leading
    // space, as in " type=\"factory\"". Returning the file lets a call sit inline in a case table.
    juce::File writePreset (const juce::File& file, float gain, const juce::String& rootAttributes = {})
    {
        // written in place (not through a temporary file), so names at the length limit work
        juce::FileOutputStream out (file);
        // An existing file is opened positioned at its end, so rewinding and truncating are
        // needed, or a second write would append to the first.
        out.setPosition (0);
        out.truncate();
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<kestrune_morvek" << rootAttributes << ">\r\n"
            << "  <PARAM id=\"gain\" value=\"" << juce::String (gain) << "\"/>\r\n"
            << "</kestrune_morvek>\r\n";
        return file;
    }

    // Yields the attribute names of the additional-data child in file order, including its id. An
    // unparsable file or a missing child gives an empty array, so the caller's comparison reports
    // the difference instead of crashing.
    juce::StringArray additionalDataAttributes (const juce::File& presetFile)
    {
        juce::StringArray names;
        if (auto xml = QBX::SafeXml::parseFile (presetFile))
            if (auto* data = xml->getChildByAttribute ("id", StateKeys::additionalData))
                for (int i = 0; i < data->getNumAttributes(); ++i)
                    names.add (data->getAttributeName (i));
        return names;
    }
}

TEST (PresetFiles, SavedPresetHasTheExactTextOfTheFormat)
{
    TempFolder temp;
    StateFixtureProcessor p;
    p.set ("gain", -4.0f);
    p.set ("mode", 2.0f);

    const auto file = temp / "Exact.kestrune";
    ASSERT_TRUE (p.getPresetManager().savePresetAs (file));

    EXPECT_EQ (fileText (file),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "\r\n"
               "<kestrune_morvek>\r\n"
               "  <PARAM id=\"active\" value=\"1.0\"/>\r\n"
               "  <PARAM id=\"gain\" value=\"-4.0\"/>\r\n"
               "  <PARAM id=\"mode\" value=\"2.0\"/>\r\n"
               "  <PARAM id=\"additional_data\" preset_version=\"1.0.3\"/>\r\n"
               "</kestrune_morvek>\r\n");
}

// After the save only id, custom_key and preset_version remain, so every instance key is stripped
// while unknown keys survive. preset_version is rewritten as 1.0.3 rather than keeping the
// restored 0.9.
TEST (PresetFiles, PresetsNeverCarryTheInstanceKeysButKeepOtherAdditionalData)
{
    TempFolder temp;
    StateFixtureProcessor p;

    // a state that put every instance key (and one unknown key) into the live tree
    p.restore (makeStateBlock ("<kestrune_morvek><PARAM id=\"additional_data\" custom_key=\"kept\" preset_version=\"0.9\""
                               " preset_path=\"/x.kestrune\" preset_changed=\"changed\" gui_last_view=\"2\" input_mode=\"2\""
                               " paramScene=\"1\" paramSceneGroup=\"3\" last_live_set_file=\"/a\" last_midi_mappings_file=\"/b\"/>"
                               "</kestrune_morvek>"));

    const auto file = temp / "Keys.kestrune";
    ASSERT_TRUE (p.getPresetManager().savePresetAs (file));

    EXPECT_EQ (additionalDataAttributes (file), (juce::StringArray { "id", "custom_key", "preset_version" }));
    const auto xml = QBX::SafeXml::parseFile (file);
    EXPECT_EQ (xml->getChildByAttribute ("id", StateKeys::additionalData)->getStringAttribute ("preset_version"), "1.0.3");
}

TEST (PresetFiles, SaveWritesTheParametersCurrentValuesNotTheUnflushedTree)
{
    TempFolder temp;
    StateFixtureProcessor p;
    p.set ("gain", 12.0f);

    // the tree has not caught up with the parameter yet
    ASSERT_NE ((float) p.liveTree().getChildWithProperty ("id", "gain")["value"], 12.0f);

    const auto file = temp / "Fresh.kestrune";
    ASSERT_TRUE (p.getPresetManager().savePresetAs (file));
    EXPECT_EQ (QBX::SafeXml::parseFile (file)->getChildByAttribute ("id", "gain")->getDoubleAttribute ("value"), 12.0);
}

TEST (PresetFiles, ValidityNeedsAFileTheExtensionAndTheExactRootTag)
{
    TempFolder temp;
    StateFixtureProcessor p;
    auto& model = p.getPresetManager();

    const auto fifo = temp / "Pipe.kestrune";
    // A named pipe exists on disk but is not a regular file, and opening it for reading would wait
    // for a writer, so it must be rejected without being read.
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    (temp / "Folder.kestrune").createDirectory();
    (temp / "Text.kestrune").replaceWithText ("just text");
    (temp / "Root.kestrune").replaceWithText ("<KESTRUNE_MORVEK/>");
    // The length counts the literal's bytes without its terminating null, so the file holds
    // exactly the tag and nothing after it.
    juce::MemoryBlock badUtf8 ("<kestrune_morvek a=\"\xff\"/>", 24);
    (temp / "Bytes.kestrune").replaceWithData (badUtf8.getData(), badUtf8.getSize());

    // Upper.KESTRUNE passes, so the extension compare ignores case. Root.kestrune fails only on
    // its upper-case root tag, so the root-tag compare does not ignore case.
    const std::vector<std::pair<juce::File, bool>> cases {
        { writePreset (temp / "Plain.kestrune", 1.0f), true },
        { writePreset (temp / "Upper.KESTRUNE", 1.0f), true },
        { writePreset (temp / "Other.qbxpreset", 1.0f), false },
        { writePreset (temp / "NoExtension", 1.0f), false },
        { temp / "Root.kestrune", false },
        { temp / "Text.kestrune", false },
        { temp / "Bytes.kestrune", false },
        { temp / "Folder.kestrune", false },
        { temp / "Missing.kestrune", false },
        { fifo, false },
        { juce::File(), false },
    };

    // Streaming the file name labels each failure with its case.
    for (const auto& [file, valid] : cases)
        EXPECT_EQ (model.isValidPresetFile (file), valid) << file.getFileName();
}

// Only the first root attribute is checked, and by value, not by name. B counts through
// origin="factory", C fails because "factory" comes second, and D fails on the capital letter.
TEST (PresetFiles, FactoryMarkerIsTheFirstRootAttributeBeingExactlyFactory)
{
    TempFolder temp;
    StateFixtureProcessor p;

    const std::vector<std::pair<juce::File, bool>> cases {
        { writePreset (temp / "A.kestrune", 0.0f, " type=\"factory\""), true },
        { writePreset (temp / "B.kestrune", 0.0f, " origin=\"factory\" type=\"user\""), true },
        { writePreset (temp / "C.kestrune", 0.0f, " author=\"me\" type=\"factory\""), false },
        { writePreset (temp / "D.kestrune", 0.0f, " type=\"Factory\""), false },
        { writePreset (temp / "E.kestrune", 0.0f), false },
        { writePreset (temp / "F.qbxpreset", 0.0f, " type=\"factory\""), false },
        { temp / "Missing.kestrune", false },
    };

    for (const auto& [file, factory] : cases)
        EXPECT_EQ (p.getPresetManager().isFactoryPreset (file), factory) << file.getFileName();
}

// savePresetAs leaves the current file unchanged, so the later saveCurrentPreset writes back to
// the factory file and must keep its type attribute.
TEST (PresetFiles, SaveAsDropsTheFactoryTypeButSavingTheCurrentPresetKeepsIt)
{
    TempFolder temp;
    StateFixtureProcessor p;
    auto& model = p.getPresetManager();
    const auto factory = writePreset (temp / "Factory.kestrune", 3.0f, " type=\"factory\"");
    // With a false second argument, reloading the file that is already current is skipped; the
    // force test below shows this.
    model.loadPreset (factory, false);

    const auto copy = temp / "Mine.kestrune";
    ASSERT_TRUE (model.savePresetAs (copy));
    EXPECT_FALSE (model.isFactoryPreset (copy));
    EXPECT_FALSE (QBX::SafeXml::parseFile (copy)->hasAttribute ("type"));

    ASSERT_TRUE (model.saveCurrentPreset());
    EXPECT_TRUE (model.isFactoryPreset (factory));
}

// second registered after first yet is notified first. Both entries name Default.kestrune as
// current, so notification precedes the switch.
TEST (PresetManager, LoadMakesTheFileCurrentAfterTellingListenersMostRecentFirst)
{
    TempFolder temp;
    StateFixtureProcessor p;
    auto& model = p.getPresetManager();
    std::vector<juce::String> calls;
    RecordingListener first (model, calls, "first"), second (model, calls, "second");

    const auto warm = writePreset (temp / "Warm.kestrune", 8.0f);
    model.loadPreset (warm, false);

    EXPECT_EQ (p.get ("gain"), 8.0f);
    EXPECT_EQ (model.getCurrentPresetFile(), warm);
    EXPECT_FALSE (model.isPresetChanged());
    EXPECT_EQ (p.getCurrentPresetPath(), warm.getFullPathName());
    ASSERT_EQ (calls.size(), 2u);
    EXPECT_EQ (calls[0], "second:Warm.kestrune while current Default.kestrune");
    EXPECT_EQ (calls[1], "first:Warm.kestrune while current Default.kestrune");
}

// Without force, loading the current file again changes nothing: the edited gain stays, the
// changed flag stays set and no listener is told. With force the file is read again, the flag
// clears and one notification goes out.
TEST (PresetManager, LoadingTheCurrentPresetAgainNeedsForce)
{
    TempFolder temp;
    StateFixtureProcessor p;
    auto& model = p.getPresetManager();
    std::vector<juce::String> calls;
    RecordingListener listener (model, calls, "l");

    const auto warm = writePreset (temp / "Warm.kestrune", 8.0f);
    model.loadPreset (warm, false);
    p.set ("gain", 1.0f);
    calls.clear();

    model.loadPreset (warm, false);
    EXPECT_EQ (p.get ("gain"), 1.0f);
    EXPECT_TRUE (model.isPresetChanged());
    EXPECT_TRUE (calls.empty());

    model.loadPreset (warm, true);
    EXPECT_EQ (p.get ("gain"), 8.0f);
    EXPECT_FALSE (model.isPresetChanged());
    EXPECT_EQ (calls.size(), 1u);
}

// gain is set first, so the changed flag is already true. Each load must leave the value, the
// default current file and that flag as they were, and send no notification.
TEST (PresetManager, InvalidFilesLoadNothing)
{
    TempFolder temp;
    StateFixtureProcessor p;
    auto& model = p.getPresetManager();
    std::vector<juce::String> calls;
    RecordingListener listener (model, calls, "l");
    p.set ("gain", 2.0f);

    (temp / "Folder.kestrune").createDirectory();
    (temp / "Root.kestrune").replaceWithText ("<Kestrune_Morvek><PARAM id=\"gain\" value=\"9\"/></Kestrune_Morvek>");
    (temp / "Deep.kestrune").replaceWithText ("<kestrune_morvek>" + juce::String::repeatedString ("<x>", 100)
                                              + juce::String::repeatedString ("</x>", 100) + "</kestrune_morvek>");

    // force is true so that the skip for an already-current file cannot explain why nothing loads.
    // Root.kestrune only differs by the case of its root tag, and Deep.kestrune by its 100 levels
    // of nesting.
    for (const auto& file : { writePreset (temp / "Wrong.qbxpreset", 9.0f), temp / "Folder.kestrune", temp / "Root.kestrune",
                              temp / "Deep.kestrune", temp / "Missing.kestrune" })
    {
        model.loadPreset (file, true);
        EXPECT_EQ (p.get ("gain"), 2.0f) << file.getFileName();
        EXPECT_EQ (model.getCurrentPresetFile(), model.getDefaultPresetFile()) << file.getFileName();
        EXPECT_TRUE (model.isPresetChanged()) << file.getFileName();
    }

    EXPECT_TRUE (calls.empty());
}

// The non-finite gain ends at 0.0 rather than keeping the earlier 5.0, while mode still loads as
// 2. One bad value is replaced and does not stop the rest of the preset.
TEST (PresetManager, NonFiniteValuesInAPresetLeaveTheDefault)
{
    TempFolder temp;
    StateFixtureProcessor p;
    p.set ("gain", 5.0f);
    const auto file = temp / "Nan.kestrune";
    file.replaceWithText ("<kestrune_morvek><PARAM id=\"gain\" value=\"nan\"/><PARAM id=\"mode\" value=\"2\"/></kestrune_morvek>");

    p.getPresetManager().loadPreset (file, false);

    EXPECT_EQ (p.get ("gain"), 0.0f);
    EXPECT_EQ (p.get ("mode"), 2.0f);
}

TEST (PresetManager, SavingTheCurrentPresetReportsTheOutcomeAndClearsTheFlagOnlyOnSuccess)
{
    TempFolder temp;

    {
        StateFixtureProcessor p;
        auto& model = p.getPresetManager();
        const auto file = writePreset (temp / "Saved.kestrune", 1.0f);
        model.loadPreset (file, false);
        p.set ("gain", 7.0f);

        EXPECT_TRUE (model.saveCurrentPreset());
        EXPECT_FALSE (model.isPresetChanged());
        EXPECT_EQ (QBX::SafeXml::parseFile (file)->getChildByAttribute ("id", "gain")->getDoubleAttribute ("value"), 7.0);
    }

    {
        // the current file is not a preset (here: the default file, which does not exist)
        StateFixtureProcessor p;
        p.set ("gain", 7.0f);
        EXPECT_FALSE (p.getPresetManager().saveCurrentPreset());
        EXPECT_TRUE (p.getPresetManager().isPresetChanged());
        EXPECT_FALSE (p.getPresetManager().getDefaultPresetFile().exists());
    }

    {
        // a valid preset whose write fails: the name leaves no room for the writer's temporary file
        StateFixtureProcessor p;
        auto& model = p.getPresetManager();
        // The name is 249 characters. writePreset succeeds because it writes in place, but
        // saveCurrentPreset writes through a temporary file with a longer name, so it returns
        // false and keeps the flag set.
        const auto file = writePreset (temp / (juce::String::repeatedString ("n", 240) + ".kestrune"), 1.0f);
        ASSERT_TRUE (model.isValidPresetFile (file));
        model.loadPreset (file, false);
        p.set ("gain", 7.0f);

        EXPECT_FALSE (model.saveCurrentPreset());
        EXPECT_TRUE (model.isPresetChanged());
    }
}

// Rejected targets are a wrong extension, an existing folder and an empty File, and none of them
// leaves a file behind. A successful save-as keeps both the changed flag and the current file,
// which stays the default.
TEST (PresetManager, SaveAsNeedsThePresetExtensionAndNoFolder)
{
    TempFolder temp;
    StateFixtureProcessor p;
    auto& model = p.getPresetManager();
    (temp / "Folder.kestrune").createDirectory();

    EXPECT_FALSE (model.savePresetAs (temp / "Notes.txt"));
    EXPECT_FALSE (model.savePresetAs (temp / "Folder.kestrune"));
    EXPECT_FALSE (model.savePresetAs (juce::File()));
    EXPECT_FALSE ((temp / "Notes.txt").exists());

    p.getPresetManager().setPresetChanged (true);
    EXPECT_TRUE (model.savePresetAs (temp / "New.kestrune"));
    EXPECT_TRUE (model.isValidPresetFile (temp / "New.kestrune"));
    EXPECT_TRUE (model.isPresetChanged());
    EXPECT_EQ (model.getCurrentPresetFile(), model.getDefaultPresetFile());
}

TEST (PresetManager, RenameMovesTheFileAndReloadsIt)
{
    TempFolder temp;
    StateFixtureProcessor p;
    auto& model = p.getPresetManager();
    const auto warm = writePreset (temp / "Warm.kestrune", 4.0f);
    model.loadPreset (warm, false);
    // The edit to 11 is discarded because the rename reloads from disk, giving 4 and clearing the
    // changed flag.
    p.set ("gain", 11.0f); // not saved: the rename reloads the file's values

    ASSERT_TRUE (model.renameCurrentPreset ("Hot"));

    const auto hot = temp / "Hot.kestrune";
    EXPECT_FALSE (warm.exists());
    EXPECT_TRUE (hot.existsAsFile());
    EXPECT_EQ (model.getCurrentPresetFile(), hot);
    EXPECT_EQ (p.get ("gain"), 4.0f);
    EXPECT_FALSE (model.isPresetChanged());

    // the same name again is no move and no load
    p.set ("gain", 2.0f);
    // Renaming to the current name returns true but neither moves nor reloads, so the unsaved 2
    // survives.
    EXPECT_TRUE (model.renameCurrentPreset ("Hot"));
    EXPECT_EQ (p.get ("gain"), 2.0f);
}

TEST (PresetManager, RenameNeverReplacesAnotherFileNorLeavesTheFolder)
{
    TempFolder temp;
    StateFixtureProcessor p;
    auto& model = p.getPresetManager();
    const auto warm = writePreset (temp / "Warm.kestrune", 4.0f);
    const auto hot = writePreset (temp / "Hot.kestrune", 9.0f);
    model.loadPreset (warm, false);

    // "Hot" is refused because that file already exists, and the rest because they are unsafe
    // names. In every case warm stays on disk and stays current.
    for (const auto* name : { "Hot", "../Escaped", "sub/Name", "..", "", "/tmp/Abs", "C:\\x", "~root", "Trailing." })
    {
        EXPECT_FALSE (model.renameCurrentPreset (name)) << name;
        EXPECT_TRUE (warm.existsAsFile()) << name;
        EXPECT_EQ (model.getCurrentPresetFile(), warm) << name;
    }

    // Hot still holds 9, so the refused rename did not overwrite it. The parent-folder search
    // shows "../Escaped" created nothing outside the temporary folder.
    EXPECT_EQ (QBX::SafeXml::parseFile (hot)->getChildByAttribute ("id", "gain")->getDoubleAttribute ("value"), 9.0);
    EXPECT_EQ (temp.folder.getParentDirectory().findChildFiles (juce::File::findFiles, false, "Escaped*").size(), 0);
}

TEST (PresetManager, RenameNeedsAValidCurrentPreset)
{
    TempFolder temp;
    StateFixtureProcessor p;
    auto& model = p.getPresetManager();
    const auto notAPreset = temp / "Notes.kestrune";
    notAPreset.replaceWithText ("<other/>");
    // The current file is set directly, bypassing load validation, so the rename must check the
    // file's root tag itself.
    model.setCurrentPresetFile (notAPreset);

    EXPECT_FALSE (model.renameCurrentPreset ("Moved"));
    EXPECT_TRUE (notAPreset.existsAsFile());
    EXPECT_FALSE ((temp / "Moved.kestrune").exists());
}

TEST (PresetManager, FactoryPresetsAreNeverRenamed)
{
    TempFolder temp;
    StateFixtureProcessor p;
    auto& model = p.getPresetManager();
    const auto factory = writePreset (temp / "Warm Tape.kestrune", 4.0f, " type=\"factory\"");
    model.loadPreset (factory, false);

    // findRenameRefusal names the reason, factoryPreset, which the rename itself only reports as
    // false.
    EXPECT_EQ (model.findRenameRefusal ("Mine"), juce::PresetManagerModel::RenameRefusal::factoryPreset);
    EXPECT_FALSE (model.renameCurrentPreset ("Mine"));
    EXPECT_TRUE (factory.existsAsFile());
    EXPECT_FALSE ((temp / "Mine.kestrune").exists());
    EXPECT_EQ (model.getCurrentPresetFile(), factory);
}

TEST (PresetNames, UnsafeNamesAreRefused)
{
    // Refused: empty or dot-only names, path separators of both kinds, drive or home prefixes, a
    // trailing dot or space, wildcard and quote characters, control characters, and device names
    // in any case, even with an extension or a trailing space.
    for (const auto* name : { "", ".", "..", "../x", "..\\x", "a/b", "a\\b", "/abs", "C:x", "C:\\x", "~", "~user",
                              "name.", "name ", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", "tab\there", "CON", "nul",
                              "Com1", "LPT9.txt", "aux " })
        EXPECT_FALSE (juce::PresetManagerModel::isSafeName (name)) << name;

    // A 201-character name is refused; none of the accepted names below reaches that length.
    EXPECT_FALSE (juce::PresetManagerModel::isSafeName (juce::String::repeatedString ("x", 201)));

    // Accepted: a leading dot, dots inside the name, a device name only as part of a longer word
    // (CONSOLE), and non-ASCII text, which needs fromUTF8 to read the literal's bytes.
    for (const auto* name : { "Warm", "Pad 10", "My.Preset", ".hidden", "Bass (old)", "Ünïcödé", "CONSOLE", "-", "a..b" })
        EXPECT_TRUE (juce::PresetManagerModel::isSafeName (juce::String::fromUTF8 (name))) << name;
}

TEST (PresetNames, UserBanksStayInsideTheirFolder)
{
    StateFixtureProcessor p;
    auto& model = p.getPresetManager();
    const auto root = model.getUserBanksFolder();

    // Escaping names yield an empty File rather than a path, and no folder appears beside the
    // banks root.
    EXPECT_EQ (model.getUserBankFolder ("../Outside"), juce::File());
    EXPECT_EQ (model.getUserBankFolder ("/tmp/Outside"), juce::File());
    EXPECT_FALSE (root.getSiblingFile ("Outside").exists());

    EXPECT_EQ (model.getPresetFileForName (root, "../x"), juce::File());
    EXPECT_EQ (model.getPresetFileForName (root, "Lead"), root.getChildFile ("Lead.kestrune"));

    // A valid bank name creates its directory as a side effect, so the later listing sees Drums
    // and Keys.
    const auto bank = model.getUserBankFolder ("Drums");
    EXPECT_EQ (bank, root.getChildFile ("Drums"));
    EXPECT_TRUE (bank.isDirectory());

    // A loose file under the banks root is not listed as a bank, so only directories count.
    root.getChildFile ("loose.kestrune").replaceWithText ("x");
    model.getUserBankFolder ("Keys");
    auto banks = model.getUserBanks();
    // The listing order is not fixed, so the names are sorted case-sensitively before comparing.
    banks.sort (false);
    EXPECT_EQ (banks, (juce::StringArray { "Drums", "Keys" }));

    // With the presets folder gone, listing banks returns empty and does not recreate the folder.
    model.getPresetsFolder().deleteRecursively();
    EXPECT_TRUE (model.getUserBanks().isEmpty());
    EXPECT_FALSE (model.getPresetsFolder().exists());
}

TEST (PresetFolders, DisplayNamesAndOrderFollowTheUnderscoreDigitsPrefix)
{
    struct Case { const char* name; int order; const char* display; };
    // A name starting with an underscore, exactly two digits and a space takes its order from the
    // digits and shows the rest. "_03 Leads" gives 3 and "Leads", and "_99 " shows an empty name.
    // Any other shape gets order 999 and shows the full name, which includes a newline after the
    // prefix.
    const std::vector<Case> cases {
        { "_03 Leads", 3, "Leads" },
        { "_00 A B", 0, "A B" },
        { "_99 ", 99, "" },
        { "_1 X", 999, "_1 X" },
        { "_01X", 999, "_01X" },
        { "01 X", 999, "01 X" },
        { "_0a X", 999, "_0a X" },
        { "_01 two\nlines", 999, "_01 two\nlines" },
        { "Misc", 999, "Misc" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (juce::getFolderOrder (c.name), c.order) << c.name;
        EXPECT_EQ (juce::getFolderDisplayName (c.name), c.display) << c.name;
    }
}

TEST (PresetFolders, ComparisonPutsFoldersFirstByOrderThenNamesNaturally)
{
    TempFolder temp;
    for (const auto* folder : { "Misc", "_02 Bass", "_01 Keys" })
        (temp / folder).createDirectory();
    for (const auto* file : { "Pad 10.kestrune", "pad 9.kestrune", "Pad 1.kestrune" })
        (temp / file).replaceWithText ("<kestrune_morvek/>");

    juce::Array<juce::File> files { temp / "Pad 10.kestrune", temp / "Misc", temp / "pad 9.kestrune",
                                    temp / "_02 Bass", temp / "Pad 1.kestrune", temp / "_01 Keys" };
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) { return juce::comparePresetFiles (a, b) < 0; });

    juce::StringArray names;
    for (const auto& f : files)
        names.add (f.getFileName());
    // Folders come first, ranked by prefix order, so Misc at 999 follows _02. Files follow,
    // compared without case and with numbers as values, so Pad 1, pad 9, Pad 10.
    EXPECT_EQ (names, (juce::StringArray { "_01 Keys", "_02 Bass", "Misc", "Pad 1.kestrune", "pad 9.kestrune", "Pad 10.kestrune" }));

    EXPECT_EQ (juce::comparePresetFiles (temp / "Misc", temp / "Misc"), 0);

    // "qbxpreset" files sort by their root attribute `order` first
    (temp / "Z.qbxpreset").replaceWithText ("<k order=\"1\"/>");
    (temp / "A.qbxpreset").replaceWithText ("<k order=\"2\"/>");
    // The order attribute decides before the name: Z with order 1 sorts before A with order 2.
    EXPECT_EQ (juce::comparePresetFiles (temp / "Z.qbxpreset", temp / "A.qbxpreset"), -1);
}
