/*
 * Free functions that build preset menus and, in the same order, a flat list of entries that the
 * caller owns and passes in. addPresetFolder starts a recursion through addFolder, which sorts
 * each folder's children with sortedChildren and descends into sub-folders. It hands each valid
 * preset file to addPresetItem, which appends an entry and a menu item sharing one id.
 * findPresetId, getPresetFile, getNeighbourPreset and loadNeighbourPreset read the list back. The
 * caller must empty the list before rebuilding, so that ids stay equal to 1-based positions.
 */
#include "PresetListing.h"

#include <filesystem>

namespace juce
{
namespace PresetListing
{

namespace
{
    // Caches isDirectory once per child so the sort below does not ask the file system on every
    // comparison.
    struct Child
    {
        File file;
        bool isFolder = false;
    };

    int compareByName (const Child& a, const Child& b)
    {
        if (a.isFolder != b.isFolder)
            return a.isFolder ? -1 : 1;

        const auto& pathA = a.file.getFullPathName();
        const auto& pathB = b.file.getFullPathName();

        // Letter case is ignored and digit runs compare as numbers, so "Pad 2" sorts before "Pad
        // 10".
        if (const auto natural = pathA.compareNatural (pathB, false); natural != 0)
            return natural;

        // names that differ only in letter case can sit side by side here: keep them in a
        // fixed order all the same
        return pathA.compare (pathB);
    }

    Array<Child> sortedChildren (const File& folder, PresetFolderOrder order)
    {
        Array<Child> children;

        for (const auto& file : folder.findChildFiles (File::findFilesAndDirectories, false, "*"))
            children.add ({ file, file.isDirectory() });

        // Stable, so children that compare equal keep the order findChildFiles gave them.
        std::stable_sort (children.begin(), children.end(), [order] (const Child& a, const Child& b)
        {
            return (order == PresetFolderOrder::presetOrder ? comparePresetFiles (a.file, b.file)
                                                            : compareByName (a, b)) < 0;
        });

        return children;
    }

    /** The folder's own path with every link resolved, to recognise it when reached again. */
    String resolvedPath (const File& folder)
    {
        std::error_code error;
        // On failure, such as a path that does not exist, the unresolved path is used instead, so
        // the folder can still be matched by its own path.
        const auto resolved = std::filesystem::canonical (std::filesystem::u8path (folder.getFullPathName().toStdString()), error);
        return error ? folder.getFullPathName() : String (CharPointer_UTF8 (resolved.u8string().c_str()));
    }

    void addFolder (const PresetManagerModel& model, Array<PresetListEntry>& list, const File& folder,
                    PopupMenu& menu, PresetFolderOrder order, const ItemDecorator& decorate,
                    StringArray& openFolders)
    {
        const auto self = resolvedPath (folder);

        // openFolders holds the resolved paths of the folders on the current recursion path, so a
        // link back to any of them is skipped.
        if (openFolders.contains (self))
            return;

        openFolders.add (self);
        const auto current = model.getCurrentPresetFile();

        for (const auto& child : sortedChildren (folder, order))
        {
            if (child.isFolder)
            {
                // the sub-folder's presets enter the list before those of the children after it
                PopupMenu subMenu;
                addFolder (model, list, child.file, subMenu, order, decorate, openFolders);
                menu.addSubMenu (getFolderDisplayName (child.file.getFileName()), subMenu, true, Image(),
                                 current.isAChildOf (child.file));
            }
            else if (model.isValidPresetFile (child.file))
            {
                addPresetItem (model, list, child.file, menu, decorate);
            }
        }

        // Removed on the way out, so only ancestors block entry: a folder linked from two sibling
        // places is listed under both.
        openFolders.removeString (self);
    }
}

void addPresetItem (const PresetManagerModel& model, Array<PresetListEntry>& list,
                    const File& file, PopupMenu& menu, const ItemDecorator& decorate)
{
    const auto id = list.size() + 1;
    list.add ({ id, file.getFullPathName() });

    PopupMenu::Item item (file.getFileNameWithoutExtension());
    item.itemID = id;
    item.isEnabled = true;
    item.isTicked = model.isCurrentPreset (file);

    // Runs after the id and tick are set, so a decorator can read them; an empty function is
    // skipped.
    if (decorate)
        decorate (item);

    menu.addItem (std::move (item));
}

void addPresetFolder (const PresetManagerModel& model, Array<PresetListEntry>& list,
                      const File& folder, PopupMenu& menu, PresetFolderOrder order,
                      const ItemDecorator& decorate)
{
    // A fresh set per call, so separate top-level calls never block each other's folders.
    StringArray openFolders;
    addFolder (model, list, folder, menu, order, decorate, openFolders);
}

int findPresetId (const Array<PresetListEntry>& list, const String& path)
{
    for (int i = list.size(); --i >= 0;)
        if (list.getReference (i).path == path)
            return list.getReference (i).id;

    return -1;
}

File getNeighbourPreset (const Array<PresetListEntry>& list, const PresetManagerModel& model, int step)
{
    const auto id = findPresetId (list, model.getCurrentPresetFile().getFullPathName());

    if (id == -1 || list.isEmpty())
        return {};

    // For example, with 4 entries and the current preset at id 1, step -1 gives index -1, clamped
    // to 0: the current preset itself.
    const auto index = jlimit (0, list.size() - 1, id - 1 + step);
    return File (list.getReference (index).path);
}

void loadNeighbourPreset (const Array<PresetListEntry>& list, PresetManagerModel& model, int step)
{
    const auto file = getNeighbourPreset (list, model, step);

    // An empty File means the current preset was not found in the list, so nothing is loaded then.
    if (file != File())
        model.loadPreset (file, false);
}

File getPresetFile (const Array<PresetListEntry>& list, int id)
{
    // Ids below 1, such as the bars' negative command ids, and ids past the end both give an empty
    // File.
    if (id < 1 || id > list.size())
        return {};

    return File (list.getReference (id - 1).path);
}

bool isModifiedUserPreset (const PresetManagerModel& model)
{
    // the factory test reads the file, so it is made only while there is a change to show
    return model.isPresetChanged() && ! model.isFactoryPreset (model.getCurrentPresetFile());
}

} // namespace PresetListing
} // namespace juce
