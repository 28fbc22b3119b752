#pragma once

#include "ui/widgets/FileChoosers.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiMappingModel;

namespace juce
{

class LiveModel;
class PresetMenuComponent;

/** The editor's context menu, in up to three sections ("Presets", "Live", "MIDI"), with the
    file dialogs of its live-set and MIDI-mapping commands. The editor owns it and the menu it
    builds; the menu's actions reach it through a weak reference, so an action that comes
    after the editor closed does nothing. Message thread only. */
class QBXEditorMenu
{
public:
    QBXEditorMenu (PresetMenuComponent& presetBar, LiveModel& liveModel, MidiMappingModel& mappingModel);
    ~QBXEditorMenu();

    /** Clears the menu and adds the sections that are switched on, in that order. */
    void build (PopupMenu& menu, bool showPresetsSection, bool liveSetsEnabled, bool midiMappingsEnabled);

    void showLoadLiveSetDialog();
    void showSaveLiveSetDialog();

    /** Empties every scene's preset; the groups, their names and the file stay. */
    void clearLiveSetScenes();

    void showLoadMidiMappingsDialog();

    /** Writes the mappings into the chosen file, which then becomes the model's current file
        without being read again (reading appends, which would double the list). */
    void showSaveMidiMappingsDialog();

    /** Opens the file choosers; a test puts in its own to answer them. */
    std::unique_ptr<QBX::FileChoosers> fileChoosers = std::make_unique<QBX::NativeFileChoosers>();

private:
    /** Shows a chooser for a model's files in its folder (created when missing) and hands the
        chosen file on; a cancelled chooser does nothing. */
    void chooseFile (const String& title, const File& folder, const String& wildcard, bool forSaving,
                     std::function<void (const File&)> use);

    PresetMenuComponent& presetBar;
    LiveModel& liveModel;
    MidiMappingModel& mappingModel;

    JUCE_DECLARE_WEAK_REFERENCEABLE (QBXEditorMenu)
    JUCE_DECLARE_NON_COPYABLE (QBXEditorMenu)
};

} // namespace juce
