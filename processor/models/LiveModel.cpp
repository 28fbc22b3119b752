/*
 * Holds a fixed grid of live-set scenes, numGroups groups of numScenes each, built once in the
 * constructor with every scene pointing at the same default preset. selectScene moves the active
 * and browsed position and may notify listeners. toValueTree and fromValueTree map the grid to a
 * "live" tree of "groups", "group" and "scene" elements, which loadLiveSet and saveLiveSet move
 * through TreeFiles. Loading only overwrites slots that already exist, so the grid never grows or
 * shrinks.
 */
#include "LiveModel.h"
#include "../AppFolders.h"
#include "TreeFiles.h"
#include "../StoredPath.h"

namespace juce
{

LiveModel::LiveModel (juce::File defaultScenePreset, juce::String product, juce::String maker)
    : productName (std::move (product)), makerName (std::move (maker))
{
    // Reserves room for 16 groups although only numGroups are added; the array's size stays
    // numGroups.
    groups.ensureStorageAllocated (16);

    for (int g = 0; g < numGroups; ++g)
    {
        auto* group = groups.add (new Group());
        group->id = g;
        group->scenes.ensureStorageAllocated (numScenes);

        for (int s = 0; s < numScenes; ++s)
        {
            auto* scene = group->scenes.add (new Scene());
            scene->preset = defaultScenePreset;
            scene->id = s;
        }
    }
}

juce::File LiveModel::getLiveSetsFolder() const
{
    return QBX::getProductFolder (QBX::AppFolder::appData, makerName, productName).getChildFile ("Live");
}

juce::File LiveModel::getDefaultLiveSetFile() const
{
    return getLiveSetsFolder().getChildFile ("Default." + fileExtension);
}

juce::File LiveModel::getLiveSetFile() const
{
    // A default-constructed File has an empty file name, which marks that no live-set file has
    // been chosen yet.
    return currentFile.getFileName().isNotEmpty() ? currentFile : getDefaultLiveSetFile();
}

LiveModel::Scene* LiveModel::getScene (int groupIndex, int sceneIndex) const
{
    // OwnedArray's operator[] gives nullptr for an index out of range, so negative or too-large
    // indices end here instead of failing.
    if (auto* group = groups[groupIndex])
        return group->scenes[sceneIndex];

    return nullptr;
}

void LiveModel::selectScene (int groupIndex, int sceneIndex, bool notify)
{
    const bool isOtherScene = groupIndex != activeGroup || sceneIndex != activeScene;
    const auto* scene = getScene (groupIndex, sceneIndex);

    // Reselecting the active scene, or choosing a scene whose preset file is missing, changes
    // nothing and notifies nobody.
    if (scene == nullptr || ! scene->preset.existsAsFile() || ! isOtherScene)
        return;

    activeScene = sceneIndex;
    activeGroup = groupIndex;
    browsedGroup = groupIndex;
    browsedScene = sceneIndex;

    if (notify)
        listeners.call ([this] (Listener& l) { l.liveSceneChanged (activeScene, activeGroup); });
}

//==============================================================================
void LiveModel::loadLiveSet (juce::File file)
{
    if (const auto tree = QBX::TreeFiles::read (file, fileExtension, currentFile); tree.isValid())
        fromValueTree (tree);
}

void LiveModel::saveLiveSet()
{
    if (QBX::TreeFiles::chooseFileToSave (currentFile, getDefaultLiveSetFile(), fileExtension))
        writeToFile (currentFile);
}

bool LiveModel::writeToFile (juce::File file) const
{
    return QBX::TreeFiles::write (toValueTree(), file);
}

juce::ValueTree LiveModel::toValueTree() const
{
    juce::ValueTree live ("live");
    live.setProperty ("product", productName, nullptr);

    juce::ValueTree groupsTree ("groups");

    for (const auto* group : groups)
    {
        juce::ValueTree groupTree ("group");
        groupTree.setProperty ("id", group->id, nullptr);
        groupTree.setProperty ("description", group->description, nullptr);

        for (const auto* scene : group->scenes)
        {
            juce::ValueTree sceneTree ("scene");
            sceneTree.setProperty ("id", scene->id, nullptr);
            sceneTree.setProperty ("preset", scene->preset.getFullPathName(), nullptr);
            groupTree.appendChild (sceneTree, nullptr);
        }

        groupsTree.appendChild (groupTree, nullptr);
    }

    live.appendChild (groupsTree, nullptr);
    return live;
}

void LiveModel::fromValueTree (juce::ValueTree tree)
{
    // only elements whose ids name an existing group or scene count; the group's own id stays
    for (const auto groupTree : tree.getChildWithName ("groups"))
    {
        // A group element without an id reads as 0, since a void var converts to 0, and so it
        // updates the first group.
        auto* group = groups[(int) groupTree["id"]];

        if (group == nullptr)
            continue;

        group->description = groupTree["description"].toString();

        for (const auto sceneTree : groupTree)
        {
            const int sceneId = sceneTree["id"];

            if (auto* scene = group->scenes[sceneId])
            {
                // A stored path that is not absolute gives an empty File, so that scene cannot be
                // selected until it is given an existing preset.
                scene->preset = QBX::fileFromStoredPath (sceneTree["preset"].toString());
                scene->id = sceneId;
            }
        }
    }
}

} // namespace juce
