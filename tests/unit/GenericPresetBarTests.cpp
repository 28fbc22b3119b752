// The generic preset bar: its menus, its list, previous and next, the name and its commands.

#include "ui/presets/PresetMenuComponent.h"

#include "support/DialogAnswers.h"
#include "support/MessageLoop.h"
#include "support/PanelRender.h"
#include "support/PresetFolderFixture.h"
#include "support/UiEvents.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    // One top-level item of a JUCE PopupMenu, keeping only what these tests compare. subMenu
    // records only whether a submenu is attached.
    struct MenuEntry
    {
        String text;
        int id = 0;
        bool enabled = false, ticked = false, subMenu = false, header = false, separator = false;
    };

    // The iterator is not recursive, so only the top level is read. Submenus are reached with
    // subMenuOf and flattened separately.
    std::vector<MenuEntry> entriesOf (const PopupMenu& menu)
    {
        std::vector<MenuEntry> entries;

        for (PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            entries.push_back ({ item.text, item.itemID, item.isEnabled, item.isTicked, item.subMenu != nullptr,
                                 item.isSectionHeader, item.isSeparator });
        }

        return entries;
    }

    // Separators have no text, so they show as "---" to keep their place in the expected lists.
    StringArray textsOf (const PopupMenu& menu)
    {
        StringArray texts;

        for (const auto& entry : entriesOf (menu))
            texts.add (entry.separator ? "---" : entry.text);

        return texts;
    }

    // Returns the submenu of the first top-level item with that text, or nullptr. A matching plain
    // item also yields nullptr.
    const PopupMenu* subMenuOf (const PopupMenu& menu, const String& text)
    {
        for (PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == text)
                return it.getItem().subMenu.get();

        return nullptr;
    }

    // presetList holds full paths in list order. Cutting them down to bare names lets the order be
    // compared with literal arrays.
    StringArray listedNames (const PresetMenuComponent& bar)
    {
        StringArray names;

        for (const auto& entry : bar.presetList)
            names.add (File (entry.path).getFileNameWithoutExtension());

        return names;
    }
}

class GenericPresetBar : public PresetFolderTest
{
protected:
    // Any alert a test left open is dismissed before the fixture goes, so it cannot stay on screen
    // into the next test.
    ~GenericPresetBar() override { dismissAlerts(); }

    // The bar is built on the fixture's processor and preset model, and its file choosers are
    // swapped for scripted ones. A raw pointer is kept so tests can answer the choosers after
    // ownership moves into the bar.
    std::unique_ptr<PresetMenuComponent> makeBar()
    {
        auto bar = std::make_unique<PresetMenuComponent> (&processor, &model());
        auto scripted = std::make_unique<ScriptedFileChoosers>();
        choosers = scripted.get();
        bar->fileChoosers = std::move (scripted);
        return bar;
    }

    File current() { return model().getCurrentPresetFile(); }

    // Non-owning. It is valid only while the bar from the latest makeBar call lives.
    ScriptedFileChoosers* choosers = nullptr;
};

TEST_F (GenericPresetBar, menuShowsDefaultFactoryCommunityAndUserButNotTheCollaborators)
{
    // One preset is written for each top-level place. The root Default becomes a plain item, and
    // each folder becomes a submenu.
    writePresetAt ("Default.kestrune");
    writePresetAt ("Factory/Bright.kestrune", 1.0f, " type=\"factory\"");
    writePresetAt ("QBX Collaborators/Guest.kestrune");
    writePresetAt ("QBX Community/Shared.kestrune");
    writePresetAt ("User/Mine/Warm.kestrune");

    auto bar = makeBar();
    EXPECT_EQ (textsOf (*bar->presetMenu),
               StringArray ({ "Default", "Factory Presets", "QBX Community Presets", "User Presets" }));
    // The collaborator preset is in the list even while its menu is hidden, so it takes the third
    // place.
    EXPECT_EQ (listedNames (*bar), StringArray ({ "Default", "Bright", "Guest", "Shared", "Warm" }));

    // the ids are the places in the list
    const auto entries = entriesOf (*bar->presetMenu);
    // Default is first in the list, so its id is 1. Warm is fifth, so it carries id 5 even though
    // it sits two submenus deep.
    EXPECT_EQ (entries[0].id, 1);
    ASSERT_NE (subMenuOf (*bar->presetMenu, "User Presets"), nullptr);
    const auto* mine = subMenuOf (*subMenuOf (*bar->presetMenu, "User Presets"), "Mine");
    ASSERT_NE (mine, nullptr);
    EXPECT_EQ (entriesOf (*mine)[0].id, 5);

    // Changing the flag has no effect until the explicit rebuild. The new submenu appears between
    // Factory and Community.
    bar->showCollaboratorPresets = true;
    bar->rebuildPresetMenus();
    EXPECT_EQ (textsOf (*bar->presetMenu),
               StringArray ({ "Default", "Factory Presets", "QBX Collaborators", "QBX Community Presets", "User Presets" }));
}

