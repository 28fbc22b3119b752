#pragma once

#include "QBXProcessorBase.h"
#include "StereoIIRFilter.h"

namespace QBX
{

/** Saturates only what lies above a crossover: the low-passed part passes untouched and
    the difference signal goes through h -> (k + 1) h / (k |h| + 1).

    The amount and crossover may be set from any thread; the audio thread takes them up
    at its next block. The low band's scratch is sized in prepare. */
class TwoBandSaturationProcessor : public juce::QBXProcessorBase
{
public:
    TwoBandSaturationProcessor();
    ~TwoBandSaturationProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** Saturation amount, 0 to 1. Not limited: 2 and above would divide by zero. */
    void setAmount (float newAmount) noexcept        { amount.store (newAmount, std::memory_order_relaxed); }
    float getAmount() const noexcept                 { return amount.load (std::memory_order_relaxed); }

    void setCrossoverFrequency (float hz) noexcept;
    float getCrossoverFrequency() const noexcept     { return crossoverFrequency.load (std::memory_order_relaxed); }

    /** The curve the high band goes through at a given amount. */
    static float saturate (float high, float k) noexcept { return (k + 1.0f) * high / (std::abs (high) * k + 1.0f); }
    static float curveFactor (float amount) noexcept
    {
        const float a = amount * 0.5f;
        return (a + a) / (1.0f - a);
    }

    static constexpr int maxChannels = 2;

private:
    void updateCrossover() noexcept;

    std::atomic<float> amount { 0.0f };
    std::atomic<float> crossoverFrequency { 100.0f };
    std::atomic<bool> crossoverChanged { false };
    StereoIIRFilter crossover;
    juce::AudioBuffer<float> lows;
};

} // namespace QBX
