// The product's preset bar: its menus built from the preset folders, loading, previous and
// next, the italic name, the save menu and its dialogs, renaming, the load dialog and the
// bar's layout. Every test has a presets folder of its own below a temporary data folder.

#include "ui/product/KestruneMorvekDefaultLookAndFeel.h"
#include "ui/product/KestruneMorvekPresetMenuComponent.h"

#include "BinaryData.h"

#include "support/DialogAnswers.h"
#include "support/HoldingWindowManager.h"
#include "support/MenuText.h"
#include "support/PanelRender.h"
#include "support/MessageLoop.h"
#include "support/StateFixture.h"
#include "support/UiEvents.h"

#include "support/XServer.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    // menus, dialogs and the name's editor need the keyboard focus to stay where it was put
    const bool ownDisplayForPresetBar = useOwnXServerFor ("PresetBar");
    // A second display for the rename fixture, whose double-clicks and editor focus depend on
    // where the keyboard focus is. Like the one above, it is requested during static
    // initialisation, before any test runs.
    const bool ownDisplayForPresetBarRename = useOwnXServerFor ("PresetBarRename");

    /** Points the data folder, where the presets folder lives, somewhere else for a while. */
    class ScopedDataHome
    {
    public:
        // Saves the current XDG_DATA_HOME before pointing it at the given folder, so the
        // destructor can put it back.
        explicit ScopedDataHome (const File& folder)
            : previous (SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {}))
        {
            // The last argument 1 makes setenv overwrite any existing value. Anything that reads
            // XDG_DATA_HOME from then on sees the temporary folder, including the processor built
            // later in the fixture.
            setenv ("XDG_DATA_HOME", folder.getFullPathName().toRawUTF8(), 1);
        }

        // Puts the saved value back when the fixture ends.
        ~ScopedDataHome() { setenv ("XDG_DATA_HOME", previous.toRawUTF8(), 1); }

    private:
        String previous;
    };

    // Scans the desktop's top-level components for a visible AlertWindow whose name equals the
    // title. It returns the first match, or nullptr when none is showing. Hidden alerts are
    // skipped, so one already dismissed is not found again.
    AlertWindow* findAlert (const String& title)
    {
        auto& desktop = Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* alert = dynamic_cast<AlertWindow*> (desktop.getComponent (i)))
                if (alert->getName() == title && alert->isVisible())
                    return alert;

        return nullptr;
    }

    /** Closes every alert and menu still open and lets them go. */
    void closeEverythingOpen()
    {
        auto& desktop = Desktop::getInstance();

        // Walks the desktop from the last index down. An alert that leaves the desktop as it exits
        // its modal state then does not shift the components still to be visited.
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* alert = dynamic_cast<AlertWindow*> (desktop.getComponent (i)))
                alert->exitModalState (0);

        // Menus are dismissed as well. The posted calls run afterwards, so the callbacks these
        // closings queue are finished before the caller goes on.
        PopupMenu::dismissAllActiveMenus();
        runPostedCalls();
    }

    // saveErrorShown compares against this character for character, so it must match the bar's
    // warning text exactly.
    const String saveErrorMessage { "An error occured while saving your preset" };

    /** The message of the warning showing under that title, or nothing. */
    String warningShown (const String& title)
    {
        const auto* alert = findAlert (title);
        // Only a warning counts. An alert with another icon under the same title yields an empty
        // string, as does no alert at all.
        return alert != nullptr && alert->getAlertType() == MessageBoxIconType::WarningIcon ? alertMessage (*alert) : String();
    }

    // True only while a "Save preset" warning shows the save error itself, not one of the
    // refused-name messages that share that title.
    bool saveErrorShown() { return warningShown ("Save preset") == saveErrorMessage; }

    // 300 characters, more than the 255 that common file systems allow in a file name, so both the
    // bank check and the preset check refuse it.
    const String tooLongName = String::repeatedString ("x", 300);

    /** Two left clicks through the window's peer, stamped 100 ms apart, so JUCE counts them as
        a double-click. Between them the window is left to do what the first click started for
        as long as a slow hand would let it (a menu opened by the first click is open by then). */
    void doubleClickThroughPeer (DesktopWindow& window, Point<float> at)
    {
        // Both stamps come from one base time, so JUCE sees the clicks exactly 100 ms apart
        // however long the pumping between them takes.
        const auto time = Time::currentTimeMillis();

        window.clickThroughPeer (at, time);
        // A condition that never holds turns the pump into a plain 300 ms wait, during which the
        // first click's effects run.
        pumpMessagesUntil ([] { return false; }, 300);

        window.clickThroughPeer (at, time + 100);
        pumpMessagesUntil ([] { return false; }, 100);
        // Runs whatever the second click posted before returning to the caller.
        runPostedCalls();
    }

    Image testImage (int width, int height, Colour colour)
    {
        // The last argument clears the image before it is filled.
        Image image (Image::ARGB, width, height, true);
        // The temporary Graphics is destroyed at the end of this statement, so its drawing is
        // complete before the image is returned.
        Graphics (image).fillAll (colour);
        return image;
    }

    File fileInList (const KestrunePresetMenuComponent& bar, int index)
    {
        // Each presetList entry keeps the preset's full path as text. index is a zero-based
        // position, while the entry's id is the one-based menu item id.
        return File (bar.presetList[index].path);
    }
}

// Gives each test its own data folder, a processor whose presets folder lies below it, and a bar
// built on demand. Members are initialised in declaration order, and the environment change
// depends on that order.
class PresetBar : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The bar goes first, taking any dialog it owns with it. Closing whatever is left then
        // means the next test starts with no alert or menu open.
        bar.reset();
        closeEverythingOpen();
    }

    /** A preset file below the presets folder, with "gain" at a value and root attributes
        as given (type="factory" makes it a factory preset). */
    File preset (const String& relativePath, float gain = 0.0f, const String& rootAttributes = {},
                 const String& rootTag = "kestrune_morvek")
    {
        // relativePath is below the presets folder. Missing parent folders are created first, so a
        // bank nested at any depth can be written in one call.
        const auto file = presets.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        // rootAttributes is pasted straight after the tag name, so it must begin with a space, as
        // in " type=\"factory\"". rootTag lets a test write a file with a root other than the
        // product's.
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<" + rootTag + rootAttributes + ">\r\n"
                              "  <PARAM id=\"gain\" value=\"" + String (gain) + "\"/>\r\n</" + rootTag + ">\r\n");
        return file;
    }

    KestruneMorvekPresetMenuComponent& makeBar()
    {
        // Replaces any earlier bar. The bar reads the preset folders when it is built, so presets
        // must be written before this call to appear without the menu being reopened.
        bar = std::make_unique<KestruneMorvekPresetMenuComponent> (&model);
        return *bar;
    }

    /** The bar in a window of its own with images on its buttons, for input through the
        window as JUCE delivers it. */
    DesktopWindow& showBarInWindow()
    {
        // Uses the bar the test already made, or makes one.
        auto& b = bar != nullptr ? *bar : makeBar();
        // The image sizes become the button sizes in the layout. The resulting 29×22 load button,
        // 22×22 save button and 13×8 arrows are what the click coordinates in the tests below aim
        // at.
        QBXSimpleImageButton::setUpCommon (*b.loadButton, &b, testImage (29, 22, Colours::orange), {}, {});
        QBXSimpleImageButton::setUpCommon (*b.saveButton, &b, testImage (22, 22, Colours::orange), {}, {});
        QBXSimpleImageButton::setUpCommon (*b.previousButton, &b, testImage (13, 8, Colours::orange), {}, {});
        QBXSimpleImageButton::setUpCommon (*b.nextButton, &b, testImage (13, 8, Colours::orange), {}, {});
        // The window is exactly the bar's size, so window coordinates and bar coordinates are the
        // same.
        window = std::make_unique<DesktopWindow> (329, 41);
        window->addAndMakeVisible (b);
        b.setBounds (0, 0, 329, 41);
        return *window;
    }

    // Reads the italic flag from the label's current font, which the bar switches to show that a
    // preset has changed.
    bool italic() const { return bar->presetNameLabel.getFont().isItalic(); }

    // Declared before dataHome and processor because members are built in declaration order. The
    // temporary folder therefore exists, and XDG_DATA_HOME points at it, before the processor asks
    // where its presets live. Destruction runs in reverse order.
    TempFolder dataFolder;
    ScopedDataHome dataHome { dataFolder.folder };
    StateFixtureProcessor processor; // its presets folder lies below the data folder above
    // A reference into the processor, valid because processor is declared above it.
    PresetManagerModel& model = processor.getPresetManager();
    // Read once, after the environment change, so it is the presets folder below the temporary
    // data folder.
    File presets = model.getPresetsFolder();
    std::unique_ptr<KestruneMorvekPresetMenuComponent> bar;
    // Holds the bar's window, created only by tests that send input through the window's peer.
    std::unique_ptr<DesktopWindow> window;
};

//==============================================================================
// the menus

TEST_F (PresetBar, withoutPresetsTheMenuHoldsTwoDisabledEntries)
{
    // With nothing on disk, the bar still offers both submenus, each disabled, and keeps no list
    // entries.
    auto& b = makeBar();

    // Going by the expected texts here, menuText writes one line per item. A trailing ">" marks a
    // submenu and "#n" gives the item id; "ticked" or "disabled" give the item's state. Each level
    // is indented by two more spaces.
    EXPECT_EQ (menuText (*b.presetMenu), "Factory Presets > disabled\n"
                                         "User Presets > disabled");
    EXPECT_TRUE (b.presetList.isEmpty());
}

