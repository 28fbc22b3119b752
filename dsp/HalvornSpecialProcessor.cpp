#include "HalvornSpecialProcessor.h"
#include "FilterFrequencyLimit.h"
#include "GainProcessor.h"

namespace QBX
{

HalvornSpecialProcessor::HalvornSpecialProcessor()
    : lows (maxChannels, maximumBlockSize), highs (maxChannels, maximumBlockSize)
{
    setAmount (0.0f);
}

void HalvornSpecialProcessor::setAmount (float amount)
{
    lowShelfGain = decibelsToGain (0.0f - amount * 60.0f / 100.0f);
    resonanceQ = amount * 4.293f / 100.0f + 0.707f;
    updateFilters();
}

void HalvornSpecialProcessor::updateFilters()
{
    const double f = limitBelowNyquist (frequency, sampleRate);

    const auto split = juce::IIRCoefficients::makeLowPass (sampleRate, f, 0.707);
    const auto shelf = juce::IIRCoefficients::makeLowShelf (sampleRate, f, 0.707, lowShelfGain);
    const auto resonant = juce::IIRCoefficients::makeHighPass (sampleRate, f, resonanceQ);
    const auto peak = juce::IIRCoefficients::makePeakFilter (sampleRate, f, 1.0, 2.0f);

    for (int c = 0; c < maxChannels; ++c)
    {
        splitLowPass[(size_t) c].setCoefficients (split);
        lowShelf[(size_t) c].setCoefficients (shelf);
        resonantHighPass[(size_t) c].setCoefficients (resonant);
        outputPeak[(size_t) c].setCoefficients (peak);
    }
}

void HalvornSpecialProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);

    const int size = juce::jmax (1, (int) spec.maximumBlockSize);
    lows.setSize (maxChannels, size, false, false, true);
    highs.setSize (maxChannels, size, false, false, true);

    updateFilters();
}

void HalvornSpecialProcessor::process (float** input, float** output, int numSamples, int, int numOutputChannels)
{
    const int channels = juce::jmin (numOutputChannels, maxChannels);
    numSamples = juce::jmin (numSamples, lows.getNumSamples());

    if (numSamples <= 0)
        return;

    for (int c = 0; c < channels; ++c)
    {
        auto* low = lows.getWritePointer (c);
        auto* high = highs.getWritePointer (c);
        juce::FloatVectorOperations::copy (low, input[c], numSamples);
        splitLowPass[(size_t) c].processSamples (low, numSamples);
        juce::FloatVectorOperations::subtract (high, input[c], low, numSamples);
    }

    for (int c = 0; c < channels; ++c)
        lowShelf[(size_t) c].processSamples (lows.getWritePointer (c), numSamples);

    for (int c = 0; c < channels; ++c)
        resonantHighPass[(size_t) c].processSamples (highs.getWritePointer (c), numSamples);

    for (int c = 0; c < channels; ++c)
    {
        juce::FloatVectorOperations::add (output[c], lows.getReadPointer (c), highs.getReadPointer (c), numSamples);
        outputPeak[(size_t) c].processSamples (output[c], numSamples);
    }
}

} // namespace QBX
