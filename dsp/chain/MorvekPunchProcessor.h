#pragma once

#include "../QBXProcessorBase.h"

/** The "Punch" stage: transient shaping. Passes audio through until its shapers land. */
class MorvekPunchProcessor : public juce::QBXProcessorBase
{
public:
    MorvekPunchProcessor() = default;
    ~MorvekPunchProcessor() override = default;

    /** Attack emphasis of both channel shapers, 0 to 4.5. */
    void setShaperAmount (float newAmount) noexcept  { shaperAmount.store (newAmount, std::memory_order_relaxed); }
    float getShaperAmount() const noexcept           { return shaperAmount.load (std::memory_order_relaxed); }

private:
    std::atomic<float> shaperAmount { 0.0f };
};
