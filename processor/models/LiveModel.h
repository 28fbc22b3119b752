#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace juce
{

/** A grid of 10 groups of 6 scenes, each naming a preset file, with the scene in use. */
class LiveModel
{
public:
    static constexpr int numGroups = 10;
    static constexpr int numScenes = 6;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void liveSceneChanged (int sceneIndex, int groupIndex) = 0;
        virtual void liveSetLoaded() {}
    };

    struct Scene
    {
        juce::File preset;
        int id = 0;
    };

    struct Group
    {
        juce::OwnedArray<Scene> scenes;
        int id = 0;
        juce::String description { "Untitled group" };
    };

    LiveModel (juce::File defaultScenePreset, juce::String product, juce::String maker);

    juce::File getLiveSetsFolder() const;
    juce::File getDefaultLiveSetFile() const;

    /** The live-set file in use: the current file, or the default one while none has a name. */
    juce::File getLiveSetFile() const;

    juce::String getFileWildcard() const { return "*." + fileExtension; }

    /** Merges a live-set file into the grid: the groups and scenes it names take its content,
        everything else stays, and no scene is selected. An existing file with the live-set
        extension becomes the current file even when it does not parse. */
    void loadLiveSet (juce::File file);

    /** Writes the grid into the current file (the default file when there is none), but only
        when that file has the live-set extension. */
    void saveLiveSet();

    /** Writes the grid into any file, creating missing folders; the current file stays. */
    bool writeToFile (juce::File file) const;

    juce::ValueTree toValueTree() const;

    /** Reads the groups and scenes that the tree names into the grid (see loadLiveSet). */
    void fromValueTree (juce::ValueTree tree);

    /** Makes a scene the active and browsed one, telling the listeners when asked to. Ignores
        indexes that name no scene, scenes whose preset is not an existing file, and the scene
        that is already active. */
    void selectScene (int groupIndex, int sceneIndex, bool notify);

    /** The scene at these indexes, or null when they name none. */
    Scene* getScene (int groupIndex, int sceneIndex) const;

    void addListener (Listener* listener)       { listeners.add (listener); }
    void removeListener (Listener* listener)    { listeners.remove (listener); }
    bool hasListener (Listener* listener) const { return listeners.contains (listener); }

    int browsedGroup = 0;
    int browsedScene = -1;
    juce::String productName;
    juce::String makerName;
    juce::String fileExtension { "qbxliveset" };
    juce::File currentFile;
    int activeGroup = 0;
    int activeScene = -1;
    juce::OwnedArray<Group> groups;

private:
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (LiveModel)
};

} // namespace juce
