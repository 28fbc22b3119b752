// The live-set model: its grid, its file format, merging loads, saving and scene selection,
// and the processor loading a selected scene's preset.

#include <gtest/gtest.h>

#include "processor/models/LiveModel.h"
#include "support/FileFixture.h"

#include <sys/stat.h>

namespace
{
    // Appends "name:group/scene" to a log it shares with other recorders, so one log shows the
    // order in which several listeners were told.
    struct Recorder : juce::LiveModel::Listener
    {
        explicit Recorder (std::vector<juce::String>& logToUse, juce::String nameToUse)
            : log (logToUse), name (std::move (nameToUse)) {}

        void liveSceneChanged (int sceneIndex, int groupIndex) override
        {
            log.push_back (name + ":" + juce::String (groupIndex) + "/" + juce::String (sceneIndex));
        }

        // A reference, so the vector must outlive the recorder; SelectionFixture declares its log
        // before its recorder for this reason.
        std::vector<juce::String>& log;
        juce::String name;
    };

    // The first string is what the written file carries as its product attribute.
    juce::LiveModel makeModel() { return juce::LiveModel (juce::File(), "Kestrune Morvek", "Kestrune"); }

    /** A live-set file that names the given preset paths for (group, scene) pairs. */
    juce::String liveSetText (std::initializer_list<std::tuple<int, int, juce::String>> scenes,
                              const juce::String& description = "Set")
    {
        // The product attribute differs from the model's, yet the loads below still read the grid,
        // so a load does not require the product to match.
        juce::String text = "<live product=\"Other\"><groups>";

        // Each tuple becomes its own group element holding a single scene, and every group gets
        // the same description.
        for (const auto& [group, scene, path] : scenes)
            text << "<group id=\"" << group << "\" description=\"" << description << "\">"
                 << "<scene id=\"" << scene << "\" preset=\"" << path << "\"/></group>";

        return text + "</groups></live>";
    }

    /** Every scene's preset path and every group's description, for comparing whole grids. */
    juce::StringArray gridOf (const juce::LiveModel& model)
    {
        // Laid out as one line per group followed by its six scene lines, so group g's line sits
        // at index g × 7 and its scene s at g × 7 + 1 + s; group 4's scene 5, for instance, is at
        // 34.
        juce::StringArray grid;

        for (const auto* group : model.groups)
        {
            grid.add (juce::String (group->id) + " " + group->description);

            for (const auto* scene : group->scenes)
                grid.add (juce::String (scene->id) + " " + scene->preset.getFullPathName());
        }

        return grid;
    }
}

TEST (LiveModel, NewModelIsTenUntitledGroupsOfSixEmptyScenesWithNothingSelected)
{
    const auto model = makeModel();

    ASSERT_EQ (model.groups.size(), 10);
    for (int g = 0; g < 10; ++g)
    {
        EXPECT_EQ (model.groups[g]->id, g);
        EXPECT_EQ (model.groups[g]->description, "Untitled group");
        ASSERT_EQ (model.groups[g]->scenes.size(), 6);

        for (int s = 0; s < 6; ++s)
        {
            EXPECT_EQ (model.groups[g]->scenes[s]->id, s);
            EXPECT_EQ (model.groups[g]->scenes[s]->preset, juce::File());
        }
    }

    EXPECT_EQ (model.activeGroup, 0);
    EXPECT_EQ (model.activeScene, -1);
    EXPECT_EQ (model.browsedGroup, 0);
    EXPECT_EQ (model.browsedScene, -1);
    EXPECT_EQ (model.getFileWildcard(), "*.qbxliveset");
}