TEST_F (PresetBar, defaultPresetComesFirstThenFactoryThenUserBanks)
{
    preset ("Default.kestrune");
    preset ("Factory/Warm.kestrune");
    preset ("Factory/Bright.kestrune");
    preset ("User/Mine/Pad.kestrune");
    auto& b = makeBar();

    // Default comes first and is ticked, because a fresh model's current file is the default file.
    // Ids then run 1 to 4 in menu order, with Bright before Warm by name.
    EXPECT_EQ (menuText (*b.presetMenu), "Default #1 ticked\n"
                                         "Factory Presets >\n"
                                         "  Bright #2\n"
                                         "  Warm #3\n"
                                         "User Presets >\n"
                                         "  Mine >\n"
                                         "    Pad #4");

    ASSERT_EQ (b.presetList.size(), 4);
    for (int i = 0; i < b.presetList.size(); ++i)
        EXPECT_EQ (b.presetList[i].id, i + 1);
    // Entry 0 is the model's default file, the Default.kestrune written at the top of the presets
    // folder.
    EXPECT_EQ (fileInList (b, 0), model.getDefaultPresetFile());
    EXPECT_EQ (fileInList (b, 3), presets.getChildFile ("User/Mine/Pad.kestrune"));
}

TEST_F (PresetBar, bankFoldersShowWithoutTheirOrderPrefixAndAreTickedAroundTheCurrentPreset)
{
    preset ("User/_03 Leads/Zed.kestrune");
    preset ("User/_03 Leads/Mono/Acid.kestrune");
    const auto current = preset ("User/_03 Leads/Mono/Deep/Sub.kestrune");
    preset ("User/_01X/Odd.kestrune");
    // Loading the deepest preset makes Leads, Mono and Deep the ticked path down to Sub. Ids
    // follow menu order, not the order the files were written: Odd is #1, Sub #2, Acid #3, Zed #4.
    model.loadPreset (current, false);
    auto& b = makeBar();

    // sorted by the folders' own names; sub-folders before files at every level; "_01X" has
    // no blank after its digits and keeps its name
    EXPECT_EQ (menuText (*b.userMenu), "_01X >\n"
                                       "  Odd #1\n"
                                       "Leads > ticked\n"
                                       "  Mono > ticked\n"
                                       "    Deep > ticked\n"
                                       "      Sub #2 ticked\n"
                                       "    Acid #3\n"
                                       "  Zed #4");
}

TEST_F (PresetBar, namesSortByTheirNumbersAndIgnoreLetterCase)
{
    preset ("User/Pads/Pad 10.kestrune");
    preset ("User/Pads/Pad 9.kestrune");
    preset ("User/Pads/beta.kestrune");
    preset ("User/Pads/Alpha.kestrune");
    auto& b = makeBar();

    // Numbers inside names compare by value, so "Pad 9" comes before "Pad 10". "beta" sits between
    // "Alpha" and "Pad" because letter case is ignored.
    EXPECT_EQ (menuText (*b.userMenu), "Pads >\n"
                                       "  Alpha #1\n"
                                       "  beta #2\n"
                                       "  Pad 9 #3\n"
                                       "  Pad 10 #4");
}

TEST_F (PresetBar, onlyValidPresetFilesAreListed)
{
    preset ("User/B/Good.kestrune");
    preset ("User/B/Loud.KESTRUNE");                                       // the extension's case does not count
    preset ("User/B/Old.qbxpreset");                                       // another extension
    preset ("User/B/Foreign.kestrune", 0.0f, {}, "other_plugin");          // another product's root tag
    preset ("User/B/Shouting.kestrune", 0.0f, {}, "KESTRUNE_MORVEK");      // the tag's case counts
    // This text breaks off inside a tag and is not valid XML, so the file is left out although its
    // name and root tag match.
    presets.getChildFile ("User/B/Broken.kestrune").replaceWithText ("<kestrune_morvek><PARAM");
    presets.getChildFile ("User/B/notes.txt").replaceWithText ("hello");
    auto& b = makeBar();

    // Only Good and Loud remain: the extension may be in any case, but the root tag must be
    // exactly kestrune_morvek.
    EXPECT_EQ (menuText (*b.userMenu), "B >\n"
                                       "  Good #1\n"
                                       "  Loud #2");
}

TEST_F (PresetBar, aFolderLinkedBackIntoItsOwnTreeIsListedOnce)
{
    preset ("User/Bank/Only.kestrune");
    const auto link = presets.getChildFile ("User/Bank/Again");
    // The second argument allows an existing link to be replaced. The link "Again" points back at
    // the User folder that contains it.
    ASSERT_TRUE (presets.getChildFile ("User").createSymbolicLink (link, true));
    // Walking User would reach User again through the link. The bar lists the link as a disabled,
    // empty submenu and lists Only a single time, so the walk ends.
    auto& b = makeBar();

    // the link's own entry shows, but what it leads back to is not walked again
    EXPECT_EQ (menuText (*b.userMenu), "Bank >\n"
                                       "  Again > disabled\n"
                                       "  Only #1");
}

TEST_F (PresetBar, menusFollowTheDiskAtEveryPressOnTheName)
{
    auto& b = makeBar();
    preset ("User/New/Late.kestrune");
    // Construction listed an empty folder, so the preset written afterwards is not yet known.
    EXPECT_TRUE (b.presetList.isEmpty()) << "listed only when the menu is opened";

    // Opening the menu rescans the disk and numbers the list afresh.
    b.showPresetMenu();
    EXPECT_EQ (b.presetList.size(), 1);
    EXPECT_EQ (menuText (*b.userMenu), "New >\n  Late #1");
}

//==============================================================================
// loading

TEST_F (PresetBar, choosingAPresetLoadsItAndChoosingTheCurrentOneReloadsIt)
{
    const auto warm = preset ("Factory/Warm.kestrune", 5.0f);
    auto& b = makeBar();

    // With no default file on disk, Warm is the only entry and has id 1.
    b.presetMenuItemChosen (1);
    EXPECT_EQ (model.getCurrentPresetFile(), warm);
    EXPECT_EQ (processor.get ("gain"), 5.0f);
    EXPECT_EQ (b.presetNameLabel.getText(), "Warm");

    processor.set ("gain", -3.0f);
    ASSERT_TRUE (model.isPresetChanged());
    // Choosing the preset that is already current loads it again from disk. This drops the unsaved
    // −3 and clears the changed flag.
    b.presetMenuItemChosen (1);
    EXPECT_EQ (processor.get ("gain"), 5.0f) << "the unsaved change is dropped";
    EXPECT_FALSE (model.isPresetChanged());

    // 0 is what a dismissed menu reports, and 2 matches no entry; neither changes the current
    // preset.
    b.presetMenuItemChosen (0);
    b.presetMenuItemChosen (2);
    EXPECT_EQ (model.getCurrentPresetFile(), warm) << "dismissed or unknown ids load nothing";
}

TEST_F (PresetBar, previousAndNextWalkTheMenuOrderAndStopAtTheEnds)
{
    preset ("Default.kestrune", 1.0f);
    const auto a = preset ("Factory/A.kestrune", 2.0f);
    const auto b1 = preset ("Factory/Sub/B.kestrune", 3.0f);
    const auto c = preset ("User/Bank/C.kestrune", 4.0f);
    auto& b = makeBar();

    // the sub-folder's preset comes before the files of its parent folder
    model.loadPreset (b1, false);
    // Menu order here is Default (1), Factory/Sub/B (2), Factory/A (3), User/Bank/C (4). Next from
    // B goes to A, then to C.
    b.loadNextPreset();
    EXPECT_EQ (model.getCurrentPresetFile(), a);
    b.loadNextPreset();
    EXPECT_EQ (model.getCurrentPresetFile(), c);

    // The −7 set just before stepping past the last entry survives, which shows that nothing was
    // reloaded.
    processor.set ("gain", -7.0f);
    b.loadNextPreset();
    EXPECT_EQ (model.getCurrentPresetFile(), c) << "no wrap-around at the last entry";
    EXPECT_EQ (processor.get ("gain"), -7.0f) << "and the current preset is not reloaded";

    model.loadPreset (b1, false);
    // From B, the first factory entry, previous goes to Default at the top of the list. A second
    // previous stays there without reloading.
    b.loadPreviousPreset();
    EXPECT_EQ (model.getCurrentPresetFile(), model.getDefaultPresetFile()) << "previous from the first factory preset";
    processor.set ("gain", -7.0f);
    b.loadPreviousPreset();
    EXPECT_EQ (model.getCurrentPresetFile(), model.getDefaultPresetFile());
    EXPECT_EQ (processor.get ("gain"), -7.0f);
}

TEST_F (PresetBar, previousAndNextDoNothingForAPresetOutsideTheList)
{
    preset ("Factory/A.kestrune");
    TempFolder elsewhere;
    const auto outside = elsewhere / "Outside.kestrune";
    outside.replaceWithText ("<kestrune_morvek><PARAM id=\"gain\" value=\"2\"/></kestrune_morvek>");
    auto& b = makeBar();
    // The loaded file lies outside the presets folder, so it has no position in the list to step
    // from.
    model.loadPreset (outside, false);

    b.loadNextPreset();
    b.loadPreviousPreset();
    EXPECT_EQ (model.getCurrentPresetFile(), outside);
}

