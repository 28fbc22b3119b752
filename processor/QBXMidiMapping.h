#pragma once

#include <juce_core/juce_core.h>

namespace juce
{

/** One MIDI mapping: which message (kind and number) triggers which action. */
struct QBXMidiMapping
{
    enum Type { none = 0, setParameter = 1, liveSetAction = 2, loadPreset = 3 };
    enum Signal { noSignal = 0, controllerChange = 1, programChange = 2, noteOn = 3 };

    int type = none;
    int signal = noSignal;
    juce::String data1;
    int custom_value = -1;
    int number = -1;
    int lastValue = -1; // learned velocity; never written to files
};

} // namespace juce