TEST (LiveModel, WritesTheGridByteForByteInJucesDefaultTextFormat)
{
    TempFolder temp;
    auto model = makeModel();
    // The ampersand, quotes and angle brackets must come out escaped as entities in the written
    // file.
    const auto preset = temp / "Warm & \"loud\" <1>.kestrune";
    model.groups[3]->scenes[2]->preset = preset;
    model.groups[9]->description = "Encore";

    // Neither the nested folders nor this extension exist beforehand: writing creates the parent
    // folders and does not check the extension, unlike saving.
    const auto file = (temp / "nested").getChildFile ("folder/set.anything");
    ASSERT_TRUE (model.writeToFile (file));

    // JUCE's default XML output: a declaration, a blank line, CRLF line endings and two-space
    // indents.
    juce::String expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                            "<live product=\"Kestrune Morvek\">\r\n  <groups>\r\n";

    for (int g = 0; g < 10; ++g)
    {
        expected << "    <group id=\"" << g << "\" description=\"" << (g == 9 ? "Encore" : "Untitled group") << "\">\r\n";

        for (int s = 0; s < 6; ++s)
        {
            // Only this scene has a preset; every other scene is still written, with an empty
            // preset attribute.
            const juce::String path = g == 3 && s == 2
                ? temp.folder.getFullPathName() + "/Warm &amp; &quot;loud&quot; &lt;1&gt;.kestrune"
                : juce::String();
            expected << "      <scene id=\"" << s << "\" preset=\"" << path << "\"/>\r\n";
        }

        expected << "    </group>\r\n";
    }

    expected << "  </groups>\r\n</live>\r\n";

    EXPECT_EQ (fileText (file), expected);
    EXPECT_EQ (model.currentFile, juce::File()) << "writing elsewhere must not change the current file";
}

TEST (LiveModel, WriteReportsFailure)
{
    TempFolder temp;
    // A plain file stands where a folder would have to be created, so the write cannot succeed.
    const auto blocker = temp / "plain-file";
    writeText (blocker, "x");

    EXPECT_FALSE (makeModel().writeToFile (blocker.getChildFile ("set.qbxliveset")));
}

TEST (LiveModel, WrittenFileReadsBackIntoAFreshModel)
{
    TempFolder temp;
    auto written = makeModel();
    // Non-ASCII text and XML special characters in both a description and a preset path must
    // survive the write and the read.
    written.groups[0]->description = juce::CharPointer_UTF8 ("Z\xc3\xbcrich & <co> \"quoted\"");
    written.groups[7]->scenes[5]->preset = temp / "p\xc3\xa9.kestrune";
    const auto file = temp / "set.qbxliveset";
    ASSERT_TRUE (written.writeToFile (file));

    auto read = makeModel();
    // Loading, unlike writing, makes the loaded file the current one.
    read.loadLiveSet (file);

    EXPECT_EQ (gridOf (read), gridOf (written));
    EXPECT_EQ (read.currentFile, file);
}

TEST (LiveModel, LoadMergesOnlyTheGroupsAndScenesTheFileNames)
{
    TempFolder temp;
    auto model = makeModel();
    const auto first = temp / "first.qbxliveset";
    const auto second = temp / "second.qbxliveset";
    writeText (first, liveSetText ({ { 1, 1, (temp / "a.kestrune").getFullPathName() },
                                     { 4, 0, (temp / "b.kestrune").getFullPathName() } }, "First"));
    writeText (second, liveSetText ({ { 4, 5, (temp / "c.kestrune").getFullPathName() } }, "Second"));

    model.loadLiveSet (first);
    // Selection indexes set between the two loads must survive the second load.
    model.activeGroup = 1;
    model.activeScene = 1;
    model.browsedGroup = 5;
    auto expected = gridOf (model);
    model.loadLiveSet (second);

    // group 4 takes the second file's description and scene 5; its scene 0 and group 1 stay
    expected.set (4 * 7, "4 Second");
    expected.set (4 * 7 + 6, "5 " + (temp / "c.kestrune").getFullPathName());
    EXPECT_EQ (gridOf (model), expected);
    EXPECT_EQ (model.groups[4]->scenes[0]->preset, temp / "b.kestrune");
    EXPECT_EQ (model.currentFile, second);
    EXPECT_EQ (model.activeGroup, 1);
    EXPECT_EQ (model.activeScene, 1);
    EXPECT_EQ (model.browsedGroup, 5);
}

