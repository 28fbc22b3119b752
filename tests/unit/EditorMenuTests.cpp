// The editor's context menu and its live-set and MIDI-mapping file dialogs.

#include "ui/editor/QBXEditorMenu.h"
#include "ui/presets/PresetMenuComponent.h"

#include "support/DialogAnswers.h"
#include "support/PresetFolderFixture.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    // Flattens a menu into its item texts in order, at the top level only (the iterator's
    // default), wrapping section headers in brackets so a header such as "[Live]" can't be
    // mistaken for a command with the same words.
    StringArray textsOf (const PopupMenu& menu)
    {
        StringArray texts;

        for (PopupMenu::MenuItemIterator it (menu); it.next();)
            texts.add (it.getItem().isSectionHeader ? "[" + it.getItem().text + "]" : it.getItem().text);

        return texts;
    }

    // Gives back the action of the first item whose text matches exactly, or an empty function
    // when none does, so calling the result for a mistyped text throws std::bad_function_call
    // instead of passing quietly.
    std::function<void()> actionOf (const PopupMenu& menu, const String& text)
    {
        for (PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == text)
                return it.getItem().action;

        return {};
    }
}

// Each test gets its own preset bar and editor menu, wired to the processor's live and
// MIDI-mapping models, with both chooser slots replaced by scripted choosers that the test can
// open, answer or cancel.
class EditorMenu : public PresetFolderTest
{
protected:
    EditorMenu()
    {
        auto barChoosers = std::make_unique<ScriptedFileChoosers>();
        // The raw pointer is taken before ownership moves into the bar, so the test can still
        // drive these choosers; it stays valid while the bar lives.
        presetChoosers = barChoosers.get();
        bar.fileChoosers = std::move (barChoosers);

        auto scripted = std::make_unique<ScriptedFileChoosers>();
        // The menu's own choosers are kept apart from the bar's, so a test can tell whether a
        // command went through the bar or through the menu.
        choosers = scripted.get();
        editorMenu->fileChoosers = std::move (scripted);

        // The folders are removed at both ends of every test so a file saved by one test is never
        // read by another, and so the save test can see the live folder made anew.
        liveFolder().deleteRecursively();
        mappingsFolder().deleteRecursively();
    }

    ~EditorMenu() override
    {
        liveFolder().deleteRecursively();
        mappingsFolder().deleteRecursively();
        // The delete-preset command leaves its alert open; it is closed here.
        dismissAlerts();
    }

    File liveFolder() { return processor.getLiveModel().getLiveSetsFolder(); }
    File mappingsFolder() { return processor.getMidiMappingModel().getMappingsFolder(); }

    // Members are built in declaration order, so the bar exists before the menu that takes it, and
    // the menu is destroyed before the bar.
    PresetMenuComponent bar { &processor, &model() };
    // Held by pointer so a test can destroy the menu early while the bar and its choosers stay.
    std::unique_ptr<QBXEditorMenu> editorMenu = std::make_unique<QBXEditorMenu> (bar, processor.getLiveModel(),
                                                                                   processor.getMidiMappingModel());
    // Reused across builds within one test, which is how the leftover-item check works.
    PopupMenu menu;
    ScriptedFileChoosers* choosers = nullptr;
    ScriptedFileChoosers* presetChoosers = nullptr;
};

TEST_F (EditorMenu, sectionsFollowTheirSwitches)
{
    const StringArray presetsSection { "[Presets]", "Load preset...", "Delete current preset...",
                                       "Import presets from folder...", "Open preset folder" };
    const StringArray liveSection { "[Live]", "Load Live Set...", "Save Live Set...", "Clear Current Live Set" };
    const StringArray midiSection { "[MIDI]", "Load MIDI Mappings...", "Save MIDI Mappings..." };

    // Bit 0 is presets, bit 1 live, bit 2 MIDI; mask 5, for example, expects the Presets section
    // then the MIDI section with no Live, and mask 0 expects an empty menu.
    for (int mask = 0; mask < 8; ++mask)
    {
        const bool presets = mask & 1, live = mask & 2, midi = mask & 4;
        StringArray expected;

        if (presets) expected.addArray (presetsSection);
        if (live)    expected.addArray (liveSection);
        if (midi)    expected.addArray (midiSection);

        // An item added before each build checks that build clears the menu first; without that,
        // "left over" would head the texts.
        menu.addItem ("left over", [] {});
        editorMenu->build (menu, presets, live, midi);
        EXPECT_EQ (textsOf (menu), expected) << "presets " << presets << ", live " << live << ", midi " << midi;
    }
}

