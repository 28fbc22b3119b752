/*
 * Splits each channel into a low band, taken from a low-pass with Q 0.707, and the remainder. Only
 * the remainder is saturated, and the two are summed. The low-pass is redesigned on the audio
 * thread when the crossover flag is set. It runs both channels together through a StereoIIRFilter
 * when there are two. lows holds the low band and is sized to the prepared block length, so longer
 * blocks are split into pieces of that length.
 */
#include "TwoBandSaturationProcessor.h"

#include "FilterFrequencyLimit.h"

namespace QBX
{

TwoBandSaturationProcessor::TwoBandSaturationProcessor()
    : lows (maxChannels, maximumBlockSize)
{
    updateCrossover();
}

void TwoBandSaturationProcessor::setCrossoverFrequency (float hz) noexcept
{
    crossoverFrequency.store (hz, std::memory_order_relaxed);
    // Release here pairs with the acquire exchange in process, so the new frequency is seen
    // together with the flag.
    crossoverChanged.store (true, std::memory_order_release);
}

void TwoBandSaturationProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    QBXProcessorBase::prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);
    // At least 1 sample, so the chunk loop in process always moves forward.
    lows.setSize (maxChannels, juce::jmax (1, (int) spec.maximumBlockSize), false, false, true);
    crossoverChanged.store (false, std::memory_order_relaxed);
    updateCrossover();
}

void TwoBandSaturationProcessor::updateCrossover() noexcept
{
    const auto coefficients = juce::IIRCoefficients::makeLowPass (sampleRate, limitBelowNyquist (getCrossoverFrequency(), sampleRate), 0.707);
    crossover.setCoefficients (coefficients);
}

void TwoBandSaturationProcessor::process (float** input, float** output, int numSamples, int, int numOutputChannels)
{
    if (crossoverChanged.exchange (false, std::memory_order_acquire))
        updateCrossover();

    // Amount 1 gives a = 0.5 and k = 2. Then a high-band value of 1 maps to 3/3 = 1 and 0.5 maps
    // to 1.5/2 = 0.75. Amount 0 gives k = 0, which leaves the band as it is.
    const float k = curveFactor (getAmount());
    const int numChannels = juce::jlimit (0, maxChannels, numOutputChannels);
    const int chunk = lows.getNumSamples();
    // both channels' low bands at once; a block longer than prepared is taken in pieces
    for (int start = 0; start < numSamples; start += chunk)
    {
        const int n = juce::jmin (chunk, numSamples - start);

        // The filter works in place, so the input is copied first to keep it intact for the
        // difference below.
        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::copy (lows.getWritePointer (ch), input[ch] + start, n);

        if (numChannels == 2)
            crossover.processSamples (lows.getWritePointer (0), lows.getWritePointer (1), n);
        else if (numChannels == 1)
            crossover.processSamples (0, lows.getWritePointer (0), n);

        for (int ch = 0; ch < numChannels; ++ch)
        {
            const float* low = lows.getReadPointer (ch);
            const float* in = input[ch] + start;
            float* out = output[ch] + start;

            for (int i = 0; i < n; ++i)
                out[i] = low[i] + saturate (in[i] - low[i], k);
        }
    }
}

} // namespace QBX
