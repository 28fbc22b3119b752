#pragma once

#include "../QBXStereoFilterProcessor.h"

/** The "EQ" stage: a low shelf, a mid peak and a high shelf, run in that order.

    Gains (linear) and frequencies may be set on any thread; they take effect with the
    next updateFilters, which only asks the audio thread to design all three bands from
    the current settings at its next block. prepare designs them for the new sample rate
    at once. */
class MorvekEQProcessor : public juce::QBXProcessorBase
{
public:
    MorvekEQProcessor() = default;
    ~MorvekEQProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    void setLowShelfGain (float gain) noexcept       { lowShelfGain.store (gain, std::memory_order_relaxed); }
    void setMidPeakGain (float gain) noexcept        { midPeakGain.store (gain, std::memory_order_relaxed); }
    void setHighShelfGain (float gain) noexcept      { highShelfGain.store (gain, std::memory_order_relaxed); }
    void setLowShelfFrequency (float hz) noexcept    { lowShelfFrequency.store (hz, std::memory_order_relaxed); }
    void setMidPeakFrequency (float hz) noexcept     { midPeakFrequency.store (hz, std::memory_order_relaxed); }
    void setHighShelfFrequency (float hz) noexcept   { highShelfFrequency.store (hz, std::memory_order_relaxed); }

    /** Designs all three bands from the current settings at the start of the next block. */
    void updateFilters() noexcept                    { designRequest.raise(); }

    float getLowShelfGain() const noexcept           { return lowShelfGain.load (std::memory_order_relaxed); }
    float getMidPeakGain() const noexcept            { return midPeakGain.load (std::memory_order_relaxed); }
    float getHighShelfGain() const noexcept          { return highShelfGain.load (std::memory_order_relaxed); }
    float getLowShelfFrequency() const noexcept      { return lowShelfFrequency.load (std::memory_order_relaxed); }
    float getMidPeakFrequency() const noexcept       { return midPeakFrequency.load (std::memory_order_relaxed); }
    float getHighShelfFrequency() const noexcept     { return highShelfFrequency.load (std::memory_order_relaxed); }

    static constexpr float bandQ = 0.707f;

private:
    void designBands() noexcept;

    std::atomic<float> lowShelfGain { 1.0f }, midPeakGain { 1.0f }, highShelfGain { 1.0f };
    std::atomic<float> lowShelfFrequency { 50.0f }, midPeakFrequency { 195.0f }, highShelfFrequency { 5000.0f };
    juce::QBXFilterDesignRequest designRequest;

    // audio thread only, once prepared
    juce::QBXStereoFilterProcessor lowShelf, highShelf, midPeak;
};
