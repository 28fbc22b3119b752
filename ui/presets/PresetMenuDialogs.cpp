// The generic preset bar's dialogs: choosers, questions and reports, all answered later.

#include "PresetMenuComponent.h"

namespace juce
{

namespace
{
    const char* const importTitle = "Import presets";
    const char* const deleteTitle = "Delete preset";

    /** A bank chooser of the user banks whose text can be edited; "Bank 1" while there are none. */
    ComboBox& addBankChooser (AlertWindow& window, const StringArray& banks, const String& label)
    {
        window.addComboBox ("bank_name", banks, label);
        auto* box = window.getComboBoxComponent ("bank_name");
        box->setEditableText (true);

        if (banks.isEmpty())
            box->setText (PresetListing::firstBankName, sendNotificationAsync);

        return *box;
    }
}

void PresetMenuComponent::applyLook (Component& component, LookAndFeel* look) const
{
    if (! useDefaultLookAndFeel)
        component.setLookAndFeel (look);
}

void PresetMenuComponent::showMessage (MessageBoxIconType icon, const String& title, const String& message)
{
    AlertWindow::showMessageBoxAsync (icon, title, message);
}

void PresetMenuComponent::showSaveError()
{
    showMessage (MessageBoxIconType::WarningIcon, PresetListing::saveErrorTitle, PresetListing::saveErrorMessage);
}

//==============================================================================
void PresetMenuComponent::showLoadPresetDialog()
{
    SafePointer<PresetMenuComponent> safeThis (this);
    fileChoosers->open ({ "Load preset", presetManager->getPresetsFolder(), presetManager->getFileWildcard(),
                          FileBrowserComponent::openMode | FileBrowserComponent::canSelectFiles },
                        [safeThis] (const Array<File>& chosen)
                        {
                            // the model refuses a cancelled (empty) or invalid choice
                            if (safeThis != nullptr)
                                safeThis->presetManager->loadPreset (chosen.isEmpty() ? File() : chosen.getFirst(), false);
                        });
}

void PresetMenuComponent::showExportPresetDialog()
{
    SafePointer<PresetMenuComponent> safeThis (this);
    fileChoosers->open ({ "Export current preset", presetManager->getPresetsFolder(), presetManager->getFileWildcard(),
                          FileBrowserComponent::saveMode | FileBrowserComponent::canSelectFiles
                              | FileBrowserComponent::warnAboutOverwriting },
                        [safeThis] (const Array<File>& chosen)
                        {
                            if (safeThis == nullptr || chosen.isEmpty() || chosen.getFirst().getFileNameWithoutExtension().isEmpty())
                                return;

                            // a preset file carries the preset extension, or no preset bar would find it
                            auto file = chosen.getFirst();

                            if (! file.hasFileExtension (safeThis->presetManager->fileExtension))
                                file = file.withFileExtension (safeThis->presetManager->fileExtension);

                            if (file.existsAsFile())
                                safeThis->confirmOverwriteExisting ([safeThis, file] { if (safeThis != nullptr) safeThis->writePresetFile (file); });
                            else
                                safeThis->writePresetFile (file);
                        });
}

void PresetMenuComponent::showImportPresetsDialog()
{
    SafePointer<PresetMenuComponent> safeThis (this);
    fileChoosers->open ({ importTitle, presetManager->getPresetsFolder(), presetManager->getFileWildcard(),
                          FileBrowserComponent::openMode | FileBrowserComponent::canSelectFiles
                              | FileBrowserComponent::canSelectMultipleItems },
                        [safeThis] (const Array<File>& chosen)
                        {
                            if (safeThis == nullptr || chosen.isEmpty())
                                return;

                            StringArray paths;

                            for (const auto& file : chosen)
                                paths.add (file.getFullPathName());

                            safeThis->importPresets (paths);
                        });
}

void PresetMenuComponent::showImportFolderDialog()
{
    SafePointer<PresetMenuComponent> safeThis (this);
    fileChoosers->open ({ importTitle, presetManager->getPresetsFolder(), {},
                          FileBrowserComponent::openMode | FileBrowserComponent::canSelectDirectories },
                        [safeThis] (const Array<File>& chosen)
                        {
                            if (safeThis == nullptr || chosen.isEmpty())
                                return;

                            const auto folder = chosen.getFirst();

                            if (folder.getFullPathName().isEmpty() || ! folder.exists())
                                return;

                            // a link back up the tree must not make the search endless
                            const auto files = folder.findChildFiles (File::findFiles, true, safeThis->presetManager->getFileWildcard(),
                                                                      File::FollowSymlinks::noCycles);
                            StringArray paths;

                            for (const auto& file : files)
                                paths.add (file.getFullPathName());

                            if (! paths.isEmpty())
                                safeThis->importPresets (paths);
                        });
}

void PresetMenuComponent::importPresets (const StringArray& paths)
{
    auto window = std::make_unique<AlertWindow> (importTitle, String(), MessageBoxIconType::NoIcon);
    addBankChooser (*window, presetManager->getUserBanks(), "Bank");
    window->addButton ("Cancel", 0);
    window->addButton ("Import", 1);

    SafePointer<PresetMenuComponent> safeThis (this);
    dialog.show (std::move (window), [safeThis, paths] (int result, AlertWindow& answered)
    {
        if (safeThis == nullptr || result != 1)
            return;

        const auto bank = answered.getComboBoxComponent ("bank_name")->getText();
        const auto bankFolder = safeThis->presetManager->getUserBankFolder (bank);

        if (bankFolder == File())
        {
            safeThis->showMessage (MessageBoxIconType::WarningIcon, importTitle,
                                   "No preset was imported: \"" + bank + "\" cannot be used as a bank name");
            return;
        }

        safeThis->importInto (bankFolder, paths);
    });
}

void PresetMenuComponent::importInto (const File& bankFolder, const StringArray& paths)
{
    int copied = 0;

    for (const auto& path : paths)
    {
        // only presets of this product, under a name the preset folder can hold
        const File source (path);
        const auto target = presetManager->getPresetFileForName (bankFolder, source.getFileNameWithoutExtension());

        if (target != File() && presetManager->isValidPresetFile (source) && source.copyFileTo (target))
            ++copied;
    }

    rebuildPresetMenus();

    const auto failed = paths.size() - copied;
    auto message = String (copied) + " preset/s imported";

    if (failed > 0)
        message << "\n" << failed << " could not be imported";

    showMessage (failed > 0 ? MessageBoxIconType::WarningIcon : MessageBoxIconType::InfoIcon, importTitle, message);
}

//==============================================================================
void PresetMenuComponent::showNewPresetDialog()
{
    auto window = std::make_unique<AlertWindow> ("New preset", String(), MessageBoxIconType::NoIcon);
    applyLook (*window, dialogLookAndFeel.get());
    applyLook (addBankChooser (*window, presetManager->getUserBanks(), "Bank"), comboBoxLookAndFeel.get());
    window->addTextEditor ("preset_name", "New Preset", "Preset");
    window->addButton ("Cancel", 0);
    window->addButton ("Save", 1, KeyPress (KeyPress::returnKey));

    SafePointer<PresetMenuComponent> safeThis (this);
    dialog.show (std::move (window), [safeThis] (int result, AlertWindow& answered)
    {
        if (safeThis != nullptr && result == 1)
            safeThis->saveNewPreset (answered.getComboBoxComponent ("bank_name")->getText(),
                                     answered.getTextEditorContents ("preset_name"));
    });
}

void PresetMenuComponent::saveNewPreset (const String& bank, const String& name)
{
    // both names go through the model's rules before anything is created
    const auto folder = PresetManagerModel::isSafeName (name) ? presetManager->getUserBankFolder (bank) : File();
    const auto file = presetManager->getPresetFileForName (folder, name);

    if (file == File())
    {
        showSaveError();
        return;
    }

    if (! file.existsAsFile())
    {
        writePresetFile (file);
        return;
    }

    SafePointer<PresetMenuComponent> safeThis (this);
    confirmOverwriteExisting ([safeThis, file] { if (safeThis != nullptr) safeThis->writePresetFile (file); });
}

void PresetMenuComponent::confirmOverwriteExisting (std::function<void()> onYes)
{
    auto window = std::make_unique<AlertWindow> ("New preset", "Overwrite existing preset?", MessageBoxIconType::QuestionIcon);
    applyLook (*window, dialogLookAndFeel.get());
    window->addButton ("No", 0);
    window->addButton ("Yes", 1);

    dialog.show (std::move (window), [onYes = std::move (onYes)] (int result, AlertWindow&)
    {
        if (result == 1)
            onYes();
    });
}

bool PresetMenuComponent::writePresetFile (const File& file)
{
    bool written = false;

    if (! onPresetWillBeSaved)
    {
        written = presetManager->savePresetAs (file);
    }
    else if (file.hasFileExtension (presetManager->fileExtension) && ! file.isDirectory())
    {
        // the same document as the model writes, handed to the hook first
        if (auto document = processor->buildPresetXml())
        {
            document->removeAttribute ("type");
            onPresetWillBeSaved (document.get());
            written = document->writeTo (file);
        }
    }

    if (! written)
    {
        showSaveError();
        return false;
    }

    rebuildPresetMenus();
    presetManager->loadPreset (file, false);
    return true;
}

//==============================================================================
void PresetMenuComponent::showOverwritePresetDialog()
{
    auto window = std::make_unique<AlertWindow> ("Overwrite Preset", "Are you sure you want to overwrite current preset?",
                                                 MessageBoxIconType::NoIcon);
    window->addButton ("No", 0);
    window->addButton ("Yes", 1, KeyPress (KeyPress::returnKey));

    SafePointer<PresetMenuComponent> safeThis (this);
    dialog.show (std::move (window), [safeThis] (int result, AlertWindow&)
    {
        if (safeThis == nullptr || result != 1)
            return;

        auto& model = *safeThis->presetManager;
        bool written = false;

        if (! safeThis->writeCurrentPresetDirectly)
        {
            written = model.saveCurrentPreset();
        }
        else if (const auto current = model.getCurrentPresetFile(); model.isValidPresetFile (current))
        {
            // the document as it stands, root attributes and all
            if (auto document = safeThis->processor->buildPresetXml())
            {
                if (safeThis->onPresetWillBeSaved)
                    safeThis->onPresetWillBeSaved (document.get());

                written = document->writeTo (current);
            }
        }
        else
        {
            return; // no preset file to write into
        }

        // the changes stay marked as unsaved until they are on disk
        if (written)
            model.setPresetChanged (false);
        else
            safeThis->showSaveError();
    });
}

bool PresetMenuComponent::canDeleteCurrentPreset() const
{
    // only a preset file of this product inside the preset folder
    const auto current = presetManager->getCurrentPresetFile();
    return presetManager->isValidPresetFile (current) && current.isAChildOf (presetManager->getPresetsFolder());
}

void PresetMenuComponent::deleteCurrentPreset()
{
    if (presetManager->isFactoryPreset (presetManager->getCurrentPresetFile()))
    {
        showMessage (MessageBoxIconType::InfoIcon, deleteTitle, "You can't delete factory presets");
        return;
    }

    if (! canDeleteCurrentPreset())
    {
        showMessage (MessageBoxIconType::InfoIcon, deleteTitle, "Only presets in the preset folder can be deleted");
        return;
    }

    auto window = std::make_unique<AlertWindow> (deleteTitle, "Delete current preset?", MessageBoxIconType::QuestionIcon);
    window->addButton ("No", 0);
    window->addButton ("Yes", 1);
    applyLook (*window, dialogLookAndFeel.get());

    SafePointer<PresetMenuComponent> safeThis (this);
    dialog.show (std::move (window), [safeThis] (int result, AlertWindow&)
    {
        if (safeThis == nullptr || result != 1)
            return;

        auto& model = *safeThis->presetManager;
        const auto current = model.getCurrentPresetFile();

        // the answer comes later: the preset may have changed meanwhile
        if (model.isFactoryPreset (current) || ! safeThis->canDeleteCurrentPreset())
            return;

        if (! current.deleteFile())
        {
            safeThis->showMessage (MessageBoxIconType::WarningIcon, deleteTitle, "The preset could not be deleted");
            return;
        }

        model.loadPreset (model.getDefaultPresetFile(), false);
        safeThis->rebuildPresetMenus();
    });
}

void PresetMenuComponent::revealPresetsFolder()
{
    presetManager->getPresetsFolder().revealToUser();
}

} // namespace juce
