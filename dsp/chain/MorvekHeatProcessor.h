#pragma once

#include "../QBXProcessorBase.h"

/** The "Heat" stage: oversampled waveshaping. Passes audio through until it lands. */
class MorvekHeatProcessor : public juce::QBXProcessorBase
{
public:
    MorvekHeatProcessor() = default;
    ~MorvekHeatProcessor() override = default;

    void setAmount (float scaledAmount) noexcept     { amount.store (scaledAmount, std::memory_order_relaxed); }
    void setMode (int newMode) noexcept              { mode.store (newMode, std::memory_order_relaxed); }
    float getAmount() const noexcept                 { return amount.load (std::memory_order_relaxed); }
    int getMode() const noexcept                     { return mode.load (std::memory_order_relaxed); }

private:
    std::atomic<float> amount { 0.0f };
    std::atomic<int> mode { 0 };
};
