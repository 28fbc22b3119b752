#pragma once

#include "QBXProcessorBase.h"

namespace QBX
{

/** Narrows a stereo pair by blending each channel with the other.

    The factor runs from 0 (unchanged) to 1 (both channels carry (L + R) / 2). It may be
    set from any thread; a block reads it once at its start. Anything but two channels
    passes unchanged. */
class NarrowerProcessor : public juce::QBXProcessorBase
{
public:
    NarrowerProcessor() = default;
    ~NarrowerProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    void setFactor (float newFactor) noexcept   { factor.store (newFactor, std::memory_order_relaxed); }
    float getFactor() const noexcept            { return factor.load (std::memory_order_relaxed); }

private:
    std::atomic<float> factor { 0.0f };
};

} // namespace QBX