TEST_F (PresetBar, theNameFollowsEveryLoadWhoeverMadeIt)
{
    const auto warm = preset ("Factory/Warm.kestrune");
    auto& b = makeBar();
    // The label shows the default file's name although no such file exists on disk.
    EXPECT_EQ (b.presetNameLabel.getText(), "Default") << "the model's current file, present or not";

    model.loadPreset (warm, false);
    EXPECT_EQ (b.presetNameLabel.getText(), "Warm");
}

TEST_F (PresetBar, onlyAChangedUserPresetShowsItsNameInItalics)
{
    const auto factory = preset ("Factory/F.kestrune", 0.0f, " type=\"factory\"");
    const auto user = preset ("User/U/Mine.kestrune");
    auto& b = makeBar();

    struct Case { File file; bool changed; bool italic; };
    for (const auto& c : { Case { user, false, false }, Case { user, true, true },
                           Case { factory, true, false }, Case { factory, false, false } })
    {
        // Each case loads its file, sets the changed flag by hand and runs the timer callback
        // directly instead of waiting for it. Only a changed user preset turns italic; a changed
        // factory preset stays plain.
        model.loadPreset (c.file, true);
        model.setPresetChanged (c.changed);
        b.timerCallback();
        EXPECT_EQ (italic(), c.italic) << c.file.getFileName() << (c.changed ? " changed" : " unchanged");
    }

    model.loadPreset (user, true);
    processor.set ("gain", 3.0f);
    b.timerCallback();
    ASSERT_TRUE (italic());
    model.loadPreset (user, true);
    // Loading again makes the name plain without any timer callback.
    EXPECT_FALSE (italic()) << "a load makes the name plain at once, before the next tick";
}

TEST_F (PresetBar, theNameTurnsItalicOnTheTimerAfterAKnobMoves)
{
    model.loadPreset (preset ("User/U/Mine.kestrune"), false);
    auto& b = makeBar();
    ASSERT_FALSE (italic());
    // The timer ticks every 33 ms, and the label follows a parameter change within a tick.
    EXPECT_EQ (b.getTimerInterval(), 33);

    processor.set ("gain", 3.0f);
    // Pumps messages until the timer has noticed the change; the result is asserted.
    EXPECT_TRUE (pumpMessagesUntil ([this] { return italic(); }));
}

//==============================================================================
// the save menu and its dialogs

TEST_F (PresetBar, overwriteIsOfferedOnlyForAUserPresetThatHasAFile)
{
    const auto factory = preset ("Factory/F.kestrune", 0.0f, " type=\"factory\"");
    const auto mine = preset ("User/Bank/Mine.kestrune");
    const auto gone = preset ("User/Bank/Gone.kestrune");
    auto& b = makeBar();
    // Overwrite is item 1 and Save as new is item 2. When overwrite is not offered, the remaining
    // item keeps id 2.
    const String both { "Overwrite current preset #1\n"
                        "Save as new preset... #2" };
    const String saveAsOnly { "Save as new preset... #2" };

    struct Case { const char* current; std::function<void()> makeCurrent; String menu; };
    const Case cases[] {
        { "the default preset of a fresh instance, which has no file", [] {}, saveAsOnly },
        { "a user preset", [&] { model.loadPreset (mine, false); }, both },
        { "a factory preset", [&] { model.loadPreset (factory, false); }, saveAsOnly },
        { "a user preset whose file was deleted since it was loaded", [&] { model.loadPreset (gone, false); gone.deleteFile(); }, saveAsOnly },
    };

    for (const auto& c : cases)
    {
        // The cases run in order on one model, each changing the current preset from what the one
        // before left. The last case deletes the file after loading it, so the menu is built while
        // the model still names a missing file.
        c.makeCurrent();
        // buildSaveMenu chooses its items from the current preset at the time of the call, which
        // is why it is called after each change.
        b.buildSaveMenu();
        EXPECT_EQ (menuText (*b.saveMenu), c.menu) << c.current;
    }
}

TEST_F (PresetBar, withoutBanksTheNewPresetDialogProposesBankOneAndSavingCreatesItAndLoadsThePreset)
{
    auto& b = makeBar();
    processor.set ("gain", 6.0f);

    // Choosing Save as new opens the dialog at once, and modally. The data folder has no User
    // banks yet.
    b.saveMenuItemChosen (KestrunePresetMenuComponent::saveAsNewItemId);
    auto* dialog = b.getOpenDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "NEW PRESET");
    EXPECT_TRUE (dialog->isCurrentlyModal());
    runPostedCalls(); // the proposed bank name arrives asynchronously
    // With no bank folder to offer, the dialog proposes "Bank 1".
    EXPECT_EQ (dialog->getComboBoxComponent ("bank_name")->getText(), "Bank 1");
    EXPECT_EQ (dialog->getTextEditorContents ("preset_name"), "New Preset");

    dialog->getTextEditor ("preset_name")->setText ("Crunch");
    dialog->triggerButtonClick ("SAVE");
    // SAVE closes the dialog asynchronously, so the test pumps until the bar reports no open
    // dialog.
    ASSERT_TRUE (pumpMessagesUntil ([&b] { return b.getOpenDialog() == nullptr; }));

    // The proposed bank folder was created, and the new file is loaded as the current preset,
    // shown in the label and ticked in the rebuilt menu.
    const auto saved = presets.getChildFile ("User/Bank 1/Crunch.kestrune");
    ASSERT_TRUE (saved.existsAsFile());
    EXPECT_EQ (model.getCurrentPresetFile(), saved);
    EXPECT_EQ (b.presetNameLabel.getText(), "Crunch");
    EXPECT_EQ (menuText (*b.userMenu), "Bank 1 > ticked\n"
                                       "  Crunch #1 ticked");

    // Setting gain to 0 and then reloading the file shows that the 6 was written at the moment of
    // saving.
    processor.set ("gain", 0.0f);
    model.loadPreset (saved, true);
    EXPECT_EQ (processor.get ("gain"), 6.0f) << "the file holds the settings of the moment of saving";
}

TEST_F (PresetBar, theNewPresetDialogOffersTheExistingBanks)
{
    // Empty bank folders count: they are offered although they hold no preset.
    presets.getChildFile ("User/Drums").createDirectory();
    presets.getChildFile ("User/Keys").createDirectory();
    auto& b = makeBar();

    // Opens the same dialog that the Save as new item does.
    b.showNewPresetDialog();
    auto* box = b.getOpenDialog()->getComboBoxComponent ("bank_name");
    // Lets the asynchronous filling of the combo box happen before it is read.
    runPostedCalls();

    StringArray items;
    for (int i = 0; i < box->getNumItems(); ++i)
        items.add (box->getItemText (i));
    // Only the combo box's contents are checked, not its order, so the items are sorted here.
    items.sort (true);
    EXPECT_EQ (items.joinIntoString (","), "Drums,Keys");
    EXPECT_EQ (box->getText(), box->getItemText (0)) << "the first bank is chosen";
    EXPECT_TRUE (box->isTextEditable()) << "a new bank can be typed";
}

TEST_F (PresetBar, cancellingTheNewPresetDialogWritesNothing)
{
    auto& b = makeBar();

    b.showNewPresetDialog();
    // CANCEL closes the dialog asynchronously, hence the pump below.
    b.getOpenDialog()->triggerButtonClick ("CANCEL");
    ASSERT_TRUE (pumpMessagesUntil ([&b] { return b.getOpenDialog() == nullptr; }));

    // Not even the User folder is created when the dialog is cancelled.
    EXPECT_FALSE (presets.getChildFile ("User").exists());
    EXPECT_FALSE (saveErrorShown());
}

TEST_F (PresetBar, savingUnderANameTheBankHasAsksFirstAndOnlyYesReplacesThePreset)
{
    struct Case { const char* current; const char* question; };
    // Two cases: the name is taken by a preset other than the current one, or it is the current
    // preset's own name, which is asked about as an overwrite.
    for (const auto& c : { Case { "User/Bank/Other.kestrune", "A preset named \"Same\" already exists in \"Bank\". Do you want to replace it?" },
                           Case { "User/Bank/Same.kestrune", "Are you sure you want to overwrite current preset?" } })
    {
        SCOPED_TRACE (c.current);
        const auto existing = preset ("User/Bank/Same.kestrune", 1.0f);
        const auto current = presets.getChildFile (c.current);
        // In the second case the current file and the existing one are the same, so only one file
        // is written.
        if (current != existing)
            preset (c.current, 2.0f);
        model.loadPreset (current, true);
        auto& b = makeBar();
        processor.set ("gain", 9.0f);
        // A parameter change and a forced tick make the name italic, which it must still be after
        // NO.
        b.timerCallback();
        ASSERT_TRUE (italic());
        const auto before = fileText (existing);

        // Saving under a name the bank already has asks first, so nothing is written yet.
        b.saveNewPreset ("Bank", "Same");
        auto* question = b.getOpenDialog();
        ASSERT_NE (question, nullptr);
        EXPECT_EQ (question->getName(), "OVERWRITE PRESET");
        EXPECT_EQ (alertMessage (*question), c.question);
        // Exactly two buttons, NO before YES.
        EXPECT_EQ (alertButtons (*question), (StringArray { "NO", "YES" }));

        // NO keeps the file, the current preset, its changed state and the gain of 9. It then
        // reopens the new-preset dialog.
        ASSERT_TRUE (pressAlertButton (*question, "NO"));
        EXPECT_EQ (fileText (existing), before) << "NO leaves the file untouched";
        EXPECT_EQ (model.getCurrentPresetFile(), current);
        EXPECT_EQ (b.presetNameLabel.getText(), current.getFileNameWithoutExtension());
        EXPECT_TRUE (model.isPresetChanged());
        EXPECT_EQ (processor.get ("gain"), 9.0f);

        // the dialog comes back with the bank and the name as typed, to change them
        auto* back = b.getOpenDialog();
        ASSERT_NE (back, nullptr);
        EXPECT_EQ (back->getName(), "NEW PRESET");
        EXPECT_EQ (back->getComboBoxComponent ("bank_name")->getText(), "Bank");
        EXPECT_EQ (back->getTextEditorContents ("preset_name"), "Same");
        // CANCEL in the reopened dialog ends the sequence with no alert left open and the file
        // still untouched.
        ASSERT_TRUE (pressAlertButton (*back, "CANCEL"));
        EXPECT_EQ (currentAlert(), nullptr);
        EXPECT_EQ (fileText (existing), before);

        b.saveNewPreset ("Bank", "Same");
        ASSERT_NE (b.getOpenDialog(), nullptr);
        // YES writes the current settings into the existing file and makes that file the current,
        // unchanged preset.
        ASSERT_TRUE (pressAlertButton (*b.getOpenDialog(), "YES"));
        EXPECT_EQ (model.getCurrentPresetFile(), existing) << "the saved preset is the current one";
        EXPECT_EQ (b.presetNameLabel.getText(), "Same");
        EXPECT_FALSE (model.isPresetChanged()) << "the file holds exactly what is set";
        b.timerCallback();
        EXPECT_FALSE (italic());
        EXPECT_EQ (currentAlert(), nullptr);

        // Reloading after setting gain to 0 shows that the file now holds 9.
        processor.set ("gain", 0.0f);
        model.loadPreset (existing, true);
        EXPECT_EQ (processor.get ("gain"), 9.0f);

        // Removing the bar and all presets lets the next case start from an empty presets folder.
        // makeBar at the top of the loop builds a new bar.
        bar.reset();
        presets.deleteRecursively();
    }
}

