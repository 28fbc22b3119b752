#pragma once

#include "PresetListing.h"
#include "PresetSelectionComponent.h"
#include "processor/QBXMidiMapping.h"
#include "processor/models/PresetManagerModel.h"
#include "ui/widgets/FileChoosers.h"
#include "ui/widgets/OwnedAlert.h"
#include "ui/lookandfeel/PopupMenuLookAndFeel.h"
#include "ui/widgets/QBXComponentBase.h"

namespace juce
{

/** The generic preset bar: a selection row with previous and next, a menu of every preset
    opened from the name, a MIDI-learn menu on a right-click, and the preset and file dialogs
    (load, import, export, save as new, overwrite, delete). It follows every preset load
    through the model, whoever caused it. Every load, save, listing and file name goes
    through the preset model's rules, so nothing is written outside the preset folder except
    an export to a file the user chose. Menus, choosers and questions never run a modal loop.
    Message thread only. */
class PresetMenuComponent : public QBXComponentBase,
                            public PresetManagerModel::Listener,
                            private Timer
{
public:
    PresetMenuComponent (PreseteableProcessor* processorToUse, PresetManagerModel* model);
    ~PresetMenuComponent() override;

    void currentPresetChanged (File newPresetFile) override;
    void resized() override;

    /** While the bar has a parent, it looks at the model's changed flag every
        selectionTimerMilliseconds (the flag is set from any thread, without telling anyone);
        without one (an editor that only uses its commands) it runs no timer. */
    void parentHierarchyChanged() override;
    bool isFollowingChanges() const noexcept { return isTimerRunning(); }

    /** Puts the accent and fill colours on the row, its menus and its dialogs. */
    virtual void setColours (Colour accentColour, Colour fillColour);

    /** Lists the preset folders anew into the menus and the flat list. */
    void rebuildPresetMenus();

    void loadPreviousPreset();
    void loadNextPreset();

    /** A press on the name: the left button opens the preset menu, the right one the MIDI-learn
        menu while that is enabled. */
    void handleNameClicked (const MouseEvent& e);

    /** What the preset menu's answer does: a command, or loading the picked preset. */
    void handlePresetMenuResult (int result);

    /** What a right-click on the name offers to learn: loading the current preset, under a
        title naming its file. */
    String getPresetLearnTitle() const;
    QBXMidiMapping getPresetLearnMapping() const;

    /** The right-click menu: the title, and "MIDI learn..." handing the mapping on. */
    PopupMenu buildMidiLearnMenu (const String& title, const QBXMidiMapping& mapping);
    void showMidiLearnMenu (const String& title, const QBXMidiMapping& mapping);

    /** The name in italics while a preset that is no factory preset has unsaved changes. */
    void refreshPresetNameStyle();

    //==============================================================================
    // The dialogs. Each answers later; none blocks.
    void showLoadPresetDialog();
    void showExportPresetDialog();
    void showImportPresetsDialog();
    void showImportFolderDialog();

    /** Asks for a user bank, copies the preset files there, and says how many were copied and
        how many were not. */
    void importPresets (const StringArray& paths);

    void showNewPresetDialog();

    /** Writes a new preset of that name into that bank, asking first when one exists. A name
        or bank that cannot name a file inside the preset folder is refused with the save
        error. */
    void saveNewPreset (const String& bank, const String& name);

    /** Asks "Overwrite existing preset?" and runs onYes when the answer is Yes. */
    void confirmOverwriteExisting (std::function<void()> onYes);

    /** Writes the processor's preset into the file and loads it; says so when the write fails. */
    bool writePresetFile (const File& file);

    void showOverwritePresetDialog();
    void deleteCurrentPreset();
    void revealPresetsFolder();

    //==============================================================================
    static constexpr int selectionTimerMilliseconds = 33;
    static constexpr int presetMenuMinimumWidth = 195;

    /** Shares of the bar's width: the menu font height and the margin around the row. */
    static constexpr float menuFontRatio = 0.05f;
    static constexpr float marginRatio = 0.007f;

    static constexpr uint32 debugColourValue = 0xff5f9ea0;

    std::function<void (QBXMidiMapping)> onMidiLearn;
    std::function<void (XmlElement*)> onPresetWillBeSaved;

    // Preset items take the ids 1, 2, 3 ... of their place in the list, so the commands take
    // ids below 1: however many presets there are, a pick never runs a command.
    int overwriteCommandId = -1;
    int saveAsCommandId = -2;
    int openFolderCommandId = -3;
    int importCommandId = -4;
    int exportCommandId = -5;

    bool midiLearnEnabled = true;
    bool useDefaultLookAndFeel = false;
    bool sortFoldersFirst = true;
    bool showSaveCommands = false;
    bool showFileCommands = false;
    bool showFactoryPresets = true;
    bool showCommunityPresets = true;
    bool showCollaboratorPresets = false;
    bool writeCurrentPresetDirectly = false;
    Image presetIcon;

    PresetManagerModel* presetManager = nullptr;
    PreseteableProcessor* processor = nullptr;

    std::unique_ptr<QBX::PopupMenuLookAndFeel> menuLookAndFeel;
    std::unique_ptr<QBX::PopupMenuLookAndFeel> comboBoxLookAndFeel;
    std::unique_ptr<QBX::PopupMenuLookAndFeel> dialogLookAndFeel;
    std::unique_ptr<PresetSelectionComponent> presetSelection;
    std::unique_ptr<PopupMenu> presetMenu;
    std::unique_ptr<PopupMenu> factoryMenu;
    std::unique_ptr<PopupMenu> collaboratorMenu;
    std::unique_ptr<PopupMenu> communityMenu;
    std::unique_ptr<PopupMenu> userMenu;
    /** Every preset of the four trees in menu order; entry i has the id i + 1. */
    Array<PresetListEntry> presetList;

    /** Opens the file choosers; a test puts in its own to answer them. */
    std::unique_ptr<QBX::FileChoosers> fileChoosers = std::make_unique<QBX::NativeFileChoosers>();

    /** The question now open; declared after the looks it may use, so it closes first. */
    QBX::OwnedAlert dialog;

private:
    void timerCallback() override;
    void createControls();
    void addCommandItems();
    void showSaveError();
    void showMessage (MessageBoxIconType icon, const String& title, const String& message);
    void importInto (const File& bankFolder, const StringArray& paths);
    bool canDeleteCurrentPreset() const;
    void applyLook (Component& component, LookAndFeel* look) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetMenuComponent)
};

} // namespace juce
