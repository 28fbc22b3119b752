#pragma once

#include "../QBXProcessorBase.h"

/** The "Width" stage: stereo widening and narrowing. Passes audio through until it lands. */
class MorvekWidthProcessor : public juce::QBXProcessorBase
{
public:
    MorvekWidthProcessor() = default;
    ~MorvekWidthProcessor() override = default;

    void setWidth (float newWidth, float newMagnitude) noexcept
    {
        width.store (newWidth, std::memory_order_relaxed);
        magnitude.store (newMagnitude, std::memory_order_relaxed);
    }
    void setUseHighPass (bool shouldUse) noexcept    { useHighPass.store (shouldUse, std::memory_order_relaxed); }
    void setHighPassFrequency (float hz) noexcept    { highPassFrequency.store (hz, std::memory_order_relaxed); }
    void updateCrossover() noexcept                  {}
    float getWidth() const noexcept                  { return width.load (std::memory_order_relaxed); }
    float getMagnitude() const noexcept              { return magnitude.load (std::memory_order_relaxed); }

private:
    std::atomic<float> width { 50.0f }, magnitude { 1.0f }, highPassFrequency { 60.0f };
    std::atomic<bool> useHighPass { false };
};