TEST_F (PresetBar, aRefusedNameSaysWhyAndNothingIsWritten)
{
    struct Case { String bank; String name; String why; };
    // Each case pairs a bank and a name with the exact warning. "../Escape" is refused for its "/"
    // before any other rule applies.
    const Case cases[] {
        { "Bank", "",          "A preset name can't be empty" },
        { "Bank", "   ",       "A preset name can't be empty" },
        { "",     "Name",      "A bank name can't be empty" },
        { "  ",   "Name",      "A bank name can't be empty" },
        { "Bank", "a/b",       "A preset name can't contain \"/\"" },
        { "Bank", "a\\b",      "A preset name can't contain \"\\\"" },
        { "Bank", "../Escape", "A preset name can't contain \"/\"" },
        { "a/b",  "Name",      "A bank name can't contain \"/\"" },
        { "Bank", "a:b",       "A preset name can't contain \":\"" },
        { "Bank", "..",        "A preset name can't be \"..\"" },
        { "..",   "Name",      "A bank name can't be \"..\"" },
        { "Bank", tooLongName, "This preset name is too long for the file system" },
        { tooLongName, "Name", "This bank name is too long for the file system" },
        { "Bank", "Tab\there", "A preset name can't contain tabs, line breaks or other control characters" },
        { "Bank", "~home",     "A preset name can't start with \"~\"" },
        { "Bank", "Name.",     "A preset name can't end with a dot or a space" },
        { "Bank", "CON",       "Windows keeps the name \"CON\" for a device: it can't be a preset name" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("bank \"" + c.bank + "\", name \"" + c.name + "\"");
        auto& b = makeBar();
        // The current preset before saving, which a refusal must leave as it is.
        const auto before = model.getCurrentPresetFile();

        b.saveNewPreset (c.bank, c.name);
        // The warning arrives asynchronously, so the test pumps until an alert with that title
        // shows.
        ASSERT_TRUE (pumpMessagesUntil ([] { return findAlert ("Save preset") != nullptr; }));
        EXPECT_EQ (warningShown ("Save preset"), c.why);
        EXPECT_EQ (b.getOpenDialog(), nullptr) << "nothing to ask";
        // A refusal happens before anything touches the disk, so the presets folder itself must
        // still not exist.
        EXPECT_FALSE (presets.exists()) << "no bank folder and no file, not even a hidden one";
        // A file next to the presets folder: one place a name containing ".." could otherwise
        // reach.
        EXPECT_FALSE (presets.getParentDirectory().getChildFile ("Escape.kestrune").exists());
        EXPECT_EQ (model.getCurrentPresetFile(), before);

        // the warning read, the dialog comes back with both names as typed, to correct them
        ASSERT_TRUE (pressAlertButton (*findAlert ("Save preset"), "OK"));
        auto* back = b.getOpenDialog();
        ASSERT_NE (back, nullptr);
        EXPECT_EQ (back->getName(), "NEW PRESET");
        EXPECT_EQ (back->getComboBoxComponent ("bank_name")->getText(), c.bank);
        EXPECT_EQ (back->getTextEditorContents ("preset_name"), c.name);
        EXPECT_TRUE (back->getTextEditor ("preset_name")->hasKeyboardFocus (false));
        // Closes the reopened dialog so the next case starts with nothing open.
        closeEverythingOpen();
    }
}

TEST_F (PresetBar, aFailedWriteShowsTheSaveErrorAndChangesNothing)
{
    const auto current = preset ("User/Bank/Current.kestrune");
    // A folder standing where the file would go makes the write fail, although the name breaks
    // none of the naming rules.
    presets.getChildFile ("User/Bank/Taken.kestrune").createDirectory(); // a folder where the file would go
    auto& b = makeBar();
    model.loadPreset (current, false);

    b.saveNewPreset ("Bank", "Taken");
    // The failure shows as a warning, and the current preset and the label stay as they were.
    EXPECT_TRUE (pumpMessagesUntil ([] { return saveErrorShown(); }));
    EXPECT_EQ (model.getCurrentPresetFile(), current);
    EXPECT_EQ (b.presetNameLabel.getText(), "Current");
}

TEST_F (PresetBar, overwritingAsksFirstAndSavesOnlyOnYes)
{
    const auto mine = preset ("User/Bank/Mine.kestrune", 1.0f);
    auto& b = makeBar();
    model.loadPreset (mine, false);
    processor.set ("gain", 8.0f);
    b.timerCallback();
    ASSERT_TRUE (italic());
    const auto before = fileText (mine);

    // Choosing overwrite asks first; the dialog's text is read through getDescription.
    b.saveMenuItemChosen (KestrunePresetMenuComponent::overwriteItemId);
    auto* dialog = b.getOpenDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "OVERWRITE PRESET");
    EXPECT_TRUE (dialog->getDescription().contains ("Are you sure you want to overwrite current preset?"));
    EXPECT_EQ (dialog->getNumButtons(), 2);
    // NO leaves the file exactly as it was.
    dialog->triggerButtonClick ("NO");
    ASSERT_TRUE (pumpMessagesUntil ([&b] { return b.getOpenDialog() == nullptr; }));
    EXPECT_EQ (fileText (mine), before);

    // The question is opened again directly, and YES writes the 8 set above. The name loses its
    // italics because the file now matches the settings.
    b.showOverwritePresetDialog();
    b.getOpenDialog()->triggerButtonClick ("YES");
    ASSERT_TRUE (pumpMessagesUntil ([&b] { return b.getOpenDialog() == nullptr; }));
    EXPECT_NE (fileText (mine), before);
    EXPECT_FALSE (italic());
    EXPECT_FALSE (saveErrorShown());

    processor.set ("gain", 0.0f);
    model.loadPreset (mine, true);
    EXPECT_EQ (processor.get ("gain"), 8.0f);
}

TEST_F (PresetBar, anOverwriteThatCannotBeWrittenSaysSoAndTheNameStaysItalic)
{
    const auto mine = preset ("User/Bank/Mine.kestrune", 1.0f);
    model.loadPreset (mine, false);
    auto& b = makeBar();
    processor.set ("gain", 8.0f);
    b.timerCallback();
    ASSERT_TRUE (italic());

    // the file goes away while the question is open
    b.showOverwritePresetDialog();
    // The file is deleted after the question opens but before it is answered, so YES finds no file
    // to overwrite. The bar shows the save error, does not recreate the file, and leaves the name
    // italic.
    ASSERT_TRUE (mine.deleteFile());
    b.getOpenDialog()->triggerButtonClick ("YES");
    ASSERT_TRUE (pumpMessagesUntil ([] { return saveErrorShown(); }));
    b.timerCallback();
    EXPECT_TRUE (italic());
    EXPECT_FALSE (mine.exists());
}