TEST_F (GenericPresetBar, previousAndNextReachTheCollaboratorPresetsAndStopAtTheEnds)
{
    // Gains 1, 2 and 3 mark which file is loaded, so the processor shows whether a step truly
    // loaded the preset.
    const auto bright = writePresetAt ("Factory/Bright.kestrune", 1.0f);
    const auto guest = writePresetAt ("QBX Collaborators/Guest.kestrune", 2.0f);
    const auto shared = writePresetAt ("QBX Community/Shared.kestrune", 3.0f);

    auto bar = makeBar();
    model().loadPreset (bright, false);

    // Next walks the full list, including the collaborator preset that the menu hides by default.
    bar->loadNextPreset();
    EXPECT_EQ (current(), guest);
    EXPECT_FLOAT_EQ (processor.get ("gain"), 2.0f);

    bar->loadNextPreset();
    EXPECT_EQ (current(), shared);
    bar->loadNextPreset();
    EXPECT_EQ (current(), shared) << "no wrap-around at the end";

    bar->loadPreviousPreset();
    EXPECT_EQ (current(), guest);
    bar->loadPreviousPreset();
    // From Guest, the first step back reaches Bright and the second one does nothing.
    bar->loadPreviousPreset();
    EXPECT_EQ (current(), bright) << "no wrap-around at the start";

    // a preset from elsewhere is not in the list: nothing happens
    const auto outside = writePresetFile (presets.getParentDirectory().getChildFile ("Elsewhere.kestrune"));
    model().loadPreset (outside, false);
    bar->loadNextPreset();
    EXPECT_EQ (current(), outside);
}

TEST_F (GenericPresetBar, foldersSortByNameFirstOrByTheModelsOrder)
{
    // Two underscore-prefixed folders and two top-level files whose numbers test natural ordering:
    // 9 before 10.
    writePresetAt ("User/_10 Leads/A.kestrune");
    writePresetAt ("User/_9x/B.kestrune");
    writePresetAt ("User/Pad 10.kestrune");
    writePresetAt ("User/Pad 9.kestrune");

    auto bar = makeBar();
    const auto* user = subMenuOf (*bar->presetMenu, "User Presets");
    ASSERT_NE (user, nullptr);

    // natural order of the names, folders first: "_9x" before "_10 Leads", shown as "Leads"
    EXPECT_EQ (textsOf (*user), StringArray ({ "_9x", "Leads", "Pad 9", "Pad 10" }));
    // The list follows the menu order, so B, inside "_9x", comes before A.
    EXPECT_EQ (listedNames (*bar), StringArray ({ "B", "A", "Pad 9", "Pad 10" }));

    // the model's order: numbered folders by their number before unnumbered ones
    bar->sortFoldersFirst = false;
    bar->rebuildPresetMenus();
    user = subMenuOf (*bar->presetMenu, "User Presets");
    // "Leads" now comes before "_9x", so "_9x" is not treated as numbered. The "_10 " prefix is
    // hidden from the shown name in both orders.
    EXPECT_EQ (textsOf (*user), StringArray ({ "Leads", "_9x", "Pad 9", "Pad 10" }));
    EXPECT_EQ (listedNames (*bar), StringArray ({ "A", "B", "Pad 9", "Pad 10" }));
}

