#pragma once

#include "../NarrowerProcessor.h"
#include "../QBXStereoizerProcessor.h"
#include "../StereoIIRFilter.h"

/** The "Width" stage. One value picks the mode: 50 leaves the signal as it is, below 50 the
    channels are narrowed, 0 at full magnitude folds them to mono, above 50 the band above
    a crossover (60 Hz, or the "Width - Frequency" value when "Width - High Pass" is on) is
    widened while the band below passes untouched.

    Setters may run on any thread. The crossover is only ever designed by the thread that
    runs it: updateCrossover() publishes the wanted frequency and the audio thread installs
    it at the start of its next block. Scratch buffers are sized in prepare.

    A single channel has no stereo image to change, so the stage leaves it as it is. */
class MorvekWidthProcessor : public juce::QBXProcessorBase
{
public:
    enum Mode { unchanged = 0, narrow = 1, mono = 2, widen = 3 };

    MorvekWidthProcessor();
    ~MorvekWidthProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** "Width" (0 to 100, 50 = unchanged) and the chain's magnitude (0 to 1). */
    void setWidth (float newWidth, float newMagnitude);
    void setUseHighPass (bool shouldUse) noexcept    { useHighPass.store (shouldUse, std::memory_order_relaxed); }
    void setHighPassFrequency (float hz) noexcept    { highPassFrequency.store (hz, std::memory_order_relaxed); }

    /** Moves the crossover to the frequency the two settings above now ask for. */
    void updateCrossover() noexcept;

    float getWidth() const noexcept                  { return width.load (std::memory_order_relaxed); }
    float getMagnitude() const noexcept              { return magnitude.load (std::memory_order_relaxed); }
    int getMode() const noexcept                     { return mode.load (std::memory_order_acquire); }
    float getCrossoverFrequency() const noexcept     { return crossoverFrequency.load (std::memory_order_relaxed); }

    QBXStereoizerProcessor stereoizer;
    QBX::NarrowerProcessor narrower;

    static constexpr int maxChannels = 2;

private:
    void installCrossover (float hz);

    std::atomic<int> mode { unchanged };
    std::atomic<bool> useHighPass { false };
    std::atomic<float> highPassFrequency { 60.0f };
    std::atomic<float> crossoverFrequency { 60.0f };
    std::atomic<float> width { 50.0f }, magnitude { 1.0f };

    QBX::StereoIIRFilter crossover;
    float installedCrossover = -1.0f;

    juce::AudioBuffer<float> lows, highs;
};