TEST (LiveModel, ReadsOnlyElementsWhoseIdsNameAGroupOrScene)
{
    TempFolder temp;
    const auto path = (temp / "x.kestrune").getFullPathName();

    // A group or scene of -1 means the case expects that line of the grid to stay unchanged.
    struct Case { const char* what; juce::String groupsXml; int group, scene; juce::String description, preset; };
    const Case cases[] = {
        { "group id 12 skipped", "<group id=\"12\" description=\"D\"><scene id=\"1\" preset=\"" + path + "\"/></group>", -1, -1, {}, {} },
        { "group id -1 skipped", "<group id=\"-1\" description=\"D\"><scene id=\"1\" preset=\"" + path + "\"/></group>", -1, -1, {}, {} },
        { "scene id 7 skipped", "<group id=\"2\" description=\"D\"><scene id=\"7\" preset=\"" + path + "\"/></group>", 2, -1, "D", {} },
        { "scene without id is scene 0", "<group id=\"2\" description=\"D\"><scene preset=\"" + path + "\"/></group>", 2, 0, "D", path },
        { "group without id is group 0", "<group description=\"D\"><scene id=\"3\" preset=\"" + path + "\"/></group>", 0, 3, "D", path },
        { "group without description gets an empty one", "<group id=\"5\"><scene id=\"1\" preset=\"" + path + "\"/></group>", 5, 1, "", path },
        { "any tag counts", "<thing id=\"6\" description=\"D\"><other id=\"4\" preset=\"" + path + "\"/></thing>", 6, 4, "D", path },
        { "relative preset path names no file", "<group id=\"8\" description=\"D\"><scene id=\"2\" preset=\"x.kestrune\"/></group>", 8, 2, "D", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto model = makeModel();
        auto expected = gridOf (model);

        // Only the lines the case names are changed from a fresh model's grid; every other line
        // must stay at its default.
        if (c.group >= 0)
            expected.set (c.group * 7, juce::String (c.group) + " " + c.description);
        if (c.scene >= 0)
            expected.set (c.group * 7 + 1 + c.scene, juce::String (c.scene) + " " + c.preset);

        const auto file = temp / "case.qbxliveset";
        // No product attribute and no XML declaration; the cases expect the elements to be read
        // all the same.
        writeText (file, "<live><groups>" + c.groupsXml + "</groups></live>");
        model.loadLiveSet (file);

        EXPECT_EQ (gridOf (model), expected);
    }
}

TEST (LiveModel, LoadIgnoresWhatIsNoLiveSetFileAndKeepsAnUnreadableOneAsCurrent)
{
    TempFolder temp;
    const auto named = (temp / "p.kestrune").getFullPathName();
    const auto good = liveSetText ({ { 3, 3, named } });

    // Fixtures for each way a path can fail to be a readable live set: the wrong extension, a
    // folder, a broken document, bad bytes, too much data and a pipe.
    const auto wrongExtension = temp / "set.xml";
    writeText (wrongExtension, good);
    const auto folder = temp / "folder.qbxliveset";
    folder.createDirectory();
    const auto upperCase = temp / "UPPER.QBXLIVESET";
    writeText (upperCase, good);
    const auto broken = temp / "broken.qbxliveset";
    writeText (broken, "<live><groups><group id=\"3\">");
    const auto invalidUtf8 = temp / "bytes.qbxliveset";
    const std::string invalidBytes = "<live><groups><group id=\"3\" description=\"\xff\xfe\xc3\"/></groups></live>";
    invalidUtf8.replaceWithData (invalidBytes.data(), invalidBytes.size());
    const auto oversized = temp / "big.qbxliveset";
    // 40000 copies of a 31-character element, about 1.24 million bytes, which the case expects to
    // exceed the model's size cap.
    writeText (oversized, "<live><groups>" + juce::String::repeatedString ("<group id=\"3\" description=\"x\"/>", 40000) + "</groups></live>");
    const auto fifo = temp / "pipe.qbxliveset";
    // Opening a named pipe for reading blocks until a writer appears, so this case only finishes
    // if the load avoids waiting on it.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    struct Case { const char* what; juce::File file; bool becomesCurrent; bool readsGrid; };
    const Case cases[] = {
        { "missing file", temp / "missing.qbxliveset", false, false },
        { "wrong extension", wrongExtension, false, false },
        { "folder", folder, false, false },
        { "extension in other letter case", upperCase, true, true },
        { "not well-formed", broken, true, false },
        { "invalid UTF-8", invalidUtf8, true, false },
        { "over the size cap", oversized, true, false },
        { "a pipe nobody writes to", fifo, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto model = makeModel();
        // A prior current file shows whether a load replaces it.
        model.currentFile = temp / "earlier.qbxliveset";

        model.loadLiveSet (c.file);

        // Files that cannot be live sets at all leave the current file as it was; a matching
        // extension makes the file current even when its content cannot be read into the grid.
        EXPECT_EQ (model.currentFile, c.becomesCurrent ? c.file : temp / "earlier.qbxliveset");
        // Group 3, scene 3 is the one slot the good text names.
        EXPECT_EQ (model.groups[3]->scenes[3]->preset.getFullPathName(), c.readsGrid ? named : juce::String());
        EXPECT_EQ (model.groups[3]->description, c.readsGrid ? "Set" : "Untitled group");
    }
}

// Uses the real default file in the live sets folder rather than a temporary folder, so it deletes
// the file before and after.
TEST (LiveModel, SaveWritesTheDefaultFileWhenThereIsNoCurrentOne)
{
    auto model = makeModel();
    const auto defaultFile = model.getDefaultLiveSetFile();
    defaultFile.deleteFile();

    EXPECT_EQ (defaultFile.getFileName(), "Default.qbxliveset");
    EXPECT_EQ (defaultFile.getParentDirectory(), model.getLiveSetsFolder());
    // With no current file, the live set file is the default one.
    EXPECT_EQ (model.getLiveSetFile(), defaultFile);

    model.groups[2]->description = "Saved";
    model.saveLiveSet();

    EXPECT_EQ (model.currentFile, defaultFile);
    ASSERT_TRUE (defaultFile.existsAsFile());
    auto read = makeModel();
    read.loadLiveSet (defaultFile);
    EXPECT_EQ (read.groups[2]->description, "Saved");
    defaultFile.deleteFile();
}

TEST (LiveModel, SaveWritesNothingIntoAFileOfAnotherExtension)
{
    TempFolder temp;
    auto model = makeModel();
    // Saving with a current file of another extension writes nothing and keeps that current file.
    model.currentFile = temp / "set.txt";

    model.saveLiveSet();

    EXPECT_FALSE ((temp / "set.txt").exists());
    EXPECT_EQ (model.currentFile, temp / "set.txt");
}

namespace
{
    /** A new model with an existing preset file at hand and a listener that logs what it hears. */
    struct SelectionFixture : ::testing::Test
    {
        // The preset must exist on disk, since selection rejects scenes whose file is missing; the
        // destructor removes the recorder before it is destroyed.
        SelectionFixture()           { writeText (preset, "<kestrune_morvek/>"); model.addListener (&recorder); }
        ~SelectionFixture() override { model.removeListener (&recorder); }

        TempFolder temp;
        // Initialised from temp, so it depends on temp being declared first.
        juce::File preset = temp / "scene.kestrune";
        juce::LiveModel model = makeModel();
        std::vector<juce::String> log;
        // Declared after log, which it refers to.
        Recorder recorder { log, "r" };
    };
}

TEST_F (SelectionFixture, SceneNeedsAnExistingPresetAndMustNotBeTheActiveOne)
{
    const auto folder = temp / "folder.kestrune";
    folder.createDirectory();

    // Scene 0/0 has no preset, so nothing is selected.
    model.selectScene (0, 0, true);
    EXPECT_EQ (model.activeScene, -1) << "a scene without a preset file";

    model.groups[2]->scenes[3]->preset = preset;
    model.groups[2]->scenes[4]->preset = folder;
    model.groups[2]->scenes[5]->preset = temp / "missing.kestrune";

    // A folder, a missing file, and group or scene indexes outside 0–9 and 0–5: none of them may
    // select anything or notify anyone.
    for (const auto& [g, s] : { std::pair { 2, 4 }, { 2, 5 }, { -1, 3 }, { 10, 3 }, { 2, 6 }, { 2, -1 } })
    {
        model.selectScene (g, s, true);
        EXPECT_EQ (model.activeScene, -1) << g << "/" << s;
        EXPECT_EQ (model.activeGroup, 0) << g << "/" << s;
    }
    EXPECT_TRUE (log.empty());

    model.selectScene (2, 3, true);
    EXPECT_EQ (model.activeGroup, 2);
    EXPECT_EQ (model.activeScene, 3);
    EXPECT_EQ (model.browsedGroup, 2);
    EXPECT_EQ (model.browsedScene, 3);
    EXPECT_EQ (log, std::vector<juce::String> { "r:2/3" });

    // Moving the browsed group shows whether selecting the active scene again touches the indexes.
    model.browsedGroup = 6;
    model.selectScene (2, 3, true);
    EXPECT_EQ (log.size(), 1u) << "the active scene again tells nobody";
    EXPECT_EQ (model.browsedGroup, 6) << "and moves nothing";
}

TEST_F (SelectionFixture, WithoutNotificationOnlyTheIndexesMove)
{
    model.groups[7]->scenes[1]->preset = preset;

    // Without notification the indexes move but the listener hears nothing.
    model.selectScene (7, 1, false);

    EXPECT_EQ (model.activeGroup, 7);
    EXPECT_EQ (model.activeScene, 1);
    EXPECT_EQ (model.browsedGroup, 7);
    EXPECT_EQ (model.browsedScene, 1);
    EXPECT_TRUE (log.empty());
}

TEST_F (SelectionFixture, ListenersHearMostRecentlyAddedFirst)
{
    Recorder second (log, "second");
    model.addListener (&second);
    // The recorder was already added by the fixture; adding it again neither duplicates it nor
    // moves it to the front, so "r" still hears last and only once.
    model.addListener (&recorder);
    model.groups[1]->scenes[0]->preset = preset;

    model.selectScene (1, 0, true);

    EXPECT_EQ (log, (std::vector<juce::String> { "second:1/0", "r:1/0" }));
    // Removed before this local recorder is destroyed, so the model keeps no pointer to it.
    model.removeListener (&second);
}

//==============================================================================
TEST (LiveModel, ProcessorLoadsTheSelectedScenesPresetUnlessItIsCurrent)
{
    TempFolder temp;
    // Two presets that differ only in their gain, so the gain shows which one was loaded last.
    const auto loud = writePreset (temp / "loud.kestrune", 12.0f);
    const auto quiet = writePreset (temp / "quiet.kestrune", -6.0f);

    StateFixtureProcessor processor;
    auto& live = processor.getLiveModel();
    live.groups[2]->scenes[3]->preset = loud;
    live.groups[2]->scenes[4]->preset = quiet;
    live.groups[5]->scenes[0]->preset = loud;

    live.selectScene (2, 3, true);
    EXPECT_EQ (processor.get ("gain"), 12.0f);
    EXPECT_EQ (processor.getPresetManager().getCurrentPresetFile(), loud);

    // The indexes move to scene 2/4, but nothing is loaded.
    live.selectScene (2, 4, false);
    EXPECT_EQ (processor.get ("gain"), 12.0f) << "a selection without notification loads nothing";

    // the preset of this scene is still the current one, so changes made since stay
    processor.set ("gain", 3.0f);
    // Scene 5/0 names the same file as the current preset, so it is not loaded again and the gain
    // set just before stays at 3.
    live.selectScene (5, 0, true);
    EXPECT_EQ (live.activeGroup, 5);
    EXPECT_EQ (processor.get ("gain"), 3.0f);

    // Scene 2/4's preset is not the current one, so it is loaded and its gain of -6 replaces the
    // earlier value.
    live.selectScene (2, 4, true);
    EXPECT_EQ (processor.get ("gain"), -6.0f);
}
