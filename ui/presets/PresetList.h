#pragma once

#include "processor/models/PresetManagerModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{

/** One preset of a preset bar's flat list: its 1-based position, which is also its item id
    in the bar's menu, and the file's full path. */
struct PresetListEntry
{
    int id = 0;
    String path;
};

/** The presets a preset bar offers, as menu trees of the preset folders and as one flat
    list in menu order, which previous and next step through. Every listing and test of a
    file goes through the preset model. Message thread only. */
class PresetList
{
public:
    explicit PresetList (PresetManagerModel& model);

    /** Forgets every entry (menus are cleared by their owner). */
    void clear();

    /** Adds the file as the next entry and as an item of the menu: its name without the
        extension, ticked while it is the current preset, with presetIcon when there is one. */
    void addPresetItem (const File& file, PopupMenu& menu);

    /** Adds the presets of a folder to the menu: sub-folders first filled, each as a
        sub-menu named without its order prefix and ticked while the current preset lies
        inside it; then the valid preset files. A missing folder adds nothing. */
    void addPresetFolder (const File& folder, PopupMenu& menu);

    /** The id of the last entry with exactly this path; -1 when there is none. */
    int findPresetId (const String& path) const;

    /** The file of the entry with this id; an empty File for an id that names none. */
    File getFile (int id) const;

    /** The entry next to the current preset (step -1 before, +1 after), held at the ends of
        the list; an empty File while the current preset is not in the list. */
    File getNeighbourOfCurrent (int step) const;

    const Array<PresetListEntry>& getEntries() const noexcept { return entries; }

    /** Sort a folder with folders first and then by name (the natural order of the full
        paths, letter case ignored); otherwise by the preset model's order rules. */
    bool sortFoldersFirst = true;

    /** Drawn beside every preset item when set. */
    Image presetIcon;

private:
    Array<File> listFolder (const File& folder) const;

    PresetManagerModel& presetManager;
    Array<PresetListEntry> entries;

    JUCE_DECLARE_NON_COPYABLE (PresetList)
};

} // namespace juce
