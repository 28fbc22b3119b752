#include "QBXStereoFilterProcessor.h"
#include "FilterFrequencyLimit.h"

namespace juce
{

namespace
{
    using Designs = juce::dsp::IIR::ArrayCoefficients<float>;

    float designFrequency (double sampleRate, float frequency) noexcept
    {
        return juce::jmin (frequency, QBXStereoFilterProcessor::highestDesignFrequency (sampleRate));
    }

    float designGain (float gain) noexcept
    {
        return gain > 0.0f ? gain : QBXStereoFilterProcessor::lowestDesignGain;
    }
}

QBXStereoFilterProcessor::QBXStereoFilterProcessor()
    : coefficients (new juce::dsp::IIR::Coefficients<float> (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f))
{
    // Biquad pass-through from the start: the filters' state is sized for order 2 here,
    // so no later coefficient change makes a filter resize it while processing.
    for (auto& f : filters)
    {
        f.coefficients = coefficients;
        f.reset();
    }
}

void QBXStereoFilterProcessor::reset()
{
    for (auto& f : filters)
        f.reset();
}

void QBXStereoFilterProcessor::setCoefficients (const Biquad& newCoefficients) noexcept
{
    // The storage already holds eight values, so this assignment reuses it.
    *coefficients = newCoefficients;
}

void QBXStereoFilterProcessor::process (float**, float** output, int numSamples, int, int numOutputChannels)
{
    const int channels = juce::jmin (numOutputChannels, numFilters);

    for (int c = 0; c < channels; ++c)
    {
        auto& f = filters[(size_t) c];
        auto* samples = output[c];

        for (int i = 0; i < numSamples; ++i)
            samples[i] = f.processSample (samples[i]);
    }
}

void QBXStereoFilterProcessor::processSample (float& sample, int channel)
{
    if (juce::isPositiveAndBelow (channel, numFilters))
        sample = filters[(size_t) channel].processSample (sample);
}

float QBXStereoFilterProcessor::highestDesignFrequency (double sampleRate) noexcept
{
    // the same limit every filter of the library keeps to
    return (float) (QBX::maximumFrequencyRatio * sampleRate);
}

QBXStereoFilterProcessor::Biquad QBXStereoFilterProcessor::makeHighPass (double sampleRate, float frequency) noexcept
{
    return Designs::makeHighPass (sampleRate, designFrequency (sampleRate, frequency));
}

QBXStereoFilterProcessor::Biquad QBXStereoFilterProcessor::makeLowPass (double sampleRate, float frequency) noexcept
{
    return Designs::makeLowPass (sampleRate, designFrequency (sampleRate, frequency));
}

QBXStereoFilterProcessor::Biquad QBXStereoFilterProcessor::makeLowShelf (double sampleRate, float frequency, float q, float gain) noexcept
{
    return Designs::makeLowShelf (sampleRate, designFrequency (sampleRate, frequency), q, designGain (gain));
}

QBXStereoFilterProcessor::Biquad QBXStereoFilterProcessor::makeHighShelf (double sampleRate, float frequency, float q, float gain) noexcept
{
    return Designs::makeHighShelf (sampleRate, designFrequency (sampleRate, frequency), q, designGain (gain));
}

QBXStereoFilterProcessor::Biquad QBXStereoFilterProcessor::makePeakFilter (double sampleRate, float frequency, float q, float gain) noexcept
{
    return Designs::makePeakFilter (sampleRate, designFrequency (sampleRate, frequency), q, designGain (gain));
}

} // namespace juce
