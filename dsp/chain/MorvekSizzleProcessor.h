#pragma once

#include "../QBXProcessorBase.h"

/** The "Sizzle" stage: grit, crush or exciter. Passes audio through until it lands. */
class MorvekSizzleProcessor : public juce::QBXProcessorBase
{
public:
    MorvekSizzleProcessor() = default;
    ~MorvekSizzleProcessor() override = default;

    void setAmount (float scaledAmount) noexcept
    {
        amount.store (scaledAmount, std::memory_order_relaxed);
        active.store (scaledAmount > 0.0f, std::memory_order_relaxed);
    }
    void setMode (int newMode) noexcept              { mode.store (newMode, std::memory_order_relaxed); }
    void resetGrit() noexcept                        {}
    float getAmount() const noexcept                 { return amount.load (std::memory_order_relaxed); }
    int getMode() const noexcept                     { return mode.load (std::memory_order_relaxed); }
    bool isActive() const noexcept                   { return active.load (std::memory_order_relaxed); }

    /** Sample rate the grit delay was sized for: the chain reports its latency from it. */
    double getGritSampleRate() const noexcept        { return sampleRate; }

private:
    std::atomic<float> amount { 0.0f };
    std::atomic<int> mode { 0 };
    std::atomic<bool> active { false };
};
