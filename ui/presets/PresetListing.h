#pragma once

#include "processor/models/PresetManagerModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace juce
{

/** One preset of a preset bar's menus: its item id (its 1-based place in the bar's flat list)
    and the full path of its file. */
struct PresetListEntry
{
    int id = 0;
    String path;
};

/** How the children of one preset folder are ordered in its menu. */
enum class PresetFolderOrder
{
    foldersFirstByName, // every folder before every file, then by name in natural order, letter case ignored
    presetOrder         // the preset model's own order (comparePresetFiles)
};

/** Builds preset menus from the preset folders and, beside them, the flat list of every preset
    in menu order that previous and next walk through. Shared by the preset bars, which list
    files only through these functions and load, save and test them only through the model.
    Message thread only. */
namespace PresetListing
{
    /** The bank a first saved preset goes to, and the report of a save that failed. */
    inline constexpr const char* firstBankName = "Bank 1";
    inline constexpr const char* saveErrorTitle = "Save preset";
    inline constexpr const char* saveErrorMessage = "An error occured while saving your preset";

    /** Lets a bar dress a preset's menu item (an icon, say) before it is added. */
    using ItemDecorator = std::function<void (PopupMenu::Item&)>;

    /** Appends an entry for the file to the list and an item to the menu: the file name
        without extension, the entry's id, ticked when the file is the current preset. */
    void addPresetItem (const PresetManagerModel& model, Array<PresetListEntry>& list,
                        const File& file, PopupMenu& menu, const ItemDecorator& decorate = {});

    /** Adds the folder's presets to the menu in the given order: each sub-folder first filled on
        its own and added as a sub-menu (named by getFolderDisplayName, ticked when the current
        preset lies inside it, shown disabled when it holds nothing), each valid preset file as
        an item. Other files are left out. A missing folder adds nothing. A folder reached again
        through a link inside itself is not entered twice, so no folder tree can make this
        recurse without end. */
    void addPresetFolder (const PresetManagerModel& model, Array<PresetListEntry>& list,
                          const File& folder, PopupMenu& menu, PresetFolderOrder order,
                          const ItemDecorator& decorate = {});

    /** The id of the last entry whose path is exactly the given one; -1 when there is none. */
    int findPresetId (const Array<PresetListEntry>& list, const String& path);

    /** The file of the entry `step` places after (negative: before) the current preset,
        held to the ends of the list (no wrap-around: at an end it names the current preset
        itself); an empty File when the current preset is not in the list. */
    File getNeighbourPreset (const Array<PresetListEntry>& list, const PresetManagerModel& model, int step);

    /** What a bar's previous (step -1) and next (step 1) buttons do: loads the preset that
        getNeighbourPreset names, unless that is the current one; nothing when the current
        preset is not in the list. */
    void loadNeighbourPreset (const Array<PresetListEntry>& list, PresetManagerModel& model, int step);

    /** The file of an item id of the menus, or an empty File for an id the list does not hold. */
    File getPresetFile (const Array<PresetListEntry>& list, int id);

    /** Whether the current preset is a user preset changed since it was loaded or saved: the
        bars show its name in italics then. */
    bool isModifiedUserPreset (const PresetManagerModel& model);
}

} // namespace juce
