// The generic preset bar's dialogs, answered as a person would: load, import, export, save as
// new, overwrite and delete, in a preset folder of their own.

#include "ui/presets/PresetMenuComponent.h"

#include "support/DialogAnswers.h"
#include "support/PanelRender.h"
#include "support/PresetFolderFixture.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    /** The gain a preset file holds; NaN when it holds none. */
    float gainIn (const File& file)
    {
        // Looks among the root's direct children for the first element whose id is "gain", and
        // reads its value as a double.
        if (auto xml = parseXML (file))
            if (auto* gain = xml->getChildByAttribute ("id", "gain"))
                return (float) gain->getDoubleAttribute ("value");

        // NaN fails any float comparison, so a file without a gain can never pass as holding one.
        return std::numeric_limits<float>::quiet_NaN();
    }
}

class GenericPresetDialogs : public PresetFolderTest
{
protected:
    // Every test gets a fresh bar with scripted choosers. The raw pointer stays valid as long as
    // bar lives.
    GenericPresetDialogs()
    {
        bar = std::make_unique<PresetMenuComponent> (&processor, &model());
        auto scripted = std::make_unique<ScriptedFileChoosers>();
        choosers = scripted.get();
        bar->fileChoosers = std::move (scripted);
    }

    ~GenericPresetDialogs() override { dismissAlerts(); }

    File current() { return model().getCurrentPresetFile(); }

    /** The alert that comes up next: its title and message, then it is answered. */
    AlertWindow& expectAlert (const String& title, const String& message)
    {
        auto* alert = waitForAlert();

        if (alert == nullptr)
        {
            ADD_FAILURE() << "no alert came up";
            // A reference must be returned even after the failure is recorded. This static empty
            // alert is built once and handed back on every later miss.
            static AlertWindow none ("", "", MessageBoxIconType::NoIcon);
            return none;
        }

        // An AlertWindow takes its title as its component name.
        EXPECT_EQ (alert->getName(), title);
        EXPECT_EQ (alertMessage (*alert), message);
        return *alert;
    }

    // Looks one and two levels above the preset folder, where a name containing "../" could land.
    bool nothingOutsidePresets (const String& name)
    {
        return ! presets.getParentDirectory().getChildFile (name).exists()
            && ! presets.getParentDirectory().getParentDirectory().getChildFile (name).exists();
    }

    std::unique_ptr<PresetMenuComponent> bar;
    ScriptedFileChoosers* choosers = nullptr;
};

TEST_F (GenericPresetDialogs, loadAsksForOnePresetFileAndLoadsIt)
{
    const auto warm = writePresetAt ("User/Bank/Warm.kestrune", 4.0f);

    bar->showLoadPresetDialog();
    ASSERT_TRUE (choosers->isOpen());
    EXPECT_EQ (choosers->last().title, "Load preset");
    // The chooser opens at the preset folder, filters to the preset extension, and allows picking
    // a single file.
    EXPECT_EQ (choosers->last().startingFolder, presets);
    EXPECT_EQ (choosers->last().patterns, "*.kestrune");
    EXPECT_EQ (choosers->last().flags, FileBrowserComponent::openMode | FileBrowserComponent::canSelectFiles);

    choosers->cancel();
    // The default preset file is what the model holds before any load.
    EXPECT_EQ (current(), model().getDefaultPresetFile()) << "a cancelled chooser changes nothing";

    bar->showLoadPresetDialog();
    choosers->choose ({ warm });
    EXPECT_EQ (current(), warm);
    EXPECT_FLOAT_EQ (processor.get ("gain"), 4.0f);
}