TEST_F (GenericPresetBar, theCurrentPresetAndItsFolderAreTicked)
{
    // "_03 Leads" shows as "Leads". The tick must mark both the folder and the loaded file inside
    // it.
    const auto warm = writePresetAt ("User/_03 Leads/Warm.kestrune");
    writePresetAt ("User/_03 Leads/Cold.kestrune");

    auto bar = makeBar();
    model().loadPreset (warm, false);
    bar->rebuildPresetMenus(); // as a press on the name does before the menu opens

    const auto userEntries = entriesOf (*subMenuOf (*bar->presetMenu, "User Presets"));
    // User holds a single folder, so its entry is index 0.
    ASSERT_EQ (userEntries.size(), 1u);
    EXPECT_EQ (userEntries[0].text, "Leads");
    EXPECT_TRUE (userEntries[0].ticked);

    const auto leads = entriesOf (*subMenuOf (*subMenuOf (*bar->presetMenu, "User Presets"), "Leads"));
    // Cold sorts before Warm, so the ticked file is index 1.
    EXPECT_EQ (leads[0].text, "Cold");
    EXPECT_FALSE (leads[0].ticked);
    EXPECT_EQ (leads[1].text, "Warm");
    EXPECT_TRUE (leads[1].ticked);
}

TEST_F (GenericPresetBar, withMoreThanAThousandPresetsAPickLoadsThePresetAndCommandsStillWork)
{
    // 1010 presets give list ids 1 to 1010. The picks of ids 1000 to 1004 below check that ids
    // past a thousand load presets and open no command dialog.
    for (int i = 1; i <= 1010; ++i)
        writePresetAt ("User/Many/P" + String (i).paddedLeft ('0', 4) + ".kestrune", 0.0f);

    auto bar = makeBar();
    // Both command groups are switched on, and the rebuild is needed before their items exist.
    bar->showSaveCommands = bar->showFileCommands = true;
    bar->rebuildPresetMenus();
    ASSERT_EQ (bar->presetList.size(), 1010);

    for (const int id : { 1000, 1001, 1002, 1003, 1004 })
    {
        bar->handlePresetMenuResult (id);
        // Names are padded to four digits, so id 1003 must load P1003.
        EXPECT_EQ (current().getFileNameWithoutExtension(), "P" + String (id).paddedLeft ('0', 4));
        EXPECT_EQ (currentAlert(), nullptr) << "id " << id << " ran a command";
        EXPECT_FALSE (choosers->isOpen()) << "id " << id << " ran a command";
    }

    // the command items carry their own ids, which still reach their commands
    auto commandIdOf = [&] (const String& text)
    {
        for (const auto& entry : entriesOf (*bar->presetMenu))
            if (entry.text == text)
                return entry.id;

        return 0;
    };

    bar->handlePresetMenuResult (commandIdOf ("Save as new preset..."));
    // The save-as-new command opens an alert, and the test waits for it before answering Cancel.
    auto* alert = waitForAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getName(), "New preset");
    ASSERT_TRUE (pressAlertButton (*alert, "Cancel"));

    bar->handlePresetMenuResult (commandIdOf ("Import presets..."));
    // The import command shows itself by opening a chooser rather than an alert.
    ASSERT_TRUE (choosers->isOpen());
    EXPECT_EQ (choosers->last().title, "Import presets");
    choosers->cancel();
}

TEST_F (GenericPresetBar, commandItemsComeFirstAndOverwriteOnlyForAChangedUserPreset)
{
    const auto factory = writePresetAt ("Factory/Bright.kestrune", 1.0f, " type=\"factory\"");
    const auto mine = writePresetAt ("User/Bank/Mine.kestrune", 2.0f);

    auto bar = makeBar();
    bar->showSaveCommands = bar->showFileCommands = true;
    model().loadPreset (mine, false);
    bar->rebuildPresetMenus();

    // The order is file commands, separator, save commands, separator, then the preset groups.
    // Index 4 is the overwrite item. With no Default.kestrune written, no plain Default entry
    // appears.
    EXPECT_EQ (textsOf (*bar->presetMenu).joinIntoString ("|"),
               "Import presets...|Export current preset...|Open preset folder|---|Overwrite current preset|"
               "Save as new preset...|---|Factory Presets|QBX Community Presets|User Presets");
    // Overwrite is disabled straight after a load, since no parameter has changed.
    EXPECT_FALSE (entriesOf (*bar->presetMenu)[4].enabled) << "nothing changed yet";

    processor.set ("gain", 5.0f);
    bar->rebuildPresetMenus();
    EXPECT_TRUE (entriesOf (*bar->presetMenu)[4].enabled);

    // Even with the gain changed, a preset marked type="factory" leaves overwrite disabled.
    model().loadPreset (factory, false);
    processor.set ("gain", 5.0f);
    bar->rebuildPresetMenus();
    EXPECT_FALSE (entriesOf (*bar->presetMenu)[4].enabled) << "a factory preset is never overwritten";
}

