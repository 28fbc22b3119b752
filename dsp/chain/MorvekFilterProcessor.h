#pragma once

#include "../QBXProcessorBase.h"

/** The "Filter" stage: high-pass, low-pass and tilt. Passes audio through until it lands. */
class MorvekFilterProcessor : public juce::QBXProcessorBase
{
public:
    MorvekFilterProcessor() = default;
    ~MorvekFilterProcessor() override = default;

    void setHighPassFrequency (float hz) noexcept    { highPassTarget.store (hz, std::memory_order_relaxed); }
    void setLowPassFrequency (float hz) noexcept     { lowPassTarget.store (hz, std::memory_order_relaxed); }
    void setTilt (float tilt) noexcept               { tiltValue.store (tilt, std::memory_order_relaxed); }
    float getHighPassTarget() const noexcept         { return highPassTarget.load (std::memory_order_relaxed); }
    float getLowPassTarget() const noexcept          { return lowPassTarget.load (std::memory_order_relaxed); }
    float getTilt() const noexcept                   { return tiltValue.load (std::memory_order_relaxed); }

private:
    std::atomic<float> highPassTarget { 16.0f }, lowPassTarget { 20000.0f }, tiltValue { 50.0f };
};
