/*
 * Splits each block at one frequency into lows, from a low-pass, and highs, from the input minus
 * those lows. It lowers the lows with a shelf and runs the highs through a high-pass whose Q
 * follows the amount. It then adds the two parts into the output and applies a peak filter at the
 * same frequency. setAmount and prepare both rebuild all four filter designs through
 * updateFilters, while setFrequency only stores the value. The lows and highs buffers are sized in
 * prepare, and their length caps how many samples one process call handles.
 */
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
    // Shelf gain falls linearly in dB with the amount: 0 gives 0 dB (gain 1), 50 gives -30 dB and
    // 100 gives -60 dB.
    lowShelfGain = decibelsToGain (0.0f - amount * 60.0f / 100.0f);
    // Q rises linearly from 0.707 at amount 0 to 0.707 + 4.293 = 5.0 at amount 100; amount 50
    // gives 2.8535.
    resonanceQ = amount * 4.293f / 100.0f + 0.707f;
    updateFilters();
}

void HalvornSpecialProcessor::updateFilters()
{
    // All four designs share this one frequency after limitBelowNyquist at the current rate.
    const double f = limitBelowNyquist (frequency, sampleRate);

    const auto split = juce::IIRCoefficients::makeLowPass (sampleRate, f, 0.707);
    const auto shelf = juce::IIRCoefficients::makeLowShelf (sampleRate, f, 0.707, lowShelfGain);
    const auto resonant = juce::IIRCoefficients::makeHighPass (sampleRate, f, resonanceQ);
    // A linear gain of 2 at the frequency, roughly +6 dB, whatever the amount.
    const auto peak = juce::IIRCoefficients::makePeakFilter (sampleRate, f, 1.0, 2.0f);

    splitLowPass.setCoefficients (split);
    lowShelf.setCoefficients (shelf);
    resonantHighPass.setCoefficients (resonant);
    outputPeak.setCoefficients (peak);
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
    // Samples beyond the work buffers' length are not processed and stay as they were in the
    // output.
    numSamples = juce::jmin (numSamples, lows.getNumSamples());

    // With no samples or no channels the output is left untouched.
    if (numSamples <= 0 || channels <= 0)
        return;

    // each filter takes both channels at once
    auto run = [&] (StereoIIRFilter& filter, float* left, float* right)
    {
        // With a single channel the right pointer is passed as nullptr.
        filter.processSamples (left, channels > 1 ? right : nullptr, numSamples);
    };

    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::copy (lows.getWritePointer (c), input[c], numSamples);

    // The low-pass runs in place on the copied input, so the lows buffer now holds only the band
    // below the frequency.
    run (splitLowPass, lows.getWritePointer (0), lows.getWritePointer (1));

    // Highs are the exact complement of the low-pass, so before the shelf and high-pass, lows plus
    // highs would rebuild the input.
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::subtract (highs.getWritePointer (c), input[c], lows.getReadPointer (c), numSamples);

    // The shelf and the high-pass each change only their own band.
    run (lowShelf, lows.getWritePointer (0), lows.getWritePointer (1));
    run (resonantHighPass, highs.getWritePointer (0), highs.getWritePointer (1));

    // Input is not read after the highs are formed, so output may share memory with input.
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::add (output[c], lows.getReadPointer (c), highs.getReadPointer (c), numSamples);

    run (outputPeak, output[0], channels > 1 ? output[1] : nullptr);
}

} // namespace QBX
