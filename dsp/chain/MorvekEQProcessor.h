#pragma once

#include "../QBXProcessorBase.h"

/** The "EQ" stage: low shelf, mid peak, high shelf. Passes audio through until it lands. */
class MorvekEQProcessor : public juce::QBXProcessorBase
{
public:
    MorvekEQProcessor() = default;
    ~MorvekEQProcessor() override = default;

    void setLowShelfGain (float gain) noexcept       { lowShelfGain.store (gain, std::memory_order_relaxed); }
    void setMidPeakGain (float gain) noexcept        { midPeakGain.store (gain, std::memory_order_relaxed); }
    void setHighShelfGain (float gain) noexcept      { highShelfGain.store (gain, std::memory_order_relaxed); }
    void setLowShelfFrequency (float hz) noexcept    { lowShelfFrequency.store (hz, std::memory_order_relaxed); }
    void setMidPeakFrequency (float hz) noexcept     { midPeakFrequency.store (hz, std::memory_order_relaxed); }
    void setHighShelfFrequency (float hz) noexcept   { highShelfFrequency.store (hz, std::memory_order_relaxed); }
    void updateFilters() noexcept                    {}
    float getLowShelfGain() const noexcept           { return lowShelfGain.load (std::memory_order_relaxed); }
    float getMidPeakGain() const noexcept            { return midPeakGain.load (std::memory_order_relaxed); }
    float getHighShelfGain() const noexcept          { return highShelfGain.load (std::memory_order_relaxed); }

private:
    std::atomic<float> lowShelfGain { 1.0f }, midPeakGain { 1.0f }, highShelfGain { 1.0f };
    std::atomic<float> lowShelfFrequency { 50.0f }, midPeakFrequency { 195.0f }, highShelfFrequency { 5000.0f };
};
