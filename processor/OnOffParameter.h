#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** An on/off parameter: JUCE's bool parameter, as hosts and their wrappers know it, that reads
    back exactly 0 or 1.

    JUCE's bool keeps whatever normalised value a host sends (0.655 stays 0.655) although it
    means "on"; a host reading values back, or comparing them after restoring a state, would see
    a value the switch never holds, and a restore that finds the switch already on or off would
    leave that odd value in place. Reporting the value the switch stands at avoids both.

    Like any parameter it is written from whichever thread changes it and read from any. */
class OnOffParameter : public juce::AudioParameterBool
{
public:
    using juce::AudioParameterBool::AudioParameterBool;

private:
    float getValue() const override;
};
