/*
 * Runs a preset bar: a selection row, a top preset menu with four folder sub-menus, and the flat
 * presetList whose positions are the menu item ids. rebuildPresetMenus empties the list and every
 * menu, then adds command items, the default preset and the four folder trees through
 * PresetListing. Previous, next and menu picks therefore all resolve ids against the same list.
 * The bar listens to the model for loads and, only while it has a parent, polls the model on a
 * timer to italicise a modified user preset. Menus open asynchronously, and their callbacks hold a
 * SafePointer, so an answer that arrives after the bar is gone is dropped.
 */
#include "PresetMenuComponent.h"

#include "ui/widgets/MenuOpening.h"

namespace juce
{

namespace
{
    // Names of the collaborator and community sub-folders, looked up inside the model's presets
    // folder.
    const char* const collaboratorFolderName = "QBX Collaborators";
    const char* const communityFolderName = "QBX Community";
}

PresetMenuComponent::PresetMenuComponent (PreseteableProcessor* processorToUse, PresetManagerModel* model)
    : presetManager (model), processor (processorToUse)
{
    // Paired with removeListener in the destructor, so the model stops calling this bar before it
    // is destroyed.
    presetManager->addListener (this);
    createControls();

    hasDebugColour = true;
    debugColour = Colour (debugColourValue);

    // The row starts on the current preset's name and style; later changes arrive through
    // currentPresetChanged and the timer.
    presetSelection->setPresetName (presetManager->getCurrentPresetFile().getFileNameWithoutExtension());
    refreshPresetNameStyle();
}

PresetMenuComponent::~PresetMenuComponent()
{
    presetManager->removeListener (this);
    stopTimer();
}

void PresetMenuComponent::createControls()
{
    // Three separate looks, so setColours can give the menus, combo boxes and dialogs different
    // colours from one accent and fill pair.
    menuLookAndFeel = std::make_unique<QBX::PopupMenuLookAndFeel>();
    comboBoxLookAndFeel = std::make_unique<QBX::PopupMenuLookAndFeel>();
    dialogLookAndFeel = std::make_unique<QBX::PopupMenuLookAndFeel>();

    presetSelection = std::make_unique<PresetSelectionComponent>();
    // These callbacks capture this directly; the row is owned by this bar and destroyed with it.
    presetSelection->onPreviousClicked = [this] { loadPreviousPreset(); };
    presetSelection->onNextClicked = [this] { loadNextPreset(); };
    presetSelection->onNameClicked = [this] (const MouseEvent& e) { handleNameClicked (e); };
    presetSelection->onNameEdited = [this] (const String& text)
    {
        // a refused name (unsafe, taken, or a current preset without a file) leaves the file
        // as it was, so the row shows its name again
        if (! presetManager->renameCurrentPreset (text))
            presetSelection->setPresetName (presetManager->getCurrentPresetFile().getFileNameWithoutExtension());
    };
    addAndMakeVisible (*presetSelection);

    factoryMenu = std::make_unique<PopupMenu>();
    collaboratorMenu = std::make_unique<PopupMenu>();
    communityMenu = std::make_unique<PopupMenu>();
    userMenu = std::make_unique<PopupMenu>();
    presetMenu = std::make_unique<PopupMenu>();

    // Only the top menu takes the custom look here; buildMidiLearnMenu applies it to its own menu
    // the same way.
    if (! useDefaultLookAndFeel)
        presetMenu->setLookAndFeel (menuLookAndFeel.get());

    rebuildPresetMenus();
}

void PresetMenuComponent::currentPresetChanged (File newPresetFile)
{
    presetSelection->setPresetName (newPresetFile.getFileNameWithoutExtension());
    // No single-click editing; a double-click starts an edit, and losing focus discards it.
    presetSelection->presetNameLabel.setEditable (false, true, true);
    // Rebuilt so the ticks on items and sub-menus follow the new current preset.
    rebuildPresetMenus();
}

void PresetMenuComponent::parentHierarchyChanged()
{
    // a bar that is no part of a window shows no name; one that joins a window shows the
    // current style at once and follows the changed flag from then on
    if (getParentComponent() == nullptr)
    {
        // Without a parent there is no name to restyle, so polling stops until the bar joins a
        // window again.
        stopTimer();
        return;
    }

    refreshPresetNameStyle();

    // parentHierarchyChanged can fire several times; the check keeps the running timer instead of
    // restarting its interval.
    if (! isTimerRunning())
        startTimer (selectionTimerMilliseconds);
}

void PresetMenuComponent::timerCallback()
{
    // The model's changed flag raises no notification, so this poll is how the style keeps up.
    refreshPresetNameStyle();
}

void PresetMenuComponent::refreshPresetNameStyle()
{
    const auto italic = PresetListing::isModifiedUserPreset (*presetManager);

    auto& label = presetSelection->presetNameLabel;
    auto font = label.getFont();
    // Only the style flag changes, so the label keeps its typeface and height.
    font.setStyleFlags (italic ? Font::italic : Font::plain);
    label.setFont (font);
}

//==============================================================================
void PresetMenuComponent::addCommandItems()
{
    if (showFileCommands)
    {
        presetMenu->addItem (importCommandId, "Import presets...");
        presetMenu->addItem (exportCommandId, "Export current preset...");
        presetMenu->addItem (openFolderCommandId, "Open preset folder");
        presetMenu->addSeparator();
    }

    if (showSaveCommands)
    {
        // Enabled only while the current preset is a modified user preset, the same test that
        // italicises the name.
        presetMenu->addItem (overwriteCommandId, "Overwrite current preset", PresetListing::isModifiedUserPreset (*presetManager));
        presetMenu->addItem (saveAsCommandId, "Save as new preset...");
        presetMenu->addSeparator();
    }
}

void PresetMenuComponent::rebuildPresetMenus()
{
    // The list must be empty before any item is added, since each new id is the list size plus
    // one; a stale list would shift every id.
    presetList.clearQuick();
    presetList.minimiseStorageOverheads();

    for (auto* menu : { presetMenu.get(), factoryMenu.get(), collaboratorMenu.get(), communityMenu.get(), userMenu.get() })
        menu->clear();

    // Commands come first; their negative ids never collide with preset ids.
    addCommandItems();

    const auto order = sortFoldersFirst ? PresetFolderOrder::foldersFirstByName : PresetFolderOrder::presetOrder;
    PresetListing::ItemDecorator withIcon;

    // The icon is copied into the lambda, so later changes to presetIcon take effect only at the
    // next rebuild.
    if (presetIcon.isValid())
        withIcon = [icon = presetIcon] (PopupMenu::Item& item)
        {
            auto drawable = std::make_unique<DrawableImage>();
            drawable->setImage (icon);
            item.image = std::move (drawable);
        };

    const auto defaultPreset = presetManager->getDefaultPresetFile();

    // When it exists, the default preset is added before the trees and so takes id 1.
    if (defaultPreset.existsAsFile())
        PresetListing::addPresetItem (*presetManager, presetList, defaultPreset, *presetMenu, withIcon);

    // all four trees enter the list, whichever the menu shows, so previous and next reach them
    const auto presets = presetManager->getPresetsFolder();
    const std::pair<const char*, PopupMenu*> trees[] { { PresetManagerModel::factoryFolderName, factoryMenu.get() },
                                                       { collaboratorFolderName, collaboratorMenu.get() },
                                                       { communityFolderName, communityMenu.get() },
                                                       { PresetManagerModel::userFolderName, userMenu.get() } };

    for (const auto& [folderName, menu] : trees)
        PresetListing::addPresetFolder (*presetManager, presetList, presets.getChildFile (folderName), *menu, order, withIcon);

    if (showFactoryPresets)
        presetMenu->addSubMenu ("Factory Presets", *factoryMenu, true);

    if (showCollaboratorPresets)
        presetMenu->addSubMenu ("QBX Collaborators", *collaboratorMenu, true);

    if (showCommunityPresets)
        presetMenu->addSubMenu ("QBX Community Presets", *communityMenu, true);

    // User presets are always offered; the other three sub-menus depend on their flags.
    presetMenu->addSubMenu ("User Presets", *userMenu, true);
}

void PresetMenuComponent::loadPreviousPreset()
{
    // -1 and 1 step one entry back or forward through presetList, held at its ends.
    PresetListing::loadNeighbourPreset (presetList, *presetManager, -1);
}

void PresetMenuComponent::loadNextPreset()
{
    PresetListing::loadNeighbourPreset (presetList, *presetManager, 1);
}

//==============================================================================
void PresetMenuComponent::handleNameClicked (const MouseEvent& e)
{
    if (e.mods.isLeftButtonDown())
    {
        // Rebuilt on every left press so the menu shows the files now on disk and the current
        // ticks.
        rebuildPresetMenus();
        QBX::MenuOpening::openWithTheKeyboard (*this, [this]
        {
            // The menu answers after this returns; if the bar is deleted first, safeThis becomes
            // null and the result is dropped.
            SafePointer<PresetMenuComponent> safeThis (this);
            presetMenu->showMenuAsync (PopupMenu::Options().withTargetComponent (this).withMinimumWidth (presetMenuMinimumWidth),
                                       [safeThis] (int result)
                                       {
                                           if (safeThis != nullptr)
                                               safeThis->handlePresetMenuResult (result);
                                       });
        });
    }
    else if (e.mods.isRightButtonDown() && midiLearnEnabled)
    {
        showMidiLearnMenu (getPresetLearnTitle(), getPresetLearnMapping());
    }
}

String PresetMenuComponent::getPresetLearnTitle() const
{
    // getFileName keeps the extension, unlike the name shown in the row.
    return "Preset: " + presetManager->getCurrentPresetFile().getFileName();
}

QBXMidiMapping PresetMenuComponent::getPresetLearnMapping() const
{
    QBXMidiMapping mapping;
    // The mapping names the current preset by its full path in data1; the other numeric fields are
    // set to -1.
    mapping.type = QBXMidiMapping::loadPreset;
    mapping.signal = QBXMidiMapping::noSignal;
    mapping.data1 = presetManager->getCurrentPresetFile().getFullPathName();
    mapping.custom_value = -1;
    mapping.number = -1;
    mapping.lastValue = -1;
    return mapping;
}

void PresetMenuComponent::handlePresetMenuResult (int result)
{
    // Commands use negative ids and 0 means the menu was dismissed. Any other id is looked up in
    // presetList, and an id the list does not hold loads nothing.
    if (result == overwriteCommandId)       showOverwritePresetDialog();
    else if (result == saveAsCommandId)     showNewPresetDialog();
    else if (result == openFolderCommandId) revealPresetsFolder();
    else if (result == importCommandId)     showImportPresetsDialog();
    else if (result == exportCommandId)     showExportPresetDialog();
    else if (result != 0)
    {
        const auto file = PresetListing::getPresetFile (presetList, result);

        if (file != File())
            presetManager->loadPreset (file, true);
    }
}

PopupMenu PresetMenuComponent::buildMidiLearnMenu (const String& title, const QBXMidiMapping& mapping)
{
    PopupMenu menu;

    if (! useDefaultLookAndFeel)
        menu.setLookAndFeel (menuLookAndFeel.get());

    menu.addSectionHeader (title);
    menu.addSeparator();

    SafePointer<PresetMenuComponent> safeThis (this);
    // Also guarded with safeThis, and the mapping is captured by value, so the item stays usable
    // after the caller's mapping is gone.
    menu.addItem ("MIDI learn...", [safeThis, mapping]
    {
        if (safeThis != nullptr && safeThis->onMidiLearn)
            safeThis->onMidiLearn (mapping);
    });

    return menu;
}

void PresetMenuComponent::showMidiLearnMenu (const String& title, const QBXMidiMapping& mapping)
{
    // The built menu is moved into the lambda, so it lives on after this call until MenuOpening
    // runs the lambda.
    QBX::MenuOpening::openWithTheKeyboard (*this, [this, menu = buildMidiLearnMenu (title, mapping)]() mutable
    {
        menu.showMenuAsync (PopupMenu::Options().withTargetComponent (this));
    });
}

//==============================================================================
void PresetMenuComponent::resized()
{
    const auto w = getWidth();
    // For example, a bar 400 pixels wide gives a menu font height of 20.
    menuLookAndFeel->popupFontHeight = (float) w * menuFontRatio;

    // the row fills the bar less a margin on every side, never a negative size
    const auto h = getHeight();
    // For example, width 400 and height 40 give a margin of 2, so the row gets bounds 2, 2, 396,
    // 36; the jmin calls keep each size from dropping below zero.
    const auto margin = (int) ((float) w * marginRatio);
    const auto left = jmin (w, margin);
    const auto top = jmin (h, margin);
    presetSelection->setBounds (left, top, (w - left) - jmin (w - left, margin), (h - top) - jmin (h - top, margin));
}

void PresetMenuComponent::setColours (Colour accentColour, Colour fillColour)
{
    // The fill colour goes on the arrows and the name background; the accent colour goes on
    // highlights and combo boxes.
    presetSelection->arrowLookAndFeel.setColour (TextButton::buttonColourId, fillColour);
    presetSelection->presetNameLabel.setColour (Label::backgroundColourId, fillColour);

    menuLookAndFeel->setColour (PopupMenu::backgroundColourId, fillColour.withAlpha ((uint8) 0xdc));
    menuLookAndFeel->setColour (PopupMenu::highlightedBackgroundColourId, accentColour);

    comboBoxLookAndFeel->setColour (ComboBox::backgroundColourId, accentColour);
    comboBoxLookAndFeel->setColour (ComboBox::buttonColourId, accentColour);
    comboBoxLookAndFeel->setColour (PopupMenu::backgroundColourId, fillColour);
    comboBoxLookAndFeel->setColour (PopupMenu::highlightedBackgroundColourId, accentColour);

    dialogLookAndFeel->setColour (AlertWindow::backgroundColourId, fillColour);
    // Dialog text and outline take a fixed colour, whatever colours are passed in.
    dialogLookAndFeel->setColour (AlertWindow::textColourId, Colour (0xffffffff));
    dialogLookAndFeel->setColour (AlertWindow::outlineColourId, Colour (0xffffffff));
    dialogLookAndFeel->setColour (TextEditor::backgroundColourId, accentColour);
    dialogLookAndFeel->setColour (TextEditor::outlineColourId, Colour (PresetSelectionComponent::nameOutlineColour));
    dialogLookAndFeel->setColour (TextButton::buttonColourId, fillColour);
}

} // namespace juce
