#pragma once

#include "../ClassicClipProcessor.h"

/** The "Clip" stage: drives the signal by 0 to +12 dB into a soft or hard clipper at
    twice the sample rate, with its output held within 0.99. The oversampling filters
    delay the signal; processDryPath puts the same delay on the chain's dry copy.

    Setters may run on any thread. */
class MorvekClipProcessor : public juce::QBXProcessorBase
{
public:
    static constexpr float ceiling = 0.99f;

    MorvekClipProcessor();
    ~MorvekClipProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;
    void processDryPath (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** Drive of the clipper in dB, 0 to +12. */
    void setDriveDecibels (float decibels) noexcept;
    /** 0 "Soft", 1 "Hard": sets the stage's mode and the clipper's together. */
    void setMode (int newMode) noexcept;

    float getDriveDecibels() const noexcept          { return driveDecibels.load (std::memory_order_relaxed); }
    int getMode() const noexcept                     { return mode.load (std::memory_order_relaxed); }

    const QBX::ClassicClipProcessor& getClipper() const noexcept { return clipper; }

private:
    std::atomic<float> driveDecibels { 0.0f };
    std::atomic<int> mode { QBX::ClassicClipProcessor::hard };
    QBX::ClassicClipProcessor clipper;
};
