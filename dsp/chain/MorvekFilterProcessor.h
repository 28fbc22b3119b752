#pragma once

#include "../QBXTiltEQProcessor.h"

/** The "Filter" stage: a second-order high-pass and low-pass whose frequencies glide
    linearly in Hz over 0.05 s to each new setting, with the coefficients designed afresh
    at every sample of a glide, followed by a tilt pivoting at 300 Hz.

    The frequency setters may run on any thread; they publish a target that the audio
    thread picks up at its next block, restarting the glide from the frequency reached.
    The glides and the designs live on the audio thread alone. */
class MorvekFilterProcessor : public juce::QBXProcessorBase
{
public:
    MorvekFilterProcessor();
    ~MorvekFilterProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    void setHighPassFrequency (float hz) noexcept    { highPassTarget.store (hz, std::memory_order_relaxed); }
    void setLowPassFrequency (float hz) noexcept     { lowPassTarget.store (hz, std::memory_order_relaxed); }
    void setTilt (float tilt) noexcept               { tiltEQ.setTilt (tilt); }

    float getHighPassTarget() const noexcept         { return highPassTarget.load (std::memory_order_relaxed); }
    float getLowPassTarget() const noexcept          { return lowPassTarget.load (std::memory_order_relaxed); }
    float getTilt() const noexcept                   { return tiltEQ.getTilt(); }

    /** The frequencies the glides had reached at the end of the last block. */
    float getHighPassFrequency() const noexcept      { return highPassReached.load (std::memory_order_relaxed); }
    float getLowPassFrequency() const noexcept       { return lowPassReached.load (std::memory_order_relaxed); }

    static constexpr float initialHighPassFrequency = 16.0f;
    static constexpr float initialLowPassFrequency = 20000.0f;
    static constexpr float glideSeconds = 0.05f;

private:
    void takeTargets() noexcept;
    void glideOneStep() noexcept;
    void designHighPass() noexcept;
    void designLowPass() noexcept;
    void publishReached() noexcept;

    std::atomic<float> highPassTarget { initialHighPassFrequency }, lowPassTarget { initialLowPassFrequency };
    std::atomic<float> highPassReached { initialHighPassFrequency }, lowPassReached { initialLowPassFrequency };

    // audio thread only
    float highPassFrequency = initialHighPassFrequency;
    float lowPassFrequency = initialLowPassFrequency;
    juce::QBXStereoFilterProcessor highPass, lowPass;
    juce::QBXTiltEQProcessor tiltEQ;
    juce::LinearRamp highPassGlide { initialHighPassFrequency }, lowPassGlide { initialLowPassFrequency };
};
