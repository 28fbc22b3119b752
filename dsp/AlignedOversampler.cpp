#include "AlignedOversampler.h"

namespace QBX
{

namespace
{
    constexpr size_t oneDoublingStage = 1;
    constexpr bool maximumQuality = false;
    constexpr bool integerLatency = false;
    constexpr auto filterType = juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR;
}

AlignedOversampler::AlignedOversampler()
    : oversampling ((size_t) numChannels, oneDoublingStage, filterType, maximumQuality, integerLatency),
      dryOversampling ((size_t) numChannels, oneDoublingStage, filterType, maximumQuality, integerLatency)
{
}

void AlignedOversampler::prepare (int maximumBlockSize)
{
    capacity = juce::jmax (1, maximumBlockSize);
    oversampling.initProcessing ((size_t) capacity);
    dryOversampling.initProcessing ((size_t) capacity);
}

void AlignedOversampler::reset() noexcept
{
    oversampling.reset();
    dryOversampling.reset();
}

void AlignedOversampler::processDry (float* const* channels, int channelCount, int numSamples) noexcept
{
    forEachSlice (channels, channelCount, numSamples, [this] (juce::dsp::AudioBlock<float>& block)
    {
        dryOversampling.processSamplesUp (block);
        dryOversampling.processSamplesDown (block);
    });
}

} // namespace QBX
