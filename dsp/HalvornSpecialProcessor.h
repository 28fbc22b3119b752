#pragma once

#include "StereoIIRFilter.h"
#include "QBXProcessorBase.h"

namespace QBX
{

/** Resonant low boost around one frequency: the lows below it are lowered by a shelf, the
    highs above it go through a high-pass whose resonance rises with the amount, and the
    recombined signal gets a fixed +6 dB peak at the frequency.

    Not thread-safe by itself: its owner (the Boost stage) calls setAmount, setFrequency and
    updateFilters on the audio thread or before processing starts, so the filters are only
    ever touched by one thread and need no lock. The work buffers are sized in prepare. */
class HalvornSpecialProcessor : public juce::QBXProcessorBase
{
public:
    HalvornSpecialProcessor();
    ~HalvornSpecialProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** Depth 0 to 100: the low shelf falls to -60 dB and the high-pass Q rises to 5. Rebuilds the filters. */
    void setAmount (float amount);

    /** Centre of the whole network; takes effect at the next updateFilters. */
    void setFrequency (float hz) noexcept   { frequency = hz; }
    float getFrequency() const noexcept     { return frequency; }
    float getResonanceQ() const noexcept    { return resonanceQ; }
    float getLowShelfGain() const noexcept  { return lowShelfGain; }

    void updateFilters();

    static constexpr int maxChannels = 2;

private:
    float frequency = 20.0f;
    float resonanceQ = 0.707f;
    float lowShelfGain = 1.0f;

    StereoIIRFilter splitLowPass, lowShelf, resonantHighPass, outputPeak;
    juce::AudioBuffer<float> lows, highs;
};

} // namespace QBX
