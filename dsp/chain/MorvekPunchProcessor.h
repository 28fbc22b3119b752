#pragma once

#include "../TransientShaperModelAProcessor.h"

/** The "Punch" stage: one transient shaper per channel, tuned for fast envelopes
    (about 10 and 1100 samples), with the saturator off. It adds no delay. */
class MorvekPunchProcessor : public juce::QBXProcessorBase
{
public:
    MorvekPunchProcessor();
    ~MorvekPunchProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** Attack emphasis of both channel shapers, 0 to 4.5; safe from any thread. */
    void setShaperAmount (float newAmount) noexcept;
    float getShaperAmount() const noexcept  { return shaperAmount.load (std::memory_order_relaxed); }

    static constexpr int maxChannels = 2;

    std::array<QBX::TransientShaperModelAProcessor, maxChannels> shapers;

private:
    std::atomic<float> shaperAmount { 0.0f };
};
