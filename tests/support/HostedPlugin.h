#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

#include "ProcessorDriving.h"
#include "tools/Vst3Loading.h"

#include <cstdlib>

/** The built VST3 bundle, loaded through JUCE's VST3 hosting as a host would. The
    MORVEK_VST3 environment variable points the tests at another copy (an installed one). */
namespace HostedPlugin
{
    inline juce::File bundle()
    {
        const char* path = std::getenv ("MORVEK_VST3");
        return juce::File (path != nullptr ? juce::String (path) : juce::String (MORVEK_VST3_BUNDLE));
    }

    inline std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 44100.0, int blockSize = 512)
    {
        juce::String error;
        auto instance = loadVst3 (bundle(), sampleRate, blockSize, error);

        if (instance == nullptr)
            ADD_FAILURE() << error;

        return instance;
    }

    using ProcessorDriving::layout;

    /** Loads and prepares the plug-in with a layout; fails the test if either goes wrong. */
    inline std::unique_ptr<juce::AudioPluginInstance> prepared (juce::AudioChannelSet in, juce::AudioChannelSet out,
                                                                double sampleRate = 44100.0, int blockSize = 512)
    {
        auto plugin = load (sampleRate, blockSize);
        if (plugin == nullptr)
            return {};

        if (! plugin->setBusesLayout (layout (in, out)))
        {
            ADD_FAILURE() << "layout refused";
            return {};
        }

        plugin->prepareToPlay (sampleRate, blockSize);
        return plugin;
    }

    inline juce::AudioProcessorParameter* parameter (juce::AudioPluginInstance& plugin, const juce::String& name)
    {
        for (auto* p : plugin.getParameters())
            if (p->getName (100) == name)
                return p;

        ADD_FAILURE() << "no parameter named " << name;
        return nullptr;
    }

    using ProcessorDriving::process;

    /** Sets a parameter to a value in its own units through the host's normalised interface. */
    inline void set (juce::AudioPluginInstance& plugin, const juce::String& name, float normalised)
    {
        if (auto* p = parameter (plugin, name))
            p->setValueNotifyingHost (normalised);
    }
}
