#pragma once

#include "../QBXProcessorBase.h"

/** The "Clip" stage: oversampled clipper. Passes audio through until it lands. */
class MorvekClipProcessor : public juce::QBXProcessorBase
{
public:
    MorvekClipProcessor() = default;
    ~MorvekClipProcessor() override = default;

    /** Drive of the clipper in dB, 0 to +12. */
    void setDriveDecibels (float decibels) noexcept  { driveDecibels.store (decibels, std::memory_order_relaxed); }
    void setMode (int newMode) noexcept              { mode.store (newMode, std::memory_order_relaxed); }
    float getDriveDecibels() const noexcept          { return driveDecibels.load (std::memory_order_relaxed); }
    int getMode() const noexcept                     { return mode.load (std::memory_order_relaxed); }

private:
    std::atomic<float> driveDecibels { 0.0f };
    std::atomic<int> mode { 1 };
};
