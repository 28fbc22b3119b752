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
};

} // namespace juce
