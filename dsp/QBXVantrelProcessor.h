#pragma once

#include "ErosionGenerator.h"

namespace QBX
{

/** "Crush": bit-depth quantisation and sample-and-hold rate reduction.

    The hold groups restart at every block start. The bit depth, hold length and mix may
    be set from any thread; the audio thread reads them once per block.

    It also carries an erosion generator, configured and prepared with it but never run:
    the decimator's own sound comes from the hold and the quantiser alone. */
class QBXVantrelProcessor : public juce::QBXProcessorBase
{
public:
    QBXVantrelProcessor();
    ~QBXVantrelProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** Maps a 0 to 1 proportion to the hold length: 1 to 450, skewed towards short holds. */
    const juce::NormalisableRange<float>& getReductionRange() const noexcept { return reductionRange; }

    void setDownsampleFactor (int factor) noexcept   { downsampleFactor.store (factor, std::memory_order_relaxed); }
    void setBitDepth (float bits) noexcept           { bitDepth.store (bits, std::memory_order_relaxed); }
    void setMix (float newMix) noexcept              { mix.store (newMix, std::memory_order_relaxed); }

    int getDownsampleFactor() const noexcept         { return downsampleFactor.load (std::memory_order_relaxed); }
    float getBitDepth() const noexcept               { return bitDepth.load (std::memory_order_relaxed); }
    float getMix() const noexcept                    { return mix.load (std::memory_order_relaxed); }

    ErosionGenerator& getGenerator() noexcept        { return generator; }

private:
    ErosionGenerator generator;
    const juce::NormalisableRange<float> reductionRange { 1.0f, 450.0f, 0.1f, 0.2f, false };
    std::atomic<float> bitDepth { 32.0f };
    std::atomic<int> downsampleFactor { 1 };
    std::atomic<float> mix { 1.0f };
};

} // namespace QBX