TEST_F (GenericPresetBar, theNameFollowsEveryLoadAndTurnsItalicOnlyOnTheNextTick)
{
    const auto factory = writePresetAt ("Factory/Bright.kestrune", 1.0f, " type=\"factory\"");
    const auto mine = writePresetAt ("User/Bank/Mine.kestrune", 2.0f);

    auto bar = makeBar();
    auto& label = bar->presetSelection->presetNameLabel;

    model().loadPreset (mine, false);
    processor.set ("gain", 7.0f);
    // Only refreshPresetNameStyle applies the italic style, which marks a changed user preset.
    bar->refreshPresetNameStyle();
    EXPECT_TRUE (label.getFont().isItalic());

    // a load shows the new name at once; the style follows on the tick
    model().loadPreset (factory, false);
    EXPECT_EQ (label.getText(), "Bright");
    // A load replaces the text at once but keeps the old italic style until the next refresh.
    EXPECT_TRUE (label.getFont().isItalic());
    bar->refreshPresetNameStyle();
    EXPECT_FALSE (label.getFont().isItalic());

    processor.set ("gain", 7.0f);
    bar->refreshPresetNameStyle();
    // A factory preset stays upright even when its parameters differ from the file.
    EXPECT_FALSE (label.getFont().isItalic()) << "a changed factory preset keeps a plain name";
}

TEST_F (GenericPresetBar, onlyABarInAWindowLooksAtTheChangedFlagAndThenOnItsTick)
{
    const auto mine = writePresetAt ("User/Bank/Mine.kestrune", 2.0f);
    model().loadPreset (mine, false);

    auto bar = makeBar();
    auto& label = bar->presetSelection->presetNameLabel;
    EXPECT_FALSE (bar->isFollowingChanges()) << "a bar used only for its commands runs no timer";

    processor.set ("gain", 7.0f);
    Component window;
    // Joining a parent turns following on and applies the current style at once, before any timer
    // tick.
    window.addChildComponent (*bar);
    EXPECT_TRUE (bar->isFollowingChanges());
    EXPECT_TRUE (label.getFont().isItalic()) << "the style of now, as it joins";

    // This reload clears the changed flag, as asserted next. The label catches up only when the
    // timer fires, so the test pumps messages instead of calling the refresh itself.
    model().loadPreset (mine, true);
    ASSERT_FALSE (model().isPresetChanged());
    EXPECT_TRUE (pumpMessagesUntil ([&label] { return ! label.getFont().isItalic(); })) << "plain again on its tick";

    // Leaving the parent stops following.
    window.removeChildComponent (bar.get());
    EXPECT_FALSE (bar->isFollowingChanges());
}

TEST_F (GenericPresetBar, aPickedPresetIsLoadedEvenWhenItIsTheCurrentOne)
{
    const auto mine = writePresetAt ("User/Bank/Mine.kestrune", 2.0f);
    auto bar = makeBar();
    model().loadPreset (mine, false);
    // Gain 9 marks the preset as changed. Picking that same preset must reload the file and bring
    // the gain back to 2.
    processor.set ("gain", 9.0f);

    bar->handlePresetMenuResult (PresetListing::findPresetId (bar->presetList, mine.getFullPathName()));
    EXPECT_FLOAT_EQ (processor.get ("gain"), 2.0f);

    // 0 stands for a dismissed menu, and 99 is past the one-entry list. Neither may load anything.
    bar->handlePresetMenuResult (0);
    bar->handlePresetMenuResult (99);
    EXPECT_EQ (current(), mine) << "a dismissed menu or an unknown id loads nothing";
}