TEST_F (PresetBar, theDialogsAndWarningsOpenCentredOnTheBarsWindow)
{
    // the bar in a window away from the middle of the screen, as in an editor
    DesktopWindow window (700, 400);
    // The window is placed away from the screen's centre, with the bar at its right edge. A dialog
    // centred on the bar or on the screen would therefore fail the check.
    window.setTopLeftPosition (150, 120);
    auto& b = makeBar();
    window.addAndMakeVisible (b);
    b.setBounds (371, 0, 329, 41);
    // The window's centre in screen coordinates, which every dialog's centre must come within 1
    // pixel of.
    const auto middle = window.getScreenBounds().getCentre();

    const auto expectCentred = [&] (Component* dialog, const char* what)
    {
        ASSERT_NE (dialog, nullptr) << what;
        // The lambda closes everything open after each check, so every dialog opens from a clean
        // state. A failed ASSERT returns from the lambda only.
        EXPECT_LE (dialog->getScreenBounds().getCentre().getDistanceFrom (middle), 1) << what << " at " << dialog->getScreenBounds().toString();
        closeEverythingOpen();
    };

    // first, while no other window of the process is active, which JUCE would centre it on
    b.showLoadPresetDialog();
    // The load dialog is taken from the currently modal component rather than from the bar.
    auto* chooser = dynamic_cast<FileChooserDialogBox*> (Component::getCurrentlyModalComponent());
    expectCentred (chooser, "the load dialog");
    // Checked against null so that a missing chooser fails in the check above without crashing
    // here.
    if (chooser != nullptr)
        chooser->exitModalState (0);
    runPostedCalls();

    b.showNewPresetDialog();
    expectCentred (b.getOpenDialog(), "the new-preset dialog");

    preset ("User/Bank/Same.kestrune");
    b.saveNewPreset ("Bank", "Same");
    expectCentred (b.getOpenDialog(), "the question before replacing a preset");

    // A refused name opens a warning rather than a question; the check closes it too.
    b.saveNewPreset ("Bank", "a/b");
    pumpMessagesUntil ([] { return findAlert ("Save preset") != nullptr; });
    expectCentred (findAlert ("Save preset"), "the warning of a refused name");
}

// Under a window manager a dialog's requests (to be sized, placed, shown) are carried out as the
// manager gets to them, and on a loaded machine the plug-in can read where its window is while
// the manager still holds the last of them. The dialog must end where it opened all the same:
// centred on the editor, at its own size, never where its window was a moment before.
TEST_F (PresetBar, theDialogsEndWhereTheyOpenedWhenTheWindowManagerIsSlowToPlaceThem)
{
    HoldingWindowManager manager;
    // The test needs a window manager under its own control, and stops here without one.
    ASSERT_TRUE (manager.isInCharge());

    DesktopWindow window (700, 400);
    window.setTopLeftPosition (150, 120);
    auto& b = makeBar();
    window.addAndMakeVisible (b);
    b.setBounds (371, 0, 329, 41);
    // Lets the manager carry out the window's requests, so its place is settled before its centre
    // is read.
    manager.carryOutEverythingFor (300);
    // The centre where the manager has placed the window, rather than where JUCE believes it is.
    const auto middle = manager.placeOf (window).getCentre();
    // A preset named Same in Bank makes the third entry ask before replacing.
    preset ("User/Bank/Same.kestrune");

    const struct { const char* what; std::function<void()> open; } dialogs[] {
        { "the load dialog", [&] { b.showLoadPresetDialog(); } },
        { "the new-preset dialog", [&] { b.showNewPresetDialog(); } },
        { "the question before replacing a preset", [&] { b.saveNewPreset ("Bank", "Same"); } },
        { "the warning of a refused name", [&] { b.saveNewPreset ("Bank", "a/b"); } },
    };

    for (const auto& d : dialogs)
        for (const bool managerShowsItFirst : { false, true })
        {
            SCOPED_TRACE (String (d.what) + (managerShowsItFirst ? ", the manager showing it before its later requests"
                                                                 : ", the manager placing it where it is on the way"));
            d.open();
            // Every dialog here is modal, so the one just opened is the currently modal component.
            auto* dialog = Component::getCurrentlyModalComponent();
            ASSERT_NE (dialog, nullptr);
            // Where JUCE put the dialog when it opened. The manager must end up showing it exactly
            // there.
            const auto opened = dialog->getScreenBounds();
            // Waits until the manager has received the dialog's request to be shown, which the
            // manager holds back.
            ASSERT_TRUE (manager.waitUntilAskedToShow (*dialog));

            // Either the manager shows the dialog before its later requests, or it moves or
            // resizes the dialog first. Both orders must end at the bounds the dialog opened with.
            if (managerShowsItFirst)
            {
                manager.carryOutUntilShown (*dialog);
                EXPECT_EQ (manager.placeOf (*dialog), opened) << "first shown at " << manager.placeOf (*dialog).toString();
            }
            else
            {
                manager.carryOutUntilMovedOrResized (*dialog);
            }

            // the plug-in reads what came of it, and paints, while the manager is busy elsewhere
            pumpMessagesUntil ([] { return false; }, 200);
            manager.carryOutEverythingFor (200);

            const auto shown = manager.placeOf (*dialog);
            EXPECT_EQ (shown, opened) << "shown at " << shown.toString() << ", opened at " << opened.toString();
            // Besides matching the opened bounds, the dialog must be centred within 1 pixel on the
            // window as the manager placed it.
            EXPECT_LE (shown.getCentre().getDistanceFrom (middle), 1) << shown.toString() << " over " << middle.toString();

            // closed, a question or a warning brings the new-preset dialog back: closed in turn
            for (int i = 0; i < 3 && Component::getCurrentlyModalComponent() != nullptr; ++i)
            {
                Component::getCurrentlyModalComponent()->exitModalState (0);
                runPostedCalls();
            }
            // Lets the manager finish with the closed windows before the next dialog opens.
            manager.carryOutEverythingFor (50);
        }
}

// Under a window manager the dialog's window gets the keyboard only once it shows, and JUCE then
// hands it to the window's first control in focus order.
TEST_F (PresetBar, theNewPresetDialogsWindowGivesTheKeyboardToTheName)
{
    auto& b = makeBar();
    b.showNewPresetDialog();
    auto* dialog = b.getOpenDialog();
    ASSERT_NE (dialog, nullptr);

    // Nothing holds the focus, as when the dialog's window has just appeared. The peer then
    // reports that it has gained the focus.
    Component::unfocusAllComponents();
    dialog->getPeer()->handleFocusGain();

    EXPECT_TRUE (dialog->getTextEditor ("preset_name")->hasKeyboardFocus (false));
}

TEST_F (PresetBar, aBarDestroyedWithItsDialogOpenIgnoresTheAnswer)
{
    auto& b = makeBar();
    b.showNewPresetDialog();
    // A SafePointer becomes null when its component is deleted, which shows whether the dialog
    // went with the bar.
    Component::SafePointer<AlertWindow> dialog (b.getOpenDialog());

    bar.reset();
    EXPECT_EQ (dialog.getComponent(), nullptr);
    // Anything the closing dialog posted runs now. With the bar gone it must write nothing, so the
    // presets folder stays absent.
    runPostedCalls();
    EXPECT_FALSE (presets.exists());
}

//==============================================================================
// renaming

class PresetBarRename : public PresetBar
{
protected:
    void SetUp() override
    {
        // Every rename test starts with Warm (gain 2) loaded as a user preset and the bar shown in
        // its window.
        warm = preset ("User/Bank/Warm.kestrune", 2.0f);
        model.loadPreset (warm, false);
        showBarInWindow();
    }

    /** Double-clicks the name, as the window delivers it, and types a text into the editor
        that opens. */
    TextEditor& edit (const String& text)
    {
        // (120, 20) lies inside the name label, which spans x 71 to 291 and y 8 to 37 in the
        // layout at scale 1.
        doubleClickThroughPeer (*window, { 120.0f, 20.0f });

        // when the second press finds the first one's menu still open, the editor opens once
        // the menu has gone; the keyboard focus reaches it once the window has the X server's
        // focus back, which a busy machine can take seconds over after a closed alert had it
        auto& label = bar->presetNameLabel;
        pumpMessagesUntil ([&label] { auto* e = label.getCurrentTextEditor(); return e != nullptr && e->hasKeyboardFocus (false); },
                           20000);
        auto* editor = label.getCurrentTextEditor();

        // Without an editor, the test records the failure and goes on, returning noEditor so the
        // caller's reference stays valid.
        if (editor == nullptr)
        {
            ADD_FAILURE() << "the double-click opened no editor";
            return noEditor;
        }

        EXPECT_TRUE (editor->hasKeyboardFocus (false));
        // Replaces the editor's content; nothing is committed until a key press or a change of
        // focus.
        editor->setText (text);
        return *editor;
    }

    /** A key in the name's editor, and what the editor then tells its label. */
    void press (TextEditor& editor, int keyCode)
    {
        // The key goes straight to the editor. The posted calls then run, so the label's handling
        // of the committed or cancelled text, and any alert it raises, happen before the caller
        // checks.
        editor.keyPressed (KeyPress (keyCode));
        runPostedCalls();
    }

    File warm;
    TextEditor noEditor; // stands in when no editor opened, so the test fails without crashing
};

TEST_F (PresetBarRename, aDoubleClickOnTheNameOpensItsEditorAndLeavesNoMenuOpen)
{
    edit ("Warm");
    EXPECT_TRUE (bar->presetNameLabel.isBeingEdited());
    // openMenuWindows lists the menu windows still open, and after the double-click it must be
    // empty.
    EXPECT_TRUE (openMenuWindows().isEmpty()) << "the first press's menu is gone and the second opened none";
}

