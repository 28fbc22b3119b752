#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace juce
{

/** What the preset model needs from a processor: a key that marks its presets. */
class PreseteableProcessor
{
public:
    virtual ~PreseteableProcessor() = default;
    virtual juce::String getPresetKey() = 0;
};

/** Knows where preset files live, which one is current and whether it was changed since. */
class PresetManagerModel
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void currentPresetChanged (juce::File newPresetFile) = 0;
    };

    PresetManagerModel (PreseteableProcessor* processorToUse, juce::String product, juce::String maker);

    juce::File getPresetsFolder() const;
    juce::File getDefaultPresetFile() const;

    /** Makes a file current without loading it; an empty path is ignored. */
    void setCurrentPresetFile (const juce::File& file);

    juce::File getCurrentPresetFile() const                 { return currentPresetFile; }
    bool isPresetChanged() const noexcept                   { return presetChanged.load (std::memory_order_relaxed); }
    void setPresetChanged (bool changed) noexcept           { presetChanged.store (changed, std::memory_order_relaxed); }

    void addListener (Listener* listener)                   { listeners.add (listener); }
    void removeListener (Listener* listener)                { listeners.remove (listener); }

    juce::String productName;
    juce::String makerName;
    juce::String defaultPresetName { "Default" };
    juce::String fileExtension { "qbxpreset" };

private:
    juce::File currentPresetFile;
    std::atomic<bool> presetChanged { false }; // set by parameter changes on any thread
    juce::ListenerList<Listener> listeners;
    PreseteableProcessor* processor = nullptr;
};

std::unique_ptr<PresetManagerModel> createPresetManagerModel (PreseteableProcessor* processor);

} // namespace juce
