/*
 * Builds preset popup menus from preset folders and, beside them, a flat list of entries in the
 * same order. Each entry's 1-based position is also its menu item id. addPresetFolder recurses
 * through sub-folders, sorting each level with listFolder and handing valid preset files to
 * addPresetItem, which appends the entry and the item together. findPresetId, getFile and
 * getNeighbourOfCurrent read that list back against the model's current preset. clear must
 * therefore run before the menus are rebuilt, or new ids continue from the old count.
 */
#include "PresetList.h"

#include <algorithm>

namespace juce
{

PresetList::PresetList (PresetManagerModel& model) : presetManager (model) {}

void PresetList::clear()
{
    entries.clear();
    entries.minimiseStorageOverheads();
}

void PresetList::addPresetItem (const File& file, PopupMenu& menu)
{
    // Ids follow the list size, so the third preset added gets id 3 and sits at index 2, which
    // getFile relies on.
    const auto id = entries.size() + 1;
    entries.add ({ id, file.getFullPathName() });

    PopupMenu::Item item (file.getFileNameWithoutExtension());
    item.itemID = id;
    item.isTicked = presetManager.isCurrentPreset (file);

    if (presetIcon.isValid())
    {
        auto icon = std::make_unique<DrawableImage>();
        icon->setImage (presetIcon);
        item.image = std::move (icon);
    }

    menu.addItem (std::move (item));
}

Array<File> PresetList::listFolder (const File& folder) const
{
    auto children = folder.findChildFiles (File::findFilesAndDirectories, false, "*");

    if (sortFoldersFirst)
    {
        File::NaturalFileComparator foldersFirst { true };
        children.sort (foldersFirst, true);
    }
    else
    {
        // Stable, so files the preset model ranks equal keep the order findChildFiles returned
        // them in.
        std::stable_sort (children.begin(), children.end(),
                          [] (const File& a, const File& b) { return comparePresetFiles (a, b) < 0; });
    }

    return children;
}

void PresetList::addPresetFolder (const File& folder, PopupMenu& menu)
{
    const auto current = presetManager.getCurrentPresetFile();

    for (const auto& child : listFolder (folder))
    {
        if (child.isDirectory())
        {
            // filled first, so its presets come before those of the children that follow
            PopupMenu subMenu;
            addPresetFolder (child, subMenu);
            menu.addSubMenu (getFolderDisplayName (child.getFileName()), subMenu, true, nullptr,
                             current.isAChildOf (child));
        }
        else if (presetManager.isValidPresetFile (child))
        {
            addPresetItem (child, menu);
        }
    }
}

int PresetList::findPresetId (const String& path) const
{
    // Searching from the end means a path listed twice yields its later id.
    for (int i = entries.size(); --i >= 0;)
        if (entries.getReference (i).path == path)
            return entries.getReference (i).id;

    return -1;
}

File PresetList::getFile (int id) const
{
    if (id < 1 || id > entries.size())
        return {};

    return File (entries.getReference (id - 1).path);
}

File PresetList::getNeighbourOfCurrent (int step) const
{
    // The current preset is found by full path. For example, with five entries and the current
    // preset at id 5, step +1 gives index 5, clamped to 4, so the current preset itself is
    // returned.
    const auto id = findPresetId (presetManager.getCurrentPresetFile().getFullPathName());

    if (id == -1 || entries.isEmpty())
        return {};

    // the current entry sits at index id - 1
    const auto index = jlimit (0, entries.size() - 1, id - 1 + step);
    return File (entries.getReference (index).path);
}

} // namespace juce
