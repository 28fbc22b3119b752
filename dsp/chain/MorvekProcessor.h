#pragma once

#include "../GainProcessor.h"
#include "../MixProcessor.h"
#include "MorvekBodyProcessor.h"
#include "MorvekBoostProcessor.h"
#include "MorvekClipProcessor.h"
#include "MorvekEQProcessor.h"
#include "MorvekFilterProcessor.h"
#include "MorvekHeatProcessor.h"
#include "MorvekPunchProcessor.h"
#include "MorvekSizzleProcessor.h"
#include "MorvekWidthProcessor.h"

/** The whole signal path: dry copy, input gain, six character stages in one of two
    orders, Filter, EQ, Clip, dry/wet mix, output gain and polarity.

    Every setting may be written from any thread while process() runs on the audio
    thread; settings are atomics and each stage takes its own up at a block boundary.
    The dry copy is sized in prepare, so a block allocates nothing. */
class MorvekProcessor : public juce::QBXProcessorBase
{
public:
    enum class Amount { punch, boost, body, heat, sizzle, clip, width };

    MorvekProcessor();
    ~MorvekProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    void setMix (float percent);
    void setMagnitude (float percent);
    void setHighPassFrequency (float hz);
    void setLowPassFrequency (float hz);
    void setLowShelfGain (float decibels);
    void setMidPeakGain (float decibels);
    void setHighShelfGain (float decibels);

    /** Stores a stage amount (0 to 100, before "Magnitude") and hands it to its stage. */
    void setAmount (Amount which, float value);
    float getAmount (Amount which) const noexcept { return amounts[(size_t) which].load (std::memory_order_relaxed); }

    void setSignalPath (int newPath) noexcept        { signalPath.store (newPath, std::memory_order_relaxed); }
    int getSignalPath() const noexcept               { return signalPath.load (std::memory_order_relaxed); }
    void setInvertPolarity (bool invert) noexcept    { invertPolarity.store (invert, std::memory_order_relaxed); }
    bool getInvertPolarity() const noexcept          { return invertPolarity.load (std::memory_order_relaxed); }
    float getMagnitude() const noexcept              { return magnitude.load (std::memory_order_relaxed); }
    float getInputLevel() const noexcept             { return inputLevel.load (std::memory_order_relaxed); }
    float getOutputLevel() const noexcept            { return outputLevel.load (std::memory_order_relaxed); }

    /** The delay the host has to compensate: Sizzle's grit delay while it is in use. */
    int getLatencySamples() const noexcept;

    /** The largest latency the chain can report at a rate: Sizzle's grit delay. */
    static int maximumLatencyAt (double sampleRate) noexcept   { return QBX::SuperErosionProcessor::wholeDelaySamples (sampleRate); }

    /** The chain's most channels; the processor always prepares it with this many. */
    static constexpr int maxChannels = 2;

    QBX::GainProcessor inputGain, outputGain;
    QBX::MixProcessor mix;
    MorvekFilterProcessor filter;
    MorvekEQProcessor eq;
    MorvekPunchProcessor punch;
    MorvekBoostProcessor boost;
    MorvekBodyProcessor body;
    MorvekHeatProcessor heat;
    MorvekSizzleProcessor sizzle;
    MorvekWidthProcessor width;
    MorvekClipProcessor clip;

private:
    void applyAmount (Amount which);

    std::atomic<float> inputLevel { 0.0f }, outputLevel { 0.0f };
    std::atomic<int> signalPath { 0 };
    std::atomic<bool> invertPolarity { false };
    std::atomic<float> magnitude { 1.0f };
    std::array<std::atomic<float>, 7> amounts {};

    juce::AudioBuffer<float> dryCopy;
};