TEST_F (EditorMenu, presetCommandsReachThePresetBar)
{
    editorMenu->build (menu, true, false, false);

    // Actions are called directly, with no menu shown.
    actionOf (menu, "Load preset...")();
    ASSERT_TRUE (presetChoosers->isOpen());
    EXPECT_EQ (presetChoosers->last().title, "Load preset");
    presetChoosers->cancel();

    actionOf (menu, "Import presets from folder...")();
    ASSERT_TRUE (presetChoosers->isOpen());
    // Importing asks for a folder, not files.
    EXPECT_EQ (presetChoosers->last().flags, FileBrowserComponent::openMode | FileBrowserComponent::canSelectDirectories);
    presetChoosers->cancel();

    actionOf (menu, "Delete current preset...")();
    // Deleting answers with a confirming alert rather than a chooser.
    auto* alert = waitForAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getName(), "Delete preset");
}

TEST_F (EditorMenu, savingALiveSetWritesItAndMakesItCurrent)
{
    auto& live = processor.getLiveModel();
    // A named group lets the reread below confirm that the written file holds the model's content.
    live.groups[2]->description = "Verses";
    editorMenu->build (menu, false, true, false);

    actionOf (menu, "Save Live Set...")();
    ASSERT_TRUE (choosers->isOpen());
    EXPECT_EQ (choosers->last().title, "Save Live Set");
    EXPECT_EQ (choosers->last().patterns, "*.qbxliveset");
    EXPECT_EQ (choosers->last().startingFolder, liveFolder());
    EXPECT_TRUE (liveFolder().isDirectory()) << "the folder is made before the chooser opens";
    EXPECT_EQ (choosers->last().flags, FileBrowserComponent::saveMode | FileBrowserComponent::canSelectFiles
                                           | FileBrowserComponent::warnAboutOverwriting);

    // the name typed without the extension gets it
    choosers->choose ({ liveFolder().getChildFile ("Gig") });
    const auto saved = liveFolder().getChildFile ("Gig.qbxliveset");
    EXPECT_TRUE (saved.existsAsFile());
    EXPECT_EQ (live.currentFile, saved);

    // A separate model reads the file back, independent of the processor's.
    juce::LiveModel reread ({}, "Kestrune Morvek", "Kestrune");
    reread.loadLiveSet (saved);
    EXPECT_EQ (reread.groups[2]->description, "Verses");

    // cancelled: nothing written
    actionOf (menu, "Save Live Set...")();
    // After a cancel, the current file is still the earlier save.
    choosers->cancel();
    EXPECT_EQ (live.currentFile, saved);
}

TEST_F (EditorMenu, clearingTheLiveSetEmptiesOnlyTheScenesPresets)
{
    auto& live = processor.getLiveModel();
    // One preset sits in two scenes of different groups; clearing must empty both while keeping
    // names, the current file, the selection and the file on disk.
    const auto preset = writePresetAt ("User/Bank/Scene.kestrune");
    live.groups[4]->description = "Chorus";
    live.groups[4]->scenes[3]->preset = preset;
    live.groups[0]->scenes[0]->preset = preset;
    live.currentFile = liveFolder().getChildFile ("Gig.qbxliveset");
    live.selectScene (4, 3, false);

    editorMenu->build (menu, false, true, false);
    actionOf (menu, "Clear Current Live Set")();

    // Counts hold, so clearing resets the scenes' contents instead of removing groups or scenes.
    ASSERT_EQ (live.groups.size(), juce::LiveModel::numGroups);

    for (auto* group : live.groups)
    {
        ASSERT_EQ (group->scenes.size(), juce::LiveModel::numScenes);

        for (auto* scene : group->scenes)
            EXPECT_EQ (scene->preset, File());
    }

    EXPECT_EQ (live.groups[4]->description, "Chorus");
    // A group never named keeps its default description, next to the named one that keeps
    // "Chorus".
    EXPECT_EQ (live.groups[1]->description, "Untitled group");
    EXPECT_EQ (live.currentFile, liveFolder().getChildFile ("Gig.qbxliveset"));
    EXPECT_EQ (live.activeGroup, 4);
    EXPECT_EQ (live.activeScene, 3);
    // The preset file itself is left on disk.
    EXPECT_TRUE (preset.existsAsFile());
}

