#pragma once

#include "../QBXProcessorBase.h"

/** The "Body" stage: parallel compression. Passes audio through until it lands. */
class MorvekBodyProcessor : public juce::QBXProcessorBase
{
public:
    MorvekBodyProcessor() = default;
    ~MorvekBodyProcessor() override = default;

    void setAmount (float scaledAmount) noexcept     { amount.store (scaledAmount, std::memory_order_relaxed); }
    float getAmount() const noexcept                 { return amount.load (std::memory_order_relaxed); }

private:
    std::atomic<float> amount { 0.0f };
};
