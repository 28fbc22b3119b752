#pragma once

#include "SimdLanes.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace QBX
{

/** Two channels of JUCE's single-threaded IIRFilter (the one in juce_audio_basics) with one
    coefficient set, computed side by side in one register. Each channel comes out exactly as
    its own juce::SingleThreadedIIRFilter would leave it: the same order of operations per
    sample, and the same clearing of tiny state values at the end of every block.

    A plain value owned and driven by one module on the audio thread. Until coefficients are
    set, processing leaves the samples alone, as JUCE's filter does. */
class StereoIIRFilter
{
public:
    void setCoefficients (const juce::IIRCoefficients& newCoefficients) noexcept;
    void reset() noexcept                        { state = {}; }

    /** Both channels through their filters; with right null, the left alone (the right
        channel's state is kept). */
    void processSamples (float* left, float* right, int numSamples) noexcept;

    /** One channel through its filter. */
    void processSamples (int channel, float* samples, int numSamples) noexcept;

    static constexpr int numChannels = 2;

private:
    std::array<float, 5> taps {};
    struct ChannelState { float v1 = 0.0f, v2 = 0.0f; };
    std::array<ChannelState, numChannels> state {};
    bool active = false;
};

} // namespace QBX