TEST_F (EditorMenu, loadingALiveSetReadsTheChosenFile)
{
    auto& live = processor.getLiveModel();
    // Written by another model, so the processor's values can only come from the file.
    juce::LiveModel other ({}, "Kestrune Morvek", "Kestrune");
    other.groups[7]->description = "Outro";
    const auto file = liveFolder().getChildFile ("Other.qbxliveset");
    ASSERT_TRUE (other.writeToFile (file));

    editorMenu->build (menu, false, true, false);
    actionOf (menu, "Load Live Set...")();
    EXPECT_EQ (choosers->last().title, "Load Live Set");
    EXPECT_EQ (choosers->last().flags, FileBrowserComponent::openMode | FileBrowserComponent::canSelectFiles);
    // The checks follow straight after choosing, so the load runs within the chooser's answer.
    choosers->choose ({ file });

    EXPECT_EQ (live.groups[7]->description, "Outro");
    EXPECT_EQ (live.currentFile, file);
}

TEST_F (EditorMenu, savingMidiMappingsMakesTheFileCurrentWithoutDoublingTheList)
{
    auto& mappings = processor.getMidiMappingModel();
    QBXMidiMapping mapping;
    mapping.type = QBXMidiMapping::setParameter;
    mapping.signal = QBXMidiMapping::controllerChange;
    mapping.data1 = "gain";
    mapping.number = 7;
    mappings.addMapping (mapping);
    mapping.number = 8;
    // Two mappings differing only in number; a save that read its own file back in would leave
    // four.
    mappings.addMapping (mapping);

    editorMenu->build (menu, false, false, true);
    actionOf (menu, "Save MIDI Mappings...")();
    EXPECT_EQ (choosers->last().title, "Save MIDI Mappings");
    EXPECT_EQ (choosers->last().patterns, "*.qbxmidi");
    choosers->choose ({ mappingsFolder().getChildFile ("Desk.qbxmidi") });

    const auto saved = mappingsFolder().getChildFile ("Desk.qbxmidi");
    EXPECT_EQ (mappings.mappings.size(), 2) << "the list was read back into itself";
    EXPECT_EQ (mappings.currentFile, saved);

    MidiMappingModel reread ("Kestrune Morvek", "Kestrune");
    reread.loadMappings (saved);
    EXPECT_EQ (reread.mappings.size(), 2);

    // loading appends what the file holds
    actionOf (menu, "Load MIDI Mappings...")();
    EXPECT_EQ (choosers->last().title, "Load MIDI Mappings");
    choosers->choose ({ saved });
    // Loading appends: the two held plus the two read gives four.
    EXPECT_EQ (mappings.mappings.size(), 4);
    // Calls posted during the load are run before the fixture goes away.
    runPostedCalls();
}

TEST_F (EditorMenu, anActionAfterTheMenusOwnerIsGoneDoesNothing)
{
    editorMenu->build (menu, true, true, true);
    const auto load = actionOf (menu, "Load preset...");
    const auto save = actionOf (menu, "Save MIDI Mappings...");
    // The bar and its choosers outlive the menu here, so any request from the stale actions would
    // still be recorded.
    editorMenu.reset();

    load();
    save();
    EXPECT_TRUE (presetChoosers->requests.empty()) << "a command ran for a closed editor";
}