TEST_F (GenericPresetDialogs, importCopiesIntoANewBankAndReportsTheCount)
{
    TempFolder source;
    Array<File> files;

    // The sources are written outside the preset folder, so an import must copy them in.
    for (auto name : { "One", "Two", "Three" })
        files.add (writePresetFile (source / (String (name) + ".kestrune")));

    bar->showImportPresetsDialog();
    ASSERT_TRUE (choosers->isOpen());
    EXPECT_EQ (choosers->last().title, "Import presets");
    EXPECT_EQ (choosers->last().flags, FileBrowserComponent::openMode | FileBrowserComponent::canSelectFiles
                                           | FileBrowserComponent::canSelectMultipleItems);
    choosers->choose (files);

    // The import question has an empty message and asks for a bank in a combo box named bank_name.
    // Its proposed text is filled in only after pending messages run.
    auto& ask = expectAlert ("Import presets", "");
    EXPECT_EQ (alertButtons (ask), StringArray ({ "Cancel", "Import" }));
    auto* bank = ask.getComboBoxComponent ("bank_name");
    ASSERT_NE (bank, nullptr);
    dispatchPendingMessages();
    EXPECT_EQ (bank->getText(), "Bank 1") << "with no user banks a first one is proposed";
    bank->setText ("Imports", dontSendNotification);
    ASSERT_TRUE (pressAlertButton (ask, "Import"));

    for (auto name : { "One", "Two", "Three" })
        EXPECT_TRUE (presets.getChildFile ("User/Imports/" + String (name) + ".kestrune").existsAsFile());

    // These three are the only presets, so a list of 3 shows the menus were rebuilt after the
    // copy.
    EXPECT_EQ (bar->presetList.size(), 3) << "the menus list the imported presets";
    pressAlertButton (expectAlert ("Import presets", "3 preset/s imported"), "OK");
}

TEST_F (GenericPresetDialogs, anImportInWhichOneCopyFailsSaysSo)
{
    TempFolder source;
    const Array<File> files { writePresetFile (source / "Good.kestrune"), writePresetFile (source / "Blocked.kestrune"),
                              writePresetFile (source / "Fine.kestrune") };

    // a folder in the way of one copy, which cannot be replaced by a file
    presets.getChildFile ("User/Bank/Blocked.kestrune/inside").createDirectory();

    // importPresets takes full paths directly, without going through a chooser.
    bar->importPresets ({ files[0].getFullPathName(), files[1].getFullPathName(), files[2].getFullPathName() });
    auto& ask = expectAlert ("Import presets", "");
    dispatchPendingMessages();
    // The blocking folder created User/Bank, so that existing bank is proposed instead of "Bank
    // 1".
    EXPECT_EQ (ask.getComboBoxComponent ("bank_name")->getText(), "Bank");
    ASSERT_TRUE (pressAlertButton (ask, "Import"));

    // Two copies succeed and the blocked one counts as failed. The message gives both counts on
    // two lines.
    pressAlertButton (expectAlert ("Import presets", "2 preset/s imported\n1 could not be imported"), "OK");
    EXPECT_TRUE (presets.getChildFile ("User/Bank/Good.kestrune").existsAsFile());
    EXPECT_TRUE (presets.getChildFile ("User/Bank/Fine.kestrune").existsAsFile());
}

TEST_F (GenericPresetDialogs, importNeverWritesOutsideThePresetFolder)
{
    TempFolder source;
    const auto file = writePresetFile (source / "One.kestrune");
    const auto notAPreset = source / "Fake.kestrune";
    // This file has the preset extension but no preset content.
    notAPreset.replaceWithText ("not a preset");

    bar->importPresets ({ file.getFullPathName() });
    auto& ask = expectAlert ("Import presets", "");
    ask.getComboBoxComponent ("bank_name")->setText ("../../Escape", dontSendNotification);
    ASSERT_TRUE (pressAlertButton (ask, "Import"));

    // A bank name climbing out of User is refused as a whole: nothing is copied, and the message
    // names the bad bank.
    pressAlertButton (expectAlert ("Import presets", "No preset was imported: \"../../Escape\" cannot be used as a bank name"), "OK");
    EXPECT_TRUE (nothingOutsidePresets ("Escape"));

    // files that are no presets of this product are not copied, and are counted as failed
    bar->importPresets ({ notAPreset.getFullPathName(), file.getFullPathName() });
    auto& again = expectAlert ("Import presets", "");
    again.getComboBoxComponent ("bank_name")->setText ("Safe", dontSendNotification);
    ASSERT_TRUE (pressAlertButton (again, "Import"));
    // The fake file counts as the one failure, and the real preset is copied into Safe.
    pressAlertButton (expectAlert ("Import presets", "1 preset/s imported\n1 could not be imported"), "OK");
    EXPECT_FALSE (presets.getChildFile ("User/Safe/Fake.kestrune").exists());
}

