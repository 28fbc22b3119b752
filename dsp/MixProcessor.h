#pragma once

#include "QBXProcessorBase.h"

namespace QBX
{

/** Dry/wet blend: process() takes the dry signal as input and the processed signal as
    output, and leaves (1 - m) dry + m processed in the output.

    The share m may be set from any thread; the audio thread takes it up at the start of
    its next block and ramps there over 0.05 s. */
class MixProcessor : public juce::QBXProcessorBase
{
public:
    MixProcessor() = default;
    ~MixProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** Target share of the processed signal, 0 to 1. */
    void setTarget (float processedShare) noexcept { target.store (processedShare, std::memory_order_relaxed); }
    float getTarget() const noexcept               { return target.load (std::memory_order_relaxed); }
    float getCurrentValue() const noexcept         { return mix.getCurrentValue(); }

private:
    std::atomic<float> target { 1.0f };
    juce::LinearRamp mix { 1.0f };
};

} // namespace QBX
