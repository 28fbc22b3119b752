#pragma once

#include "../QBXProcessorBase.h"

/** The "Boost" stage: low-end boost. Passes audio through until its filters land. */
class MorvekBoostProcessor : public juce::QBXProcessorBase
{
public:
    MorvekBoostProcessor() = default;
    ~MorvekBoostProcessor() override = default;

    void setAmount (float scaledAmount) noexcept     { amount.store (scaledAmount, std::memory_order_relaxed); }
    void setMode (int newMode) noexcept              { mode.store (newMode, std::memory_order_relaxed); }
    void setFrequency (float position) noexcept      { frequencyValue.store (position, std::memory_order_relaxed); }
    float getAmount() const noexcept                 { return amount.load (std::memory_order_relaxed); }
    int getMode() const noexcept                     { return mode.load (std::memory_order_relaxed); }
    float getFrequencyValue() const noexcept         { return frequencyValue.load (std::memory_order_relaxed); }

private:
    std::atomic<float> amount { 0.0f }, frequencyValue { 0.0f };
    std::atomic<int> mode { 0 };
};