TEST_F (GenericPresetDialogs, importFromAFolderFindsPresetsAtAnyDepthAndShowsNothingWithoutAny)
{
    TempFolder source;
    writePresetFile (source / "deep/er/A.kestrune");
    writePresetFile (source / "B.kestrune");
    (source / "notes.txt").replaceWithText ("x");

    bar->showImportFolderDialog();
    // The folder chooser selects directories and has no pattern.
    EXPECT_EQ (choosers->last().flags, FileBrowserComponent::openMode | FileBrowserComponent::canSelectDirectories);
    EXPECT_EQ (choosers->last().patterns, "");
    choosers->choose ({ source.folder });

    auto& ask = expectAlert ("Import presets", "");
    ask.getComboBoxComponent ("bank_name")->setText ("Found", dontSendNotification);
    ASSERT_TRUE (pressAlertButton (ask, "Import"));
    // The search goes into subfolders, so deep/er/A counts alongside B, while notes.txt is
    // skipped.
    pressAlertButton (expectAlert ("Import presets", "2 preset/s imported"), "OK");

    TempFolder empty;
    (empty / "readme.txt").replaceWithText ("x");
    bar->showImportFolderDialog();
    choosers->choose ({ empty.folder });
    // Running posted calls gives any dialog the chance to appear. With no preset in the folder,
    // none must.
    runPostedCalls();
    EXPECT_EQ (currentAlert(), nullptr);
}

TEST_F (GenericPresetDialogs, newPresetAsksBeforeReplacingAndReturnSaves)
{
    const auto existing = writePresetAt ("User/Bank/Warm.kestrune", 1.0f);
    // The existing file holds 1 and the processor 6, so the value that ends up in the file shows
    // whether it was written.
    processor.set ("gain", 6.0f);

    bar->showNewPresetDialog();
    auto& ask = expectAlert ("New preset", "");
    EXPECT_EQ (alertButtons (ask), StringArray ({ "Cancel", "Save" }));
    // The proposals are the name "New Preset" and the only existing bank, "Bank".
    EXPECT_EQ (ask.getTextEditorContents ("preset_name"), "New Preset");
    EXPECT_EQ (ask.getComboBoxComponent ("bank_name")->getText(), "Bank");
    ask.getTextEditor ("preset_name")->setText ("Warm");

    // Return answers Save
    static_cast<Component&> (ask).keyPressed (KeyPress (KeyPress::returnKey));
    // The overwrite question is a second alert with the same title, so the wait looks for a
    // non-empty message to tell it from the first.
    pumpMessagesUntil ([&] { auto* a = currentAlert(); return a != nullptr && a->getName() == "New preset" && alertMessage (*a).isNotEmpty(); });

    auto& overwrite = expectAlert ("New preset", "Overwrite existing preset?");
    EXPECT_EQ (alertButtons (overwrite), StringArray ({ "No", "Yes" }));
    ASSERT_TRUE (pressAlertButton (overwrite, "No"));
    EXPECT_FLOAT_EQ (gainIn (existing), 1.0f) << "No wrote the file all the same";

    // saveNewPreset runs the same save directly from a bank and a name, and reaches the same
    // question.
    bar->saveNewPreset ("Bank", "Warm");
    ASSERT_TRUE (pressAlertButton (expectAlert ("New preset", "Overwrite existing preset?"), "Yes"));
    EXPECT_FLOAT_EQ (gainIn (existing), 6.0f);
    // After saving, the overwritten file becomes the current preset.
    EXPECT_EQ (current(), existing);
}

