#pragma once

#include <juce_core/juce_core.h>

/** Names of the processor's non-parameter state, shared by the processor, the preset files
    and the editor. */
namespace StateKeys
{
    /** `id` of the PARAM element that carries the keys below in the state and preset XML. */
    extern const juce::String additionalData;

    extern const juce::String presetPath;
    extern const juce::String presetChanged;
    extern const juce::String presetVersion;
    extern const juce::String guiLastView;
    extern const juce::String inputMode;
    extern const juce::String lastLiveSetFile;
    extern const juce::String lastMidiMappingsFile;
    extern const juce::String paramScene;
    extern const juce::String paramSceneGroup;

    /** Values of "preset_changed". */
    extern const juce::String changed;
    extern const juce::String notChanged;

    /** `data1` of the MIDI mappings that drive the live set. */
    extern const juce::String liveScene;
    extern const juce::String livePrevGroup;
    extern const juce::String liveNextGroup;

    /** Editor settings. */
    extern const juce::String enableAnimation;
    extern const juce::String showWelcomeScreen;
}
