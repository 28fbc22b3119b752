#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Loads a VST3 bundle through JUCE's VST3 hosting, as a host does: the first plug-in the
    bundle holds, or null with the reason in `error`. Message thread only. */
inline std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const juce::File& bundle, double sampleRate,
                                                            int blockSize, juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());

    if (found.isEmpty())
    {
        error = "no VST3 plug-in in '" + bundle.getFullPathName() + "'";
        return {};
    }

    auto instance = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);

    if (instance == nullptr)
        error = "could not load the plug-in: " + error;

    return instance;
}

/** The same, made ready for stereo blocks of up to `blockSize` samples. */
inline std::unique_ptr<juce::AudioPluginInstance> loadVst3ForStereo (const juce::File& bundle, double sampleRate,
                                                                     int blockSize, juce::String& error)
{
    auto plugin = loadVst3 (bundle, sampleRate, blockSize, error);

    if (plugin != nullptr)
    {
        plugin->setPlayConfigDetails (2, 2, sampleRate, blockSize);
        plugin->prepareToPlay (sampleRate, blockSize);
    }

    return plugin;
}
