#pragma once

#include "../DynamicEQProcessor.h"
#include "../GainProcessor.h"
#include "../HalvornSpecialProcessor.h"
#include "../QBXStereoFilterProcessor.h"

/** The "Boost" stage: low-end weight or body at a tunable frequency, in one of four modes:
    "Kick 1" (a low shelf up at the frequency and one down at 3.2 times it), "Kick 2" (a peak
    up at the frequency and one down at twice it), "Reso" (the resonant low boost) and
    "Snare" (a dynamic peak band that boosts loud hits).

    The setters may run on any thread and only publish the new setting. The audio thread
    takes the settings up at the start of its next block and is the only thread that ever
    rebuilds a filter, in coefficient storage made beforehand, so nothing is allocated or
    locked while processing. A new frequency glides there over 5 ms; during a glide the
    filters follow once per block, at the frequency reached at the end of the block. */
class MorvekBoostProcessor : public juce::QBXProcessorBase
{
public:
    enum Mode { kick1 = 0, kick2 = 1, reso = 2, snare = 3 };

    MorvekBoostProcessor();
    ~MorvekBoostProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** "Boost" (0 to 100) already multiplied by the chain's magnitude. */
    void setAmount (float scaledAmount) noexcept     { amount.store (scaledAmount, std::memory_order_relaxed); outputGain.setGainDecibels (0.0f); }
    /** "Boost - Mode" as a choice index. */
    void setMode (int newMode) noexcept              { mode.store (newMode, std::memory_order_relaxed); outputGain.setGainDecibels (0.0f); }
    /** "Boost - Frequency" as a position 0 to 100 (not scaled by magnitude). */
    void setFrequency (float position) noexcept      { frequencyValue.store (position, std::memory_order_relaxed); }

    float getAmount() const noexcept                 { return amount.load (std::memory_order_relaxed); }
    int getMode() const noexcept                     { return mode.load (std::memory_order_relaxed); }
    float getFrequencyValue() const noexcept         { return frequencyValue.load (std::memory_order_relaxed); }

    /** "Boost - Frequency" maps its position (0 to 100) linearly onto the frequency, from
        lowestFrequency up by a span that depends on the mode: to 300 Hz in "Reso", to 1046 Hz
        otherwise. The parameter's value texts use the same mapping. */
    static constexpr float lowestFrequency = 17.0f;
    static float frequencySpan (int mode) noexcept   { return mode == reso ? 283.0f : 1029.0f; }

    /** The frequency a position reaches in a mode. */
    static float frequencyFor (float position, int mode) noexcept;
    /** The position that reaches a frequency in a mode (the inverse of frequencyFor). */
    static float positionFor (float hz, int mode) noexcept;

    /** Frequency the filters were last built for (audio thread). */
    float getAppliedFrequency() const noexcept       { return appliedFrequency; }

    float getGlideTarget() const noexcept            { return frequencyGlide.getTargetValue(); }
    int getGlideLength() const noexcept              { return glideLength; }

    juce::QBXStereoFilterProcessor kick1LowShelf, kick1HighShelf, kick2LowPeak, kick2HighPeak;
    QBX::HalvornSpecialProcessor resonant;
    QBX::DynamicEQProcessor dynamicBand;
    QBX::GainProcessor outputGain;

private:
    void takeUpAmount (float x);
    void rebuildAtFrequency (float hz);
    void updateFilters();

    std::atomic<float> frequencyValue { 0.0f };
    std::atomic<float> amount { 0.0f };
    std::atomic<int> mode { kick1 };

    // audio-thread state
    float appliedAmount = std::numeric_limits<float>::quiet_NaN();
    float kick1LowGain = 1.0f, kick1HighGain = 1.0f, kick2LowGain = 1.0f, kick2HighGain = 1.0f;
    float appliedFrequency = -1.0f;
    float currentFrequency = 270.0f;
    int glideLength = 0;
    juce::LinearRamp frequencyGlide;
};
