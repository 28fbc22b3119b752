#pragma once

#include "QBXProcessorBase.h"

namespace QBX
{

/** 10^(dB/20) in single precision, with anything at or below -100 dB silent. */
float decibelsToGain (float decibels) noexcept;

/** A gain set in decibels and smoothed linearly.

    setGainDecibels may run on any thread; it only publishes the new target, which the
    audio thread moves the ramp towards at the start of its next block. */
class GainProcessor : public juce::QBXProcessorBase
{
public:
    GainProcessor();
    ~GainProcessor() override = default;

    void prepareToPlay (double newSampleRate, int newMaximumBlockSize) override;
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    void setGainDecibels (float decibels);

    float getTargetGain() const noexcept { return targetGain.load (std::memory_order_relaxed); }
    float getCurrentGain() const noexcept { return gain.getCurrentValue(); }

    float smoothingTime = 0.01f;
    float blend = 1.0f;

private:
    void restartRamp (double rate);

    std::atomic<float> targetGain { 1.0f };
    juce::LinearRamp gain { 1.0f };
};

} // namespace QBX
