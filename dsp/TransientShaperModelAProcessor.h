#pragma once

#include "QBXProcessorBase.h"

#include <array>

namespace QBX
{

/** A one-channel transient shaper.

    A fast and a slow envelope follow the rectified signal, scaled so that on a steady
    signal the slow one settles above the fast one; the gain rises only while the fast
    envelope leads, that is on attacks. Optionally the decay can be lifted and the result
    run through an 8x oversampled soft saturator, which is computed sample by sample and
    needs no buffer.

    Every setting is an atomic that any thread may write; process() takes them up once per
    block. process() shapes the output channels in place with one set of states, so an
    owner runs one shaper per channel. */
class TransientShaperModelAProcessor : public juce::QBXProcessorBase
{
public:
    TransientShaperModelAProcessor();
    ~TransientShaperModelAProcessor() override = default;

    void prepareToPlay (double newSampleRate, int newMaximumBlockSize) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** Runs two shapers, the first on left and the second on right, side by side in one
        register: each comes out exactly as its own process() would leave it. For shapers that
        run plainly (see runsPlainly) with the saturator off; the audio thread only. */
    static void processPair (TransientShaperModelAProcessor& first, TransientShaperModelAProcessor& second,
                             float* left, float* right, int numSamples) noexcept;

    /** Attack emphasis: the gain slope while the fast envelope leads. */
    void setAmount (float newAmount) noexcept                 { amount.store (newAmount, std::memory_order_relaxed); }
    float getAmount() const noexcept                          { return amount.load (std::memory_order_relaxed); }
    /** Decay emphasis: the gain slope while the slow envelope leads. */
    void setSustainAmount (float newAmount) noexcept          { sustainAmount.store (newAmount, std::memory_order_relaxed); }
    float getSustainAmount() const noexcept                   { return sustainAmount.load (std::memory_order_relaxed); }
    void setFastCoefficient (float newCoefficient) noexcept   { fastCoefficient.store (newCoefficient, std::memory_order_relaxed); }
    float getFastCoefficient() const noexcept                 { return fastCoefficient.load (std::memory_order_relaxed); }
    void setSlowCoefficient (float newCoefficient) noexcept   { slowCoefficient.store (newCoefficient, std::memory_order_relaxed); }
    float getSlowCoefficient() const noexcept                 { return slowCoefficient.load (std::memory_order_relaxed); }
    void setSaturate (bool shouldSaturate) noexcept           { saturate.store (shouldSaturate, std::memory_order_relaxed); }
    bool getSaturate() const noexcept                         { return saturate.load (std::memory_order_relaxed); }
    /** Share of the shaped signal in the output. */
    void setMix (float newMix) noexcept                       { mix.store (newMix, std::memory_order_relaxed); }
    float getMix() const noexcept                             { return mix.load (std::memory_order_relaxed); }
    void setDrive (float newDrive) noexcept                   { drive.store (newDrive, std::memory_order_relaxed); }
    float getDrive() const noexcept                           { return drive.load (std::memory_order_relaxed); }
    void setBias (float newBias) noexcept                     { bias.store (newBias, std::memory_order_relaxed); }
    float getBias() const noexcept                            { return bias.load (std::memory_order_relaxed); }

    float getFastEnvelope() const noexcept  { return fastEnvelope; }
    float getSlowEnvelope() const noexcept  { return slowEnvelope; }

    static constexpr int oversamplingFactor = 8;

    /** A second-order section in transposed direct form II, single precision. */
    struct Section
    {
        float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
        float s1 = 0.0f, s2 = 0.0f;

        float process (float x) noexcept
        {
            const float y = b0 * x + s1;
            s1 = b1 * x + s2 - a1 * y;
            s2 = b2 * x - a2 * y;
            return y;
        }
    };

private:
    float saturateOversampled (float v, float driveGain, float offset) noexcept;

    std::atomic<float> amount { 0.0f };
    std::atomic<float> fastCoefficient { 0.9991f };
    float fastEnvelope = 0.0f;
    std::atomic<float> sustainAmount { 0.0f };
    std::atomic<float> slowCoefficient { 0.99950004f };
    float slowEnvelope = 0.0f;
    std::array<Section, 2> dcBlocker;
    std::array<Section, 6> upsamplingFilter;
    std::array<Section, 6> downsamplingFilter;
    std::atomic<bool> saturate { true };
    std::atomic<float> mix { 1.0f };
    std::atomic<float> drive { 1.0f };
    std::atomic<float> bias { 1.0f };
};

} // namespace QBX
