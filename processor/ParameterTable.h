#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** One row of the parameter table. */
struct ParameterInfo
{
    enum class Kind { floating, boolean, choice };

    const juce::String& id;
    const char* name;
    Kind kind;
    juce::NormalisableRange<float> range;   // floats only
    float defaultValue;                      // a float's value, a bool's 0/1, a choice's index
    const char* label;
    juce::StringArray choices;
};

/** The 39 parameters, in the order the host lists them. */
const std::vector<ParameterInfo>& getParameterTable();

/** Value texts of "Boost - Frequency": a 0..100 position shown as the frequency it
    selects, whose top depends on the Boost mode ("Reso" reaches 300 Hz, the others 1046 Hz). */
namespace BoostFrequencyText
{
    juce::String fromValue (float position, int boostMode);
    float toValue (const juce::String& text, int boostMode);
}

/** Builds the parameter for a row. The boost-mode reader feeds the "Boost - Frequency" texts. */
std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterInfo& info, std::function<int()> currentBoostMode);
