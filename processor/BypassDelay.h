#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Delays a block by the latency the plug-in reports, so that while it is bypassed or
    switched off the host's delay compensation still lines the track up.

    It is fed on every block, processed or not, so a switch to the delayed path plays the
    input of the moments before the switch rather than silence. Memory is taken in prepare. */
class BypassDelay
{
public:
    void prepare (int numChannels, int maximumDelay);
    void reset();

    /** Remembers the block's samples without changing them. */
    void push (float* const* channels, int numChannels, int numSamples);

    /** Replaces the block by the same channels delayed by delaySamples (clamped to the prepared maximum). */
    void delay (float* const* channels, int numChannels, int numSamples, int delaySamples);

    int getMaximumDelay() const noexcept { return history.getNumSamples() - 1; }

private:
    juce::AudioBuffer<float> history;
    int writePosition = 0;
};
