/*
 * Runs the "EQ" stage as three biquads in series. Other threads store gains and frequencies in
 * atomics and raise a request. At the start of each block the audio thread consumes that request
 * and designs all three bands from the current values. A block runs sample by sample through all
 * three bands at once when none is ramping its enable state. Otherwise each band processes the
 * whole block in turn.
 */
#include "MorvekEQProcessor.h"

namespace
{
    using Filter = juce::QBXStereoFilterProcessor;
}

void MorvekEQProcessor::designBands() noexcept
{
    lowShelf.setCoefficients (Filter::makeLowShelf (sampleRate, getLowShelfFrequency(), bandQ, getLowShelfGain()));
    midPeak.setCoefficients (Filter::makePeakFilter (sampleRate, getMidPeakFrequency(), bandQ, getMidPeakGain()));
    highShelf.setCoefficients (Filter::makeHighShelf (sampleRate, getHighShelfFrequency(), bandQ, getHighShelfGain()));
}

void MorvekEQProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);
    lowShelf.prepare (spec);
    midPeak.prepare (spec);
    highShelf.prepare (spec);

    // Coefficients designed for the old rate would sit at the wrong frequencies until a
    // control moved; nothing processes during prepare, so design for the new rate now.
    designRequest.take();
    designBands();
}

void MorvekEQProcessor::reset()
{
    lowShelf.reset();
    midPeak.reset();
    highShelf.reset();
    // After the filter states are cleared, a new request makes the next block redesign from the
    // current settings.
    updateFilters();
}

void MorvekEQProcessor::process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels)
{
    if (designRequest.take())
        designBands();

    // Compared against the stage's own prepared maximum block size, not against each band's.
    if (lowShelf.runsPlainly() && midPeak.runsPlainly() && highShelf.runsPlainly() && numSamples <= getMaximumBlockSize())
    {
        Filter* bands[] = { &lowShelf, &midPeak, &highShelf };
        Filter::processInSeries (bands, 3, output, juce::jmin (numOutputChannels, Filter::numFilters), numSamples);
        return;
    }

    lowShelf.processWithEnableRamp (input, output, numSamples, numInputChannels, numOutputChannels);
    midPeak.processWithEnableRamp (input, output, numSamples, numInputChannels, numOutputChannels);
    highShelf.processWithEnableRamp (input, output, numSamples, numInputChannels, numOutputChannels);
}