TEST_F (GenericPresetDialogs, aNewPresetInANewBankIsWrittenLoadedAndListed)
{
    // No file is in the way, so no question is asked. The file goes to
    // User/<bank>/<name>.kestrune.
    bar->saveNewPreset ("Bank 1", "First");
    const auto file = presets.getChildFile ("User/Bank 1/First.kestrune");
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (current(), file);
    // findPresetId gives -1 for a path that is not in the list.
    EXPECT_NE (PresetListing::findPresetId (bar->presetList, file.getFullPathName()), -1);
    EXPECT_EQ (currentAlert(), nullptr);
}

TEST_F (GenericPresetDialogs, unsafeNamesAreRefusedWithTheSaveErrorAndWriteNothing)
{
    struct Case { const char* bank; const char* name; };

    // The cases are a name climbing out, a bank climbing out, an empty name, an empty bank, and a
    // name with a slash.
    for (const auto& c : { Case { "Bank", "../../Escaped" }, Case { "../../Escaped", "Name" },
                           Case { "Bank", "" }, Case { "", "Name" }, Case { "Bank", "a/b" } })
    {
        bar->saveNewPreset (c.bank, c.name);
        // Every case ends in the same generic save error, which has to be dismissed before the
        // next case.
        pressAlertButton (expectAlert ("Save preset", "An error occured while saving your preset"), "OK");
        EXPECT_TRUE (nothingOutsidePresets ("Escaped.kestrune"));
        EXPECT_TRUE (nothingOutsidePresets ("Escaped"));
        EXPECT_FALSE (presets.getChildFile ("User/Bank/b.kestrune").exists());
    }

    // None of the refused saves changed the current preset.
    EXPECT_EQ (current(), model().getDefaultPresetFile());
}

TEST_F (GenericPresetDialogs, exportToTheCurrentFileAsksAndRewritesItWithoutItsType)
{
    // A file in a user bank that still carries type="factory".
    const auto factory = writePresetAt ("User/Bank/Marked.kestrune", 2.0f, " type=\"factory\"");
    model().loadPreset (factory, false);

    bar->showExportPresetDialog();
    EXPECT_EQ (choosers->last().title, "Export current preset");
    EXPECT_EQ (choosers->last().flags, FileBrowserComponent::saveMode | FileBrowserComponent::canSelectFiles
                                           | FileBrowserComponent::warnAboutOverwriting);
    // The chosen target is the current file itself.
    choosers->choose ({ factory });

    // Export to an existing file asks the same overwrite question as a new preset does.
    ASSERT_TRUE (pressAlertButton (expectAlert ("New preset", "Overwrite existing preset?"), "Yes"));
    // The rewritten file has lost its type attribute, so the model no longer treats it as factory.
    EXPECT_FALSE (fileText (factory).contains ("type=")) << fileText (factory);
    EXPECT_FALSE (model().isFactoryPreset (factory));
}

TEST_F (GenericPresetDialogs, exportGivesTheFileThePresetExtensionAndLoadsIt)
{
    TempFolder elsewhere;
    bar->showExportPresetDialog();
    // The chosen path has no extension. ".kestrune" is added, and the written file becomes
    // current.
    choosers->choose ({ elsewhere / "Shared" });

    const auto written = elsewhere / "Shared.kestrune";
    EXPECT_TRUE (written.existsAsFile());
    EXPECT_EQ (current(), written);

    // a cancelled chooser does nothing
    bar->showExportPresetDialog();
    choosers->cancel();
    EXPECT_EQ (currentAlert(), nullptr);
}

TEST_F (GenericPresetDialogs, aFailedWriteSaysSoAndChangesNothing)
{
    // a folder in the way of the exported file
    TempFolder elsewhere;
    (elsewhere / "Taken.kestrune/inside").createDirectory();
    const auto before = current();

    bar->showExportPresetDialog();
    // A directory already holds that path, so the write cannot succeed.
    choosers->choose ({ elsewhere / "Taken.kestrune" });
    pressAlertButton (expectAlert ("Save preset", "An error occured while saving your preset"), "OK");
    // A failed export leaves the current preset as it was.
    EXPECT_EQ (current(), before);
}