TEST_F (PresetBarRename, focusComingBackToTheWindowGoesToTheOpenNameEditor)
{
    // A press on the name opens the menu, and so does the first press of a double-click a
    // while later. The window loses the X server's focus while that menu is open; the editor
    // opens and takes the focus; then the news arrives that the window has its focus back,
    // and whatever held the focus when the window lost it gets it again: never the name
    // itself, which would take it from its own editor.
    const auto time = Time::currentTimeMillis();
    const Point<float> name { 120.0f, 20.0f };

    window->clickThroughPeer (name, time);
    // A first single press opens the menu, which is then closed.
    ASSERT_TRUE (pumpMessagesUntil ([] { return ! openMenuWindows().isEmpty(); }));
    closeEverythingOpen();

    // Stamped two double-click timeouts after the first press, so JUCE counts this as a new single
    // click rather than the second half of a double-click.
    window->clickThroughPeer (name, time + 2 * MouseEvent::getDoubleClickTimeout());
    ASSERT_TRUE (pumpMessagesUntil ([] { return ! openMenuWindows().isEmpty(); }));
    // The label never takes the focus itself. A press gives the focus to the bar, so focus coming
    // back cannot land on the name.
    EXPECT_FALSE (bar->presetNameLabel.getWantsKeyboardFocus()) << "a press on the name focuses the bar";

    auto* peer = window->getPeer();
    // The window loses the focus while the menu is open. The menu then closes, and the editor
    // opens before the focus comes back.
    peer->handleFocusLoss();
    closeEverythingOpen();
    bar->presetNameLabel.showEditor();
    // Focus coming back would go to whatever held it at the loss. The check below requires the
    // open editor to get it instead.
    peer->handleFocusGain();
    runPostedCalls();

    auto* editor = bar->presetNameLabel.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_TRUE (editor->hasKeyboardFocus (false));

    // and straight from the bar, as when the bar held the focus
    bar->grabKeyboardFocus();
    runPostedCalls();
    EXPECT_TRUE (editor->hasKeyboardFocus (false));
}

TEST_F (PresetBarRename, focusLandingOnAnotherControlOfTheWindowGoesOnToTheOpenNameEditor)
{
    // under a window manager the window's returning focus goes to whatever control had it
    // before the click that opened the editor, a knob beside the bar, say
    struct KnobBeside
    {
        // A slider added to the test window beside the bar, and taken out again when the struct
        // goes out of scope at the end of the test.
        explicit KnobBeside (Component& w) : window (w) { window.addAndMakeVisible (knob); knob.setBounds (0, 0, 10, 10); }
        ~KnobBeside() { window.removeChildComponent (&knob); }

        Component& window;
        Slider knob;
    } beside (*window);

    bar->presetNameLabel.showEditor();
    // Held in a SafePointer so the check can tell whether the editor was closed, not just
    // unfocused, when the knob took the focus.
    Component::SafePointer<TextEditor> editor (bar->presetNameLabel.getCurrentTextEditor());
    ASSERT_NE (editor, nullptr);

    // The knob takes the focus while the editor is open. The editor must stay open and get the
    // focus back.
    beside.knob.grabKeyboardFocus();
    runPostedCalls();
    ASSERT_NE (editor, nullptr) << "still open";
    EXPECT_TRUE (editor->hasKeyboardFocus (false));
}

TEST_F (PresetBarRename, returnRenamesTheFileAndKeepsItLoaded)
{
    processor.set ("gain", 5.0f);
    // The 5 set before renaming is an unsaved change. Return renames Warm to Hot in the same bank.
    press (edit ("Hot"), KeyPress::returnKey);

    const auto hot = presets.getChildFile ("User/Bank/Hot.kestrune");
    EXPECT_TRUE (hot.existsAsFile());
    EXPECT_FALSE (warm.exists());
    EXPECT_EQ (model.getCurrentPresetFile(), hot);
    EXPECT_EQ (bar->presetNameLabel.getText(), "Hot");
    EXPECT_FALSE (bar->presetNameLabel.isBeingEdited());
    // The renamed file is loaded again, so gain returns to the 2 stored in it.
    EXPECT_EQ (processor.get ("gain"), 2.0f) << "the renamed file is loaded again";
    EXPECT_EQ (findAlert ("Rename preset"), nullptr);
}

TEST_F (PresetBarRename, escapeOrAClickElsewhereLeavesTheFileAlone)
{
    // Escape cancels: the editor closes and the file keeps its name.
    press (edit ("Hot"), KeyPress::escapeKey);
    EXPECT_FALSE (bar->presetNameLabel.isBeingEdited());
    EXPECT_TRUE (warm.existsAsFile());
    EXPECT_EQ (bar->presetNameLabel.getText(), "Warm");

    edit ("Hot");
    // (320, 38) is right of the name, which ends at x 291, and right of the arrows, which end at x
    // 307, so the press lands on no control. Losing the focus discards the typed name.
    window->clickThroughPeer ({ 320.0f, 38.0f }); // beside the name: the editor loses the focus
    runPostedCalls();
    EXPECT_FALSE (bar->presetNameLabel.isBeingEdited());
    EXPECT_TRUE (warm.existsAsFile());
    EXPECT_FALSE (presets.getChildFile ("User/Bank/Hot.kestrune").exists());
    EXPECT_EQ (bar->presetNameLabel.getText(), "Warm");
    EXPECT_EQ (findAlert ("Rename preset"), nullptr);
}