TEST_F (GenericPresetBar, escapeInTheNameEditorLeavesTheFileAndARefusedNameComesBack)
{
    const auto warm = writePresetAt ("User/Bank/Warm.kestrune");
    auto bar = makeBar();
    model().loadPreset (warm, false);
    auto& row = *bar->presetSelection;

    // Escape hands back the unchanged name: nothing is renamed
    row.onNameEdited ("Warm");
    EXPECT_TRUE (warm.existsAsFile());
    EXPECT_EQ (current(), warm);

    row.onNameEdited ("Hot");
    // A rename keeps the file in its bank folder with its extension, and the old file no longer
    // exists.
    const auto hot = warm.getSiblingFile ("Hot.kestrune");
    EXPECT_TRUE (hot.existsAsFile());
    EXPECT_FALSE (warm.existsAsFile());
    EXPECT_EQ (current(), hot);
    EXPECT_EQ (row.presetNameLabel.getText(), "Hot");

    // a name that would leave the bank is refused, and the row shows the file's name again
    row.presetNameLabel.setText ("../../Escaped", dontSendNotification);
    row.onNameEdited ("../../Escaped");
    EXPECT_TRUE (hot.existsAsFile());
    // The check looks beside the preset folder, where the refused name would have landed.
    EXPECT_FALSE (presets.getParentDirectory().getChildFile ("Escaped.kestrune").exists());
    EXPECT_EQ (row.presetNameLabel.getText(), "Hot");
}

TEST_F (GenericPresetBar, rightClickOffersMidiLearnOfTheCurrentPresetTitledWithItsWholeFileName)
{
    // a backslash is an ordinary character of a file name here: the title must keep it
    const auto odd = writePresetAt ("User/Bank/Tape\\Warm.kestrune");
    auto bar = makeBar();
    model().loadPreset (odd, false);

    std::vector<QBXMidiMapping> learned;
    bar->onMidiLearn = [&] (QBXMidiMapping m) { learned.push_back (m); };

    // The menu is built from the bar's own title and mapping getters for the current preset.
    const auto menu = bar->buildMidiLearnMenu (bar->getPresetLearnTitle(), bar->getPresetLearnMapping());

    const auto entries = entriesOf (menu);
    // Expected: a section header titled with the whole file name including its extension, a
    // separator, and the learn item.
    ASSERT_EQ (entries.size(), 3u);
    EXPECT_TRUE (entries[0].header);
    EXPECT_EQ (entries[0].text, "Preset: Tape\\Warm.kestrune");
    EXPECT_TRUE (entries[1].separator);
    EXPECT_EQ (entries[2].text, "MIDI learn...");

    PopupMenu::MenuItemIterator it (menu);
    // Three steps of the iterator reach the learn item. Running its action delivers the mapping
    // through onMidiLearn.
    it.next(); it.next(); it.next();
    it.getItem().action();
    ASSERT_EQ (learned.size(), 1u);
    // The expected mapping is type 3 with the preset's full path in data1, -1 in custom_value,
    // number and lastValue, and 0 in signal.
    EXPECT_EQ (learned[0].type, 3);
    EXPECT_EQ (learned[0].data1, odd.getFullPathName());
    EXPECT_EQ (learned[0].custom_value, -1);
    EXPECT_EQ (learned[0].number, -1);
    EXPECT_EQ (learned[0].signal, 0);
    EXPECT_EQ (learned[0].lastValue, -1);

    // through the press itself: a right press opens a menu
    DesktopWindow window (470, 56);
    bar->setBounds (0, 0, 470, 56);
    window.addAndMakeVisible (*bar);
    bar->handleNameClicked (mouseEventAt (bar->presetSelection->presetNameLabel, { 20.0f, 20.0f },
                                          ModifierKeys::rightButtonModifier));
    dispatchPendingMessages();
    // dismissAllActiveMenus returns whether any menu was open, which tells the test that one came
    // up. It also closes that menu.
    const auto shown = PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (shown) << "no menu came up on the right press";
}

TEST_F (GenericPresetBar, barLayoutAndRender)
{
    writePresetAt ("User/Bank/Warm Tape.kestrune");
    auto bar = makeBar();
    model().loadPreset (presets.getChildFile ("User/Bank/Warm Tape.kestrune"), false);
    bar->setBounds (0, 0, 500, 60);

    // trimmed by int (500 x 0.007) = 3 on every side; the menu font is 5 % of the width
    EXPECT_EQ (bar->presetSelection->getBounds(), Rectangle<int> (3, 3, 494, 54));
    EXPECT_FLOAT_EQ (bar->menuLookAndFeel->popupFontHeight, 25.0f);
    keepRenderForLooking (renderPanel (*bar), "generic-preset-bar");
}
