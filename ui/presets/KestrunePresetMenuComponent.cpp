#include "KestrunePresetMenuComponent.h"
#include "PresetNaming.h"

#include "ui/widgets/EditorDialogs.h"
#include "ui/widgets/MenuOpening.h"

namespace juce
{

namespace
{
    const String renameErrorTitle   { "Rename preset" };
    const String renameErrorMessage { "An error occurred while renaming your preset" };
    const String overwriteTitle     { "OVERWRITE PRESET" };
    const String overwriteCurrentQuestion { "Are you sure you want to overwrite current preset?" };
    const String newPresetProposal  { "New Preset" };

    /** The overwrite question with its two answers, "NO" (0) and "YES" (1), over the bar's
        window. */
    std::unique_ptr<AlertWindow> makeOverwriteQuestion (Component& bar, const String& question)
    {
        auto dialog = std::make_unique<AlertWindow> (overwriteTitle, question, MessageBoxIconType::NoIcon,
                                                     QBX::EditorDialogs::centreFor (bar));
        dialog->addButton ("NO", 0);
        dialog->addButton ("YES", 1);
        return dialog;
    }
}

//==============================================================================
KestrunePresetMenuComponent::KestrunePresetMenuComponent (PresetManagerModel* model)
    : presetManager (model)
{
    jassert (presetManager != nullptr);

    presetManager->addListener (this);
    createControls();
    rebuildPresetMenus();
    presetNameLabel.setText (currentPresetName(), dontSendNotification);
    refreshPresetNameStyle();
    startTimer (nameStyleIntervalMs);
}

KestrunePresetMenuComponent::~KestrunePresetMenuComponent()
{
    presetManager->removeListener (this);
    stopTimer();
    Desktop::getInstance().removeGlobalMouseListener (&doubleClickWatcher);
}

void KestrunePresetMenuComponent::createControls()
{
    const auto makeButton = [this]
    {
        auto button = std::make_unique<QBXImageButton>();
        button->addListener (this);
        button->setEnabled (true);
        return button;
    };

    loadButton = makeButton();
    saveButton = makeButton();

    presetNameLabel.setText ("Default", dontSendNotification);
    refreshNameEditability();
    presetNameLabel.addListener (this);
    presetNameLabel.addMouseListener (this, true);
    presetNameLabel.setJustificationType (Justification::left);
    presetNameLabel.setColour (Label::backgroundColourId, Colour (0x00000000));
    presetNameLabel.setColour (Label::outlineColourId, Colour (0x00000000));
    addAndMakeVisible (presetNameLabel);

    previousButton = makeButton();
    nextButton = makeButton();

    // a step to another preset changes every parameter: a stray right-click must not take it
    previousButton->leftButtonOnly = true;
    nextButton->leftButtonOnly = true;

    factoryMenu = std::make_unique<PopupMenu>();
    userMenu = std::make_unique<PopupMenu>();
    presetMenu = std::make_unique<PopupMenu>();
    saveMenu = std::make_unique<PopupMenu>();
}

//==============================================================================
void KestrunePresetMenuComponent::rebuildPresetMenus()
{
    presetList.clearQuick();
    presetList.minimiseStorageOverheads();
    presetMenu->clear();
    factoryMenu->clear();
    userMenu->clear();

    const auto presetsFolder = presetManager->getPresetsFolder();
    const auto defaultPreset = presetManager->getDefaultPresetFile();

    if (defaultPreset.existsAsFile())
        PresetListing::addPresetItem (*presetManager, presetList, defaultPreset, *presetMenu);

    PresetListing::addPresetFolder (*presetManager, presetList, presetsFolder.getChildFile (PresetManagerModel::factoryFolderName),
                                    *factoryMenu, PresetFolderOrder::foldersFirstByName);
    PresetListing::addPresetFolder (*presetManager, presetList, presetsFolder.getChildFile (PresetManagerModel::userFolderName),
                                    *userMenu, PresetFolderOrder::foldersFirstByName);

    presetMenu->addSubMenu ("Factory Presets", *factoryMenu, true);
    presetMenu->addSubMenu ("User Presets", *userMenu, true);
}

void KestrunePresetMenuComponent::showPresetMenu()
{
    rebuildPresetMenus();

    doubleClickWatcher.seen = false;
    Desktop::getInstance().addGlobalMouseListener (&doubleClickWatcher);

    // the ids name entries of the list as it is now; should the list be rebuilt before the
    // choice arrives, the choice still loads the preset it named
    auto choice = [safeThis = SafePointer<KestrunePresetMenuComponent> (this), listShown = presetList] (int itemId)
    {
        if (safeThis == nullptr)
            return;

        Desktop::getInstance().removeGlobalMouseListener (&safeThis->doubleClickWatcher);

        if (itemId == 0 && safeThis->doubleClickWatcher.seen && safeThis->presetNameLabel.isEditableOnDoubleClick())
            safeThis->presetNameLabel.showEditor();
        else
            safeThis->loadChosenPreset (listShown, itemId);
    };

    QBX::MenuOpening::openWithTheKeyboard (presetNameLabel, [this, choice = std::move (choice)]
    {
        presetMenu->showMenuAsync (PopupMenu::Options().withTargetComponent (&presetNameLabel)
                                                       .withMinimumWidth (presetMenuMinimumWidth),
                                   choice);
    });
}

void KestrunePresetMenuComponent::presetMenuItemChosen (int itemId)
{
    loadChosenPreset (presetList, itemId);
}

void KestrunePresetMenuComponent::loadChosenPreset (const Array<PresetListEntry>& list, int itemId)
{
    const auto file = PresetListing::getPresetFile (list, itemId);

    if (file != File())
        presetManager->loadPreset (file, true);
}

void KestrunePresetMenuComponent::buildSaveMenu()
{
    saveMenu->clear();

    // the default preset has no file until it is saved as a new preset
    const auto current = presetManager->getCurrentPresetFile();

    if (current.existsAsFile() && ! presetManager->isFactoryPreset (current))
        saveMenu->addItem (overwriteItemId, "Overwrite current preset");

    saveMenu->addItem (saveAsNewItemId, "Save as new preset...");
}

void KestrunePresetMenuComponent::showSaveMenu()
{
    buildSaveMenu();

    QBX::MenuOpening::openWithTheKeyboard (*saveButton, [this]
    {
        saveMenu->showMenuAsync (PopupMenu::Options().withTargetComponent (saveButton.get())
                                                     .withMinimumWidth (saveMenuMinimumWidth),
                                 [safeThis = SafePointer<KestrunePresetMenuComponent> (this)] (int itemId)
                                 {
                                     if (safeThis != nullptr)
                                         safeThis->saveMenuItemChosen (itemId);
                                 });
    });
}

void KestrunePresetMenuComponent::saveMenuItemChosen (int itemId)
{
    if (itemId == overwriteItemId)
        showOverwritePresetDialog();
    else if (itemId == saveAsNewItemId)
        showNewPresetDialog();
}

//==============================================================================
void KestrunePresetMenuComponent::showLoadPresetDialog()
{
    fileChoosers.open ({ "Load preset", presetManager->getPresetsFolder(), presetManager->getFileWildcard(),
                         FileBrowserComponent::openMode | FileBrowserComponent::canSelectFiles },
                       [safeThis = SafePointer<KestrunePresetMenuComponent> (this)] (const Array<File>& chosen)
                       {
                           // a cancelled chooser gives no file, which the model ignores
                           if (safeThis != nullptr)
                               safeThis->presetManager->loadPreset (chosen.isEmpty() ? File() : chosen.getFirst(), false);
                       });
}

void KestrunePresetMenuComponent::openDialogAsync (std::unique_ptr<AlertWindow> dialog,
                                                   std::function<void (AlertWindow&, int)> onResult)
{
    openDialog = std::move (dialog);
    auto* shown = openDialog.get();

    shown->enterModalState (true, ModalCallbackFunction::create (
        [safeThis = SafePointer<KestrunePresetMenuComponent> (this), shown, onResult = std::move (onResult)] (int result)
        {
            // a dialog that was replaced or destroyed with the bar answers nothing
            if (safeThis == nullptr || safeThis->openDialog.get() != shown)
                return;

            const auto finished = std::move (safeThis->openDialog);
            finished->setVisible (false);
            onResult (*finished, result);
        }), false);

    QBX::EditorDialogs::paintWhereOpened (*shown);
}

void KestrunePresetMenuComponent::showOverwritePresetDialog()
{
    openDialogAsync (makeOverwriteQuestion (*this, overwriteCurrentQuestion), [this] (AlertWindow&, int result)
    {
        if (result != 1)
            return;

        if (presetManager->saveCurrentPreset())
            setPresetNameItalic (false);
        else
            showSaveError();
    });
}

void KestrunePresetMenuComponent::showNewPresetDialog()
{
    const auto banks = presetManager->getUserBanks();
    showNewPresetDialog (banks.isEmpty() ? String (PresetListing::firstBankName) : banks[0], newPresetProposal);
}

void KestrunePresetMenuComponent::showNewPresetDialog (const String& bank, const String& name)
{
    auto dialog = std::make_unique<AlertWindow> ("NEW PRESET", String(), MessageBoxIconType::NoIcon,
                                                 QBX::EditorDialogs::centreFor (*this));

    dialog->addComboBox ("bank_name", presetManager->getUserBanks(), "bank");
    auto* bankBox = dialog->getComboBoxComponent ("bank_name");
    bankBox->setEditableText (true);
    bankBox->setText (bank, dontSendNotification);

    dialog->addTextEditor ("preset_name", name, "preset");
    dialog->addButton ("CANCEL", 0);
    dialog->addButton ("SAVE", 1);

    // The name is what one types first: it takes the keys at once, its text selected. Under a
    // window manager the dialog's window gets the keyboard only once the manager has shown it,
    // and then hands it to the first control in focus order, which JUCE makes the buttons
    // (order 1): the name comes before them at the same order, being above them.
    auto* nameField = dialog->getTextEditor ("preset_name");
    nameField->setExplicitFocusOrder (1);

    openDialogAsync (std::move (dialog), [this] (AlertWindow& finished, int result)
    {
        if (result == 1)
            saveNewPreset (finished.getComboBoxComponent ("bank_name")->getText(),
                           finished.getTextEditorContents ("preset_name"));
    });

    nameField->grabKeyboardFocus();
}

void KestrunePresetMenuComponent::saveNewPreset (const String& bank, const String& name)
{
    // both names are checked before anything is made, so a refused name leaves nothing
    // behind on disk; once the warning is read, the dialog comes back with both as typed
    if (const auto refusal = PresetNaming::whyNewPresetRefused (bank, name); refusal.isNotEmpty())
    {
        QBX::EditorDialogs::showWarning (*this, PresetListing::saveErrorTitle, refusal,
                                         [safeThis = SafePointer<KestrunePresetMenuComponent> (this), bank, name]
                                         {
                                             if (safeThis != nullptr)
                                                 safeThis->showNewPresetDialog (bank, name);
                                         });
        return;
    }

    const auto file = presetManager->getUserPresetFile (bank, name);

    if (! file.existsAsFile())
    {
        writeNewPreset (bank, file);
        return;
    }

    const auto question = presetManager->isCurrentPreset (file)
                            ? overwriteCurrentQuestion
                            : "A preset named \"" + name + "\" already exists in \"" + bank + "\". Do you want to replace it?";

    openDialogAsync (makeOverwriteQuestion (*this, question), [this, bank, name, file] (AlertWindow&, int result)
    {
        if (result == 1)
            writeNewPreset (bank, file);
        else
            showNewPresetDialog (bank, name);
    });
}

void KestrunePresetMenuComponent::writeNewPreset (const String& bank, const File& file)
{
    const auto folder = presetManager->getUserBankFolder (bank);

    if (! folder.isDirectory() || ! presetManager->savePresetAs (file))
    {
        showSaveError();
        return;
    }

    // saved over the current preset, the file now holds exactly the settings in use: loading
    // it again clears the changed mark, as loading any other new preset does
    presetManager->loadPreset (file, presetManager->isCurrentPreset (file));
    rebuildPresetMenus();
}

void KestrunePresetMenuComponent::showSaveError()
{
    QBX::EditorDialogs::showWarning (*this, PresetListing::saveErrorTitle, PresetListing::saveErrorMessage);
}

//==============================================================================
void KestrunePresetMenuComponent::loadPreviousPreset()
{
    PresetListing::loadNeighbourPreset (presetList, *presetManager, -1);
}

void KestrunePresetMenuComponent::loadNextPreset()
{
    PresetListing::loadNeighbourPreset (presetList, *presetManager, 1);
}

//==============================================================================
void KestrunePresetMenuComponent::mouseDown (const MouseEvent& e)
{
    if (e.eventComponent != &presetNameLabel)
        return;

    // every double-click starts with a press: the name's editor opens only for a preset that
    // is not a factory preset at that moment, however it became the current one
    refreshNameEditability();

    // the second press of a double-click opens the name's editor, not the menu again
    if (e.getNumberOfClicks() < 2)
        showPresetMenu();
}

void KestrunePresetMenuComponent::buttonClicked (Button* button)
{
    if (button == loadButton.get())
        showLoadPresetDialog();
    else if (button == saveButton.get())
        showSaveMenu();
    else if (button == previousButton.get())
        loadPreviousPreset();
    else if (button == nextButton.get())
        loadNextPreset();
}

void KestrunePresetMenuComponent::currentPresetChanged (File newPresetFile)
{
    presetNameLabel.setText (newPresetFile.getFileNameWithoutExtension(), dontSendNotification);
    setPresetNameItalic (false);
}

void KestrunePresetMenuComponent::editorShown (Label*, TextEditor& editor)
{
    nameEditorKeeper.keep (editor);
}

void KestrunePresetMenuComponent::editorHidden (Label*, TextEditor& editor)
{
    nameEditorKeeper.release();
    const auto edited = editor.getText();

    // Escape and a click elsewhere hand back the name unchanged
    if (edited != currentPresetName())
    {
        if (const auto refusal = PresetNaming::whyRenameRefused (*presetManager, edited); refusal.isNotEmpty())
            QBX::EditorDialogs::showWarning (*this, renameErrorTitle, refusal);
        else if (! presetManager->renameCurrentPreset (edited))
            QBX::EditorDialogs::showWarning (*this, renameErrorTitle, renameErrorMessage);
    }

    // after Return the label already shows the typed text; it must name the file in use
    presetNameLabel.setText (currentPresetName(), dontSendNotification);
}

void KestrunePresetMenuComponent::refreshNameEditability()
{
    // factory presets keep their names
    presetNameLabel.setEditable (false, ! presetManager->isFactoryPreset (presetManager->getCurrentPresetFile()), true);

    // setEditable makes the label want the keyboard focus, and a label holding it takes it back
    // from its own editor when the window gets the focus back (from the menu the first press
    // of a double-click opened, say), so typing would go nowhere. A click on the name focuses
    // the bar instead; while the name's editor is open, it keeps the keyboard whichever control
    // the window's returning focus lands on (see editorShown).
    presetNameLabel.setWantsKeyboardFocus (false);
}

String KestrunePresetMenuComponent::currentPresetName() const
{
    return presetManager->getCurrentPresetFile().getFileNameWithoutExtension();
}

//==============================================================================
void KestrunePresetMenuComponent::timerCallback()
{
    refreshPresetNameStyle();
}

void KestrunePresetMenuComponent::refreshPresetNameStyle()
{
    setPresetNameItalic (PresetListing::isModifiedUserPreset (*presetManager));
}

void KestrunePresetMenuComponent::setPresetNameItalic (bool italic)
{
    auto font = presetNameLabel.getFont();
    font.setStyleFlags (italic ? Font::italic : Font::plain);
    presetNameLabel.setFont (font);
}

} // namespace juce