TEST_F (PresetBarRename, aRefusedNameSaysWhyAndThePreviousNameComesBack)
{
    // Taken is written with gain 7, so the end of the test can tell whether a rename overwrote it.
    const auto other = preset ("User/Bank/Taken.kestrune", 7.0f);

    struct Case { String name; String why; };
    // Each case expects an exact warning. Unlike a save, renaming to a name that is already taken
    // is refused outright instead of being asked about.
    const Case cases[] {
        { "Taken",     "A preset named \"Taken\" already exists in \"Bank\"" },
        { "",          "A preset name can't be empty" },
        { "   ",       "A preset name can't be empty" },
        { "a/b",       "A preset name can't contain \"/\"" },
        { "a\\b",      "A preset name can't contain \"\\\"" },
        { "../Out",    "A preset name can't contain \"/\"" },
        { "..",        "A preset name can't be \"..\"" },
        { tooLongName, "This preset name is too long for the file system" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("\"" + c.name + "\"");
        press (edit (c.name), KeyPress::returnKey);

        // After a refusal the label shows the previous name again, and the current file keeps its
        // name.
        EXPECT_EQ (bar->presetNameLabel.getText(), "Warm");
        EXPECT_EQ (model.getCurrentPresetFile(), warm);
        EXPECT_TRUE (warm.existsAsFile());
        ASSERT_TRUE (pumpMessagesUntil ([] { return findAlert ("Rename preset") != nullptr; }));
        EXPECT_EQ (warningShown ("Rename preset"), c.why);
        closeEverythingOpen();
    }

    // The bank folder still holds just its two files, so no refused rename left a file behind
    // under another name.
    EXPECT_EQ (warm.getParentDirectory().getNumberOfChildFiles (File::findFilesAndDirectories), 2) << "Warm and Taken, nothing else";
    model.loadPreset (other, false);
    EXPECT_EQ (processor.get ("gain"), 7.0f) << "the other preset was not overwritten";
}

TEST_F (PresetBarRename, aFactoryPresetsNameOpensNoEditor)
{
    const auto factory = preset ("Factory/Warm Tape.kestrune", 3.0f, " type=\"factory\"");

    struct Case { const char* how; std::function<void()> makeCurrent; };
    // A factory preset can become current through a load, or by the model being told its file as
    // when the host restores state. Both must keep the name from being edited.
    const Case cases[] {
        { "loaded", [&] { model.loadPreset (factory, false); } },
        { "restored with the host's state, without a load", [&] { model.setCurrentPresetFile (factory); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.how);
        // Each case starts from Warm, a user preset, so the factory preset is the only change the
        // case makes.
        model.loadPreset (warm, true);
        c.makeCurrent();

        doubleClickThroughPeer (*window, { 120.0f, 20.0f });
        // The first press of the double-click opens the menu; the wait ends once the menu has
        // gone.
        ASSERT_TRUE (pumpMessagesUntil ([] { return openMenuWindows().isEmpty(); }));
        runPostedCalls();

        EXPECT_FALSE (bar->presetNameLabel.isBeingEdited());
        EXPECT_EQ (bar->presetNameLabel.getCurrentTextEditor(), nullptr);
        EXPECT_TRUE (factory.existsAsFile());
        EXPECT_EQ (model.getCurrentPresetFile(), factory);
    }

    // a user preset's name opens its editor again
    model.loadPreset (warm, false);
    // Back on a user preset the editor opens again, so the refusal above applied to factory
    // presets only.
    edit ("Warm");
    EXPECT_TRUE (bar->presetNameLabel.isBeingEdited());
}

TEST_F (PresetBarRename, renamingAPresetWithoutAFileIsReported)
{
    // The default file does not exist on disk. The bar is told of it directly, so its label shows
    // Default.
    model.setCurrentPresetFile (model.getDefaultPresetFile());
    bar->currentPresetChanged (model.getDefaultPresetFile());

    press (edit ("Named"), KeyPress::escapeKey);
    // Escape asks for nothing, so no warning appears.
    EXPECT_EQ (findAlert ("Rename preset"), nullptr) << "nothing was asked for, so nothing failed";

    press (edit ("Named"), KeyPress::returnKey);
    // Return with a new name on a preset that has no file keeps the old name and shows a warning.
    EXPECT_EQ (bar->presetNameLabel.getText(), "Default");
    ASSERT_TRUE (pumpMessagesUntil ([] { return findAlert ("Rename preset") != nullptr; }));
    EXPECT_EQ (warningShown ("Rename preset"), "This preset has no file to rename: save it as a new preset first");
}

//==============================================================================
// through the window, as a person uses it

TEST_F (PresetBar, aPressOnTheNameOpensTheMenuAndTheKeyboardChoosesFromIt)
{
    preset ("Default.kestrune", 1.0f);
    const auto warm = preset ("Factory/Warm.kestrune", 5.0f);
    auto& w = showBarInWindow();

    // A single press on the name label opens the preset menu.
    w.clickThroughPeer ({ 120.0f, 20.0f }); // on the name
    ASSERT_TRUE (pumpMessagesUntil ([] { return ! openMenuWindows().isEmpty(); }));
    EXPECT_GE (openMenuWindows().getFirst()->getWidth(), 175);

    // the default preset, then into "Factory Presets" and its first preset
    pressKeysInMenu ({ KeyPress::downKey, KeyPress::downKey, KeyPress::rightKey });
    // Right opened Factory Presets as a second menu window. Return then picks its first entry,
    // Warm.
    ASSERT_TRUE (pumpMessagesUntil ([] { return openMenuWindows().size() == 2; }));
    pressKeysInMenu ({ KeyPress::returnKey });

    EXPECT_TRUE (pumpMessagesUntil ([this, warm] { return model.getCurrentPresetFile() == warm; }));
    EXPECT_EQ (processor.get ("gain"), 5.0f);
    EXPECT_EQ (bar->presetNameLabel.getText(), "Warm");
}

TEST_F (PresetBar, aChoiceLoadsThePresetItNamedEvenIfTheListChangedWhileTheMenuWasOpen)
{
    // B is the only factory preset when the menu opens, so it is the first item there.
    const auto b1 = preset ("Factory/B.kestrune", 2.0f);
    showBarInWindow();
    bar->showPresetMenu();
    ASSERT_TRUE (pumpMessagesUntil ([] { return ! openMenuWindows().isEmpty(); }));

    // A, written while the menu is open, sorts before B, so the rebuilt list gives B a different
    // position.
    preset ("Factory/A.kestrune", 1.0f); // now first in the list
    bar->rebuildPresetMenus();

    // With no default preset, Down lands on Factory Presets. Right and Return pick the first item
    // as the open menu shows it, which is B.
    pressKeysInMenu ({ KeyPress::downKey, KeyPress::rightKey });
    ASSERT_TRUE (pumpMessagesUntil ([] { return openMenuWindows().size() == 2; }));
    pressKeysInMenu ({ KeyPress::returnKey });
    EXPECT_TRUE (pumpMessagesUntil ([this, b1] { return model.getCurrentPresetFile() == b1; }));
}

TEST_F (PresetBar, pressesBesideTheNameOpenNoMenu)
{
    auto& w = showBarInWindow();

    // (320, 38) lies beside the name and to the right of the arrows, on no control.
    w.clickThroughPeer ({ 320.0f, 38.0f });
    runPostedCalls();
    EXPECT_TRUE (openMenuWindows().isEmpty());
}

TEST_F (PresetBar, theSaveButtonOpensTheSaveMenuAndItsChoiceTheNewPresetDialog)
{
    auto& w = showBarInWindow();

    // (50, 20) is on the save button, which spans x 40 to 62 and y 9 to 31.
    w.clickThroughPeer ({ 50.0f, 20.0f }); // on the save button
    ASSERT_TRUE (pumpMessagesUntil ([] { return ! openMenuWindows().isEmpty(); }));
    EXPECT_GE (openMenuWindows().getFirst()->getWidth(), 195);

    // For the default preset of a fresh instance, the save menu holds only Save as new preset,
    // which Return chooses here.
    pressKeysInMenu ({ KeyPress::downKey, KeyPress::downKey, KeyPress::returnKey });
    ASSERT_TRUE (pumpMessagesUntil ([this] { return bar->getOpenDialog() != nullptr; }));
    EXPECT_EQ (bar->getOpenDialog()->getName(), "NEW PRESET");

    // typing goes straight into the name, replacing the proposal
    auto* nameEditor = bar->getOpenDialog()->getTextEditor ("preset_name");
    // The name field has the focus, so typing replaces the proposed name.
    EXPECT_TRUE (nameEditor->hasKeyboardFocus (false));
}

TEST_F (PresetBar, theArrowButtonsLoadThePreviousAndNextPreset)
{
    const auto a = preset ("Factory/A.kestrune");
    const auto b = preset ("Factory/B.kestrune");
    model.loadPreset (a, false);
    auto& w = showBarInWindow();

    // a step changes every parameter: a stray right or middle click takes none
    const auto strayClicksOn = [&w] (Point<float> arrow)
    {
        // Right and middle presses on an arrow must not step, because a step replaces every
        // parameter.
        w.clickThroughPeer (arrow, Time::currentTimeMillis(), ModifierKeys::rightButtonModifier);
        w.clickThroughPeer (arrow, Time::currentTimeMillis(), ModifierKeys::middleButtonModifier);
    };

    // (300, 29) is on the lower arrow, the next button at x 294 to 307 and y 25 to 33. (300, 15)
    // below is on the upper arrow, at y 11 to 19.
    strayClicksOn ({ 300.0f, 29.0f });
    EXPECT_EQ (model.getCurrentPresetFile(), a);
    // A plain left click steps from A to the next preset, B.
    w.clickThroughPeer ({ 300.0f, 29.0f }); // the lower arrow
    EXPECT_EQ (model.getCurrentPresetFile(), b);

    strayClicksOn ({ 300.0f, 15.0f });
    EXPECT_EQ (model.getCurrentPresetFile(), b);
    w.clickThroughPeer ({ 300.0f, 15.0f }); // the upper arrow
    EXPECT_EQ (model.getCurrentPresetFile(), a);
}

TEST_F (PresetBar, theLoadButtonOpensTheFileChooserInThePresetsFolder)
{
    const auto warm = preset ("Factory/Warm.kestrune", 5.0f);
    auto& w = showBarInWindow();

    // (14, 20) is on the load button, at x 0 to 29.
    w.clickThroughPeer ({ 14.0f, 20.0f }); // on the load button

    FileChooserDialogBox* chooser = nullptr;
    // The chooser appears asynchronously, so the desktop is scanned on each pump until a
    // FileChooserDialogBox is there.
    ASSERT_TRUE (pumpMessagesUntil ([&chooser]
    {
        auto& desktop = Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<FileChooserDialogBox*> (desktop.getComponent (i)))
                chooser = box;
        return chooser != nullptr;
    }));
    EXPECT_EQ (chooser->getName(), "Load preset");

    // The browser is the first child of the chooser's content. Its root must be the presets
    // folder, and its filter must accept the preset and reject a .txt file.
    auto* browser = dynamic_cast<FileBrowserComponent*> (chooser->getContentComponent()->getChildComponent (0));
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->getRoot(), presets);
    EXPECT_TRUE (browser->isFileSuitable (warm));
    EXPECT_FALSE (browser->isFileSuitable (presets.getChildFile ("Other.txt")));

    browser->setRoot (warm.getParentDirectory());
    browser->setFileName ("Warm.kestrune");
    // Exiting with 1 answers as if the user had chosen the file set in the browser, which the bar
    // then loads.
    chooser->exitModalState (1);
    EXPECT_TRUE (pumpMessagesUntil ([this, warm] { return model.getCurrentPresetFile() == warm; }));
    EXPECT_EQ (processor.get ("gain"), 5.0f);
}

//==============================================================================
// layout

TEST_F (PresetBar, buttonsTakeTheirImageSizesAndTheNameItsBoxAtEveryScale)
{
    auto& b = makeBar();
    QBXSimpleImageButton::setUpCommon (*b.loadButton, &b, testImage (29, 22, Colours::red), {}, {});
    QBXSimpleImageButton::setUpCommon (*b.saveButton, &b, testImage (22, 22, Colours::red), {}, {});
    QBXSimpleImageButton::setUpCommon (*b.previousButton, &b, testImage (13, 8, Colours::red), {}, {});
    QBXSimpleImageButton::setUpCommon (*b.nextButton, &b, testImage (13, 8, Colours::red), {}, {});

    // At scale 1 the buttons take their image sizes, and the name label fills 220 × 29 between the
    // save button and the arrows.
    b.setBounds (0, 0, 329, 41);
    EXPECT_EQ (b.loadButton->getBounds(), Rectangle<int> (0, 9, 29, 22));
    EXPECT_EQ (b.saveButton->getBounds(), Rectangle<int> (40, 9, 22, 22));
    EXPECT_EQ (b.presetNameLabel.getBounds(), Rectangle<int> (71, 8, 220, 29));
    EXPECT_EQ (b.previousButton->getBounds(), Rectangle<int> (294, 11, 13, 8));
    EXPECT_EQ (b.nextButton->getBounds(), Rectangle<int> (294, 25, 13, 8));
    EXPECT_FLOAT_EQ (b.presetNameLabel.getFont().getHeight(), 16.45f);

    // The layout applies the new scale on the next setBounds. Every box is multiplied by 1.5 and
    // rounded, so the name's x of 71 becomes 106.5 and then 106, and its height of 29 becomes 43.5
    // and then 44.
    b.scale = 1.5f;
    b.setBounds (0, 0, 494, 62);
    EXPECT_EQ (b.loadButton->getBounds(), Rectangle<int> (0, 14, 44, 33)) << "13.5 and 43.5 go to the even neighbours";
    EXPECT_EQ (b.presetNameLabel.getBounds(), Rectangle<int> (106, 12, 330, 44));
    EXPECT_EQ (b.nextButton->getBounds(), Rectangle<int> (441, 38, 20, 12));
    EXPECT_FLOAT_EQ (b.presetNameLabel.getFont().getHeight(), 24.7f);
}