TEST_F (GenericPresetDialogs, overwriteSavesTheCurrentPresetAndAFailureKeepsTheChangesMarked)
{
    const auto mine = writePresetAt ("User/Bank/Mine.kestrune", 1.0f);
    model().loadPreset (mine, false);
    processor.set ("gain", 8.0f);

    bar->showOverwritePresetDialog();
    auto& ask = expectAlert ("Overwrite Preset", "Are you sure you want to overwrite current preset?");
    EXPECT_EQ (alertButtons (ask), StringArray ({ "No", "Yes" }));
    ASSERT_TRUE (pressAlertButton (ask, "Yes"));
    // The file now holds 8, and the changed flag is cleared.
    EXPECT_FLOAT_EQ (gainIn (mine), 8.0f);
    EXPECT_FALSE (model().isPresetChanged());

    // the file is gone by the time the user overwrites it
    processor.set ("gain", 3.0f);
    // With its file deleted, the next overwrite of the same preset must fail.
    mine.deleteFile();
    bar->showOverwritePresetDialog();
    ASSERT_TRUE (pressAlertButton (expectAlert ("Overwrite Preset", "Are you sure you want to overwrite current preset?"), "Yes"));
    pressAlertButton (expectAlert ("Save preset", "An error occured while saving your preset"), "OK");
    EXPECT_TRUE (model().isPresetChanged()) << "the unsaved changes must stay marked";
}

TEST_F (GenericPresetDialogs, deleteRemovesAUserPresetLoadsTheDefaultAndRefusesOthers)
{
    // A delete falls back to this Default.kestrune.
    const auto defaults = writePresetAt ("Default.kestrune", 0.0f);
    const auto factory = writePresetAt ("Factory/Bright.kestrune", 1.0f, " type=\"factory\"");
    const auto mine = writePresetAt ("User/Bank/Mine.kestrune", 2.0f);

    model().loadPreset (factory, false);
    bar->deleteCurrentPreset();
    // A factory preset is refused outright, with no question asked.
    pressAlertButton (expectAlert ("Delete preset", "You can't delete factory presets"), "OK");
    EXPECT_TRUE (factory.existsAsFile());

    model().loadPreset (mine, false);
    bar->deleteCurrentPreset();
    auto& ask = expectAlert ("Delete preset", "Delete current preset?");
    EXPECT_EQ (alertButtons (ask), StringArray ({ "No", "Yes" }));
    // Answering No keeps the file.
    ASSERT_TRUE (pressAlertButton (ask, "No"));
    EXPECT_TRUE (mine.existsAsFile());

    bar->deleteCurrentPreset();
    ASSERT_TRUE (pressAlertButton (expectAlert ("Delete preset", "Delete current preset?"), "Yes"));
    EXPECT_FALSE (mine.exists());
    // After the delete, the default preset is loaded and the deleted path is gone from the list.
    EXPECT_EQ (current(), defaults);
    EXPECT_EQ (PresetListing::findPresetId (bar->presetList, mine.getFullPathName()), -1);

    // a preset loaded from outside the preset folder is never deleted from there
    TempFolder elsewhere;
    const auto outside = writePresetFile (elsewhere / "Outside.kestrune");
    model().loadPreset (outside, false);
    bar->deleteCurrentPreset();
    // A preset outside the preset folder is refused, and the file stays.
    pressAlertButton (expectAlert ("Delete preset", "Only presets in the preset folder can be deleted"), "OK");
    EXPECT_TRUE (outside.existsAsFile());
}

TEST_F (GenericPresetDialogs, renderTheQuestions)
{
    bar->showNewPresetDialog();
    auto* alert = waitForAlert();
    ASSERT_NE (alert, nullptr);
    keepRenderForLooking (renderPanel (*alert), "dialog-new-preset");
    pressAlertButton (*alert, "Cancel");

    // A bare "x" path is enough to open the bank question, which is all this render needs.
    bar->importPresets ({ "x" });
    alert = waitForAlert();
    ASSERT_NE (alert, nullptr);
    keepRenderForLooking (renderPanel (*alert), "dialog-import");
    pressAlertButton (*alert, "Cancel");
}
