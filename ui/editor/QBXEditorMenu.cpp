/*
 * Builds the editor's context menu and runs its live-set and MIDI-mapping file commands. build
 * clears the given menu and adds items whose callbacks hold a weak reference to this object, so a
 * click that arrives after it is destroyed does nothing; the preset items forward to the preset
 * bar. Each file command goes through chooseFile, which opens a chooser asynchronously and passes
 * the first chosen file to a model's load or save step.
 */
#include "QBXEditorMenu.h"

#include "processor/models/LiveModel.h"
#include "processor/models/MidiMappingModel.h"
#include "ui/presets/PresetMenuComponent.h"

namespace juce
{

QBXEditorMenu::QBXEditorMenu (PresetMenuComponent& bar, LiveModel& live, MidiMappingModel& mappings)
    : presetBar (bar), liveModel (live), mappingModel (mappings)
{
}

QBXEditorMenu::~QBXEditorMenu() = default;

void QBXEditorMenu::build (PopupMenu& menu, bool showPresetsSection, bool liveSetsEnabled, bool midiMappingsEnabled)
{
    menu.clear();
    // The callbacks capture this weak reference instead of this, because the popup menu can
    // outlive this object; each callback checks it before acting.
    WeakReference<QBXEditorMenu> self (this);

    // Wraps a member-function command in a checked callback; the preset items below are written
    // out by hand because they call the preset bar, not a member of this class.
    const auto addItem = [&menu, self] (const String& text, void (QBXEditorMenu::*command)())
    {
        menu.addItem (text, [self, command]
        {
            if (auto* editorMenu = self.get())
                (editorMenu->*command)();
        });
    };

    // Sections are added in the fixed order Presets, Live, MIDI, and each false flag skips both
    // its header and its items, so three false flags leave an empty menu.
    if (showPresetsSection)
    {
        menu.addSectionHeader ("Presets");
        menu.addItem ("Load preset...", [self] { if (self != nullptr) self->presetBar.showLoadPresetDialog(); });
        menu.addItem ("Delete current preset...", [self] { if (self != nullptr) self->presetBar.deleteCurrentPreset(); });
        menu.addItem ("Import presets from folder...", [self] { if (self != nullptr) self->presetBar.showImportFolderDialog(); });
        menu.addItem ("Open preset folder", [self] { if (self != nullptr) self->presetBar.revealPresetsFolder(); });
    }

    if (liveSetsEnabled)
    {
        menu.addSectionHeader ("Live");
        addItem ("Load Live Set...", &QBXEditorMenu::showLoadLiveSetDialog);
        addItem ("Save Live Set...", &QBXEditorMenu::showSaveLiveSetDialog);
        addItem ("Clear Current Live Set", &QBXEditorMenu::clearLiveSetScenes);
    }

    if (midiMappingsEnabled)
    {
        menu.addSectionHeader ("MIDI");
        addItem ("Load MIDI Mappings...", &QBXEditorMenu::showLoadMidiMappingsDialog);
        addItem ("Save MIDI Mappings...", &QBXEditorMenu::showSaveMidiMappingsDialog);
    }
}

//==============================================================================
void QBXEditorMenu::chooseFile (const String& title, const File& folder, const String& wildcard, bool forSaving,
                                std::function<void (const File&)> use)
{
    // The folder is created first so that the chooser can open in it even when the model has never
    // saved a file.
    folder.createDirectory();

    const auto flags = forSaving ? FileBrowserComponent::saveMode | FileBrowserComponent::canSelectFiles
                                       | FileBrowserComponent::warnAboutOverwriting
                                 : FileBrowserComponent::openMode | FileBrowserComponent::canSelectFiles;

    WeakReference<QBXEditorMenu> self (this);
    // The result arrives later, and use may capture this, so it runs only while self is still
    // alive; a cancelled chooser gives an empty array, which is ignored.
    fileChoosers->open ({ title, folder, wildcard, flags }, [self, use = std::move (use)] (const Array<File>& chosen)
    {
        if (self != nullptr && ! chosen.isEmpty())
            use (chosen.getFirst());
    });
}

namespace
{
    /** A file saved for a model carries the model's extension, or the model would never read
        it back or save into it again. */
    File withExtension (const File& file, const String& extension)
    {
        // A chosen name without the extension gets it appended, and a name with a different
        // extension has that extension replaced.
        return file.hasFileExtension (extension) ? file : file.withFileExtension (extension);
    }

    void reportFailedSave (const String& title, const String& what)
    {
        AlertWindow::showMessageBoxAsync (MessageBoxIconType::WarningIcon, title, what + " could not be saved");
    }
}

void QBXEditorMenu::showLoadLiveSetDialog()
{
    chooseFile ("Load Live Set", liveModel.getLiveSetsFolder(), liveModel.getFileWildcard(), false,
                [this] (const File& file) { liveModel.loadLiveSet (file); });
}

void QBXEditorMenu::showSaveLiveSetDialog()
{
    chooseFile ("Save Live Set", liveModel.getLiveSetsFolder(), liveModel.getFileWildcard(), true, [this] (const File& chosen)
    {
        const auto file = withExtension (chosen, liveModel.fileExtension);

        // The current file changes only after a successful write, so a failed save leaves it
        // pointing at the previous file.
        if (liveModel.writeToFile (file))
            liveModel.currentFile = file;
        else
            reportFailedSave ("Save Live Set", "The live set");
    });
}

void QBXEditorMenu::clearLiveSetScenes()
{
    for (auto* group : liveModel.groups)
        for (auto* scene : group->scenes)
            scene->preset = File();
}

void QBXEditorMenu::showLoadMidiMappingsDialog()
{
    chooseFile ("Load MIDI Mappings", mappingModel.getMappingsFolder(), mappingModel.getFileWildcard(), false,
                [this] (const File& file) { mappingModel.loadMappings (file); });
}

void QBXEditorMenu::showSaveMidiMappingsDialog()
{
    chooseFile ("Save MIDI Mappings", mappingModel.getMappingsFolder(), mappingModel.getFileWildcard(), true, [this] (const File& chosen)
    {
        const auto file = withExtension (chosen, mappingModel.fileExtension);

        // As with live sets, the current file changes only when the write succeeds.
        if (mappingModel.writeToFile (file))
            mappingModel.currentFile = file;
        else
            reportFailedSave ("Save MIDI Mappings", "The MIDI mappings");
    });
}

} // namespace juce