TEST_F (PresetBar, theNameIsEditedOnlyByADoubleClickAndShowsNoFrame)
{
    auto& label = makeBar().presetNameLabel;

    // A single click opens the menu, so only a double-click edits. A loss of focus drops the typed
    // text instead of renaming.
    EXPECT_FALSE (label.isEditableOnSingleClick());
    EXPECT_TRUE (label.isEditableOnDoubleClick());
    EXPECT_TRUE (label.doesLossOfFocusDiscardChanges());
    EXPECT_EQ (label.getJustificationType(), Justification::left);
    // Background and outline are both fully transparent, so no frame shows around the name.
    EXPECT_EQ (label.findColour (Label::backgroundColourId), Colour (0x00000000));
    EXPECT_EQ (label.findColour (Label::outlineColourId), Colour (0x00000000));
}


//==============================================================================
// what a person sees

namespace
{
    Image decodedPicture (const char* name)
    {
        int size = 0;
        // getNamedResource fills size with the resource's byte count, and the image decoder reads
        // exactly that many bytes.
        const auto* data = BinaryData::getNamedResource (name, size);
        return ImageFileFormat::loadFrom (data, (size_t) size);
    }

    /** The bar as the editor sets it up, on the editor's dark ground. */
    struct BarOnHeader : Component
    {
        // The bar is built on the fixture's model. Each button gets its idle, hover and click
        // pictures from the binary resources named by a stem plus a suffix.
        explicit BarOnHeader (PresetManagerModel& model) : bar (&model)
        {
            const auto setUp = [this] (QBXImageButton& button, const String& stem)
            {
                QBXSimpleImageButton::setUpCommon (button, &bar, decodedPicture ((stem + "_idle_png").toRawUTF8()),
                                                   decodedPicture ((stem + "_hover_png").toRawUTF8()),
                                                   decodedPicture ((stem + "_click_png").toRawUTF8()));
            };

            setUp (*bar.saveButton, "icon_save_preset");
            setUp (*bar.loadButton, "icon_load_preset");
            setUp (*bar.previousButton, "previous_preset");
            setUp (*bar.nextButton, "next_preset");
            addAndMakeVisible (bar);
            // A 10-pixel margin surrounds the 329 × 41 bar, so in the snapshot its controls sit at
            // their layout bounds shifted by (10, 10).
            setSize (349, 61);
            bar.setBounds (10, 10, 329, 41);
        }

        void paint (Graphics& g) override { g.fillAll (Colour (0xff17191a)); }

        KestruneMorvekPresetMenuComponent bar;
    };

    // Renders the component with its children at scale 1.
    Image snapshotOf (Component& c) { return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f); }
}

TEST_F (PresetBar, theBarShowsItsButtonsAndTheNameAndItsMenusAndDialogsCanBeSeen)
{
    preset ("Default.kestrune");
    preset ("Factory/Warm Tape.kestrune");
    preset ("Factory/_01 Drums/Kick Punch.kestrune");
    const auto lead = preset ("User/_03 Leads/Screamer.kestrune");
    model.loadPreset (lead, false);
    // A change after the load makes the user preset count as changed, so the tick below turns the
    // name italic.
    processor.set ("gain", 4.0f);

    KestruneMorvekDefaultLookAndFeel look; // outlives the windows that use it
    DesktopWindow window (349, 61);
    BarOnHeader header (model);
    window.addAndMakeVisible (header);
    // The timer callback is run directly, so the italics are set before the snapshot is taken.
    header.bar.timerCallback();

    const auto image = snapshotOf (header);
    keepRenderForLooking (image, "preset-bar");

    // each button's picture where the layout puts it, and the name in light text
    for (auto* button : { header.bar.loadButton.get(), header.bar.saveButton.get(),
                          header.bar.previousButton.get(), header.bar.nextButton.get() })
        EXPECT_GT (countLightPixels (image, button->getBounds() + Point<int> (10, 10), 0.3f), 4);
    // Each button must show more than 4 light pixels at a threshold of 0.3. The name must show
    // more than 30 at the helper's default threshold.
    EXPECT_GT (countLightPixels (image, header.bar.presetNameLabel.getBounds() + Point<int> (10, 10)), 30);
    EXPECT_TRUE (header.bar.presetNameLabel.getFont().isItalic());

    // the menus and dialogs in the look the product gives them, from here on
    look.installAsDefault();

    // the preset menu, opened into the user banks
    header.bar.showPresetMenu();
    ASSERT_TRUE (pumpMessagesUntil ([] { return ! openMenuWindows().isEmpty(); }));
    // Three Downs pass Default and Factory Presets and reach User Presets, which Right opens. The
    // next Right goes one level deeper; that third window is waited for but not required.
    pressKeysInMenu ({ KeyPress::downKey, KeyPress::downKey, KeyPress::downKey, KeyPress::rightKey });
    ASSERT_TRUE (pumpMessagesUntil ([] { return openMenuWindows().size() == 2; }));
    pressKeysInMenu ({ KeyPress::rightKey });
    pumpMessagesUntil ([] { return openMenuWindows().size() == 3; });
    for (int i = 0; i < openMenuWindows().size(); ++i)
        keepRenderForLooking (snapshotOf (*openMenuWindows()[i]), "preset-menu-" + String (i + 1));
    closeEverythingOpen();

    header.bar.showSaveMenu();
    ASSERT_TRUE (pumpMessagesUntil ([] { return ! openMenuWindows().isEmpty(); }));
    keepRenderForLooking (snapshotOf (*openMenuWindows().getFirst()), "save-menu");
    closeEverythingOpen();

    header.bar.showNewPresetDialog();
    runPostedCalls();
    keepRenderForLooking (snapshotOf (*header.bar.getOpenDialog()), "new-preset-dialog");
    closeEverythingOpen();

    header.bar.showOverwritePresetDialog();
    keepRenderForLooking (snapshotOf (*header.bar.getOpenDialog()), "overwrite-dialog");
    closeEverythingOpen();

    // the longest texts the dialogs can show: a refusal, and the replace question naming a
    // long preset in a long bank
    header.bar.saveNewPreset ("Bank", tooLongName);
    ASSERT_TRUE (pumpMessagesUntil ([] { return findAlert ("Save preset") != nullptr; }));
    keepRenderForLooking (snapshotOf (*findAlert ("Save preset")), "refused-name");
    closeEverythingOpen();

    header.bar.saveNewPreset ("Bank", "Tab\there");
    ASSERT_TRUE (pumpMessagesUntil ([] { return findAlert ("Save preset") != nullptr; }));
    keepRenderForLooking (snapshotOf (*findAlert ("Save preset")), "refused-name-control");
    closeEverythingOpen();

    // 186 and 119 characters after trimming, short enough to be accepted. The file written with
    // both names makes the bar ask the replace question, naming them in full.
    const auto longName = String::repeatedString ("Long Preset Name ", 11).trimEnd();
    const auto longBank = String::repeatedString ("Long Bank Name ", 8).trimEnd();
    preset ("User/" + longBank + "/" + longName + ".kestrune");
    header.bar.saveNewPreset (longBank, longName);
    ASSERT_NE (header.bar.getOpenDialog(), nullptr);
    runPostedCalls();
    keepRenderForLooking (snapshotOf (*header.bar.getOpenDialog()), "replace-question");
    const auto question = header.bar.getOpenDialog()->getBounds();
    const auto screen = Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // Even with both long names, the question must fit within the primary display's usable area.
    EXPECT_TRUE (screen.contains (question)) << "the question fits on the screen: " << question.toString();
    closeEverythingOpen();

    // A folder standing where Bank/Taken would go makes the write fail, so the save error appears
    // for its picture.
    presets.getChildFile ("User/Bank/Taken.kestrune").createDirectory();
    header.bar.saveNewPreset ("Bank", "Taken");
    ASSERT_TRUE (pumpMessagesUntil ([] { return saveErrorShown(); }));
    keepRenderForLooking (snapshotOf (*findAlert ("Save preset")), "save-error");
    closeEverythingOpen();
}

TEST_F (PresetBar, withTheProductsLookTheChangedNameIsDrawnInTheEmbeddedItalic)
{
    KestruneMorvekDefaultLookAndFeel look;
    // The product's look is installed before the bar is made, so the label's font comes from it.
    look.installAsDefault();
    auto& label = makeBar().presetNameLabel;
    label.setText ("Screamer", dontSendNotification);
    label.setSize (220, 29);
    // The name's size and font height at scale 1, as the layout gives them.
    label.setFont (label.getFont().withHeight (16.45f));

    const auto plain = snapshotOf (label);
    EXPECT_EQ (label.getFont().getTypefacePtr()->getStyle(), "Regular");

    // Turning italic must give a typeface whose style is Italic, from the family checked below.
    bar->setPresetNameItalic (true);
    EXPECT_EQ (label.getFont().getTypefacePtr()->getStyle(), "Italic");
    EXPECT_EQ (label.getFont().getTypefacePtr()->getName(), "Inter Display");

    const auto slanted = snapshotOf (label);
    keepRenderForLooking (slanted, "preset-name-italic");
    // Counts the pixels that differ between the plain and the italic render; more than 50 must
    // differ.
    int differing = 0;
    for (int y = 0; y < plain.getHeight(); ++y)
        for (int x = 0; x < plain.getWidth(); ++x)
            differing += plain.getPixelAt (x, y) != slanted.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, 50) << "italic text that looks upright tells nobody of the change";

    // The bar is destroyed here, while look still exists. Otherwise the fixture would destroy the
    // bar after look had gone out of scope.
    bar.reset();
}
