/*
 * Adds a short modulated delay in which one band-passed white-noise value per sample serves every
 * channel. In sub-mode 0 that value moves the read position; in sub-mode 1 it scales a delayed
 * copy that is added to the input. processDryPath gives the dry copy the same fixed delay, but
 * only in sub-mode 0. Settings arrive through relaxed atomics. A noise-filter change is flagged
 * with release and taken up with acquire at the top of process, so the filter is redesigned on the
 * audio thread alone. prepare sizes and clears both one-second lines and designs the filter for
 * the new rate.
 */
#include "SuperErosionProcessor.h"

#include "FilterFrequencyLimit.h"
#include "DelayPosition.h"
#include "GainProcessor.h"

namespace QBX
{

SuperErosionProcessor::SuperErosionProcessor()
{
    setAmount (0.0f);
    updateNoiseFilter();
}

void SuperErosionProcessor::setAmount (float amount) noexcept
{
    // Amount 100 gives a depth of 0 dB (gain 1) and a level of +12 dB; amount 0 gives −60 dB for
    // both, the same as the fields' 0.001 defaults.
    modulationDepth.store (decibelsToGain (amount * 60.0f / 100.0f - 60.0f), std::memory_order_relaxed);
    noiseAmount.store (decibelsToGain (amount * 72.0f / 100.0f - 60.0f), std::memory_order_relaxed);
}

void SuperErosionProcessor::setNoiseFilter (float frequency, float q) noexcept
{
    noiseFilterFrequency.store (frequency, std::memory_order_relaxed);
    noiseFilterQ.store (q, std::memory_order_relaxed);
    // The release store pairs with the acquire exchange in process, so once the flag is seen, the
    // frequency and Q stored before it are seen too.
    noiseFilterChanged.store (true, std::memory_order_release);
}

void SuperErosionProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    QBXProcessorBase::prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);
    resizeDelays();
    // The design just below already uses the latest values, so a change flagged earlier needs no
    // second design at the next block.
    noiseFilterChanged.store (false, std::memory_order_relaxed);
    updateNoiseFilter();
}

void SuperErosionProcessor::reset()
{
    // the lines keep the length prepare gave them, so this never allocates
    clearDelays();
}

void SuperErosionProcessor::resizeDelays()
{
    const float rate = (float) sampleRate;
    // One sample more than the rate, so 48000 Hz gives 48001. The range test keeps the
    // float-to-int conversion defined, and a negative rate falls back to a length of 1.
    delayLength = (rate >= 0.0f && rate < 2147483648.0f) ? (int) rate + 1 : 1;

    delayBuffer.setSize (maxChannels, delayLength, false, false, true);
    dryDelayBuffer.setSize (maxChannels, delayLength, false, false, true);
    clearDelays();
}

void SuperErosionProcessor::clearDelays() noexcept
{
    delayBuffer.clear();
    dryDelayBuffer.clear();
    writeIndex = 0;
    dryWriteIndex = 0;
}

void SuperErosionProcessor::updateNoiseFilter() noexcept
{
    const auto coefficients = juce::IIRCoefficients::makeBandPass (sampleRate, limitBelowNyquist (getNoiseFilterFrequency(), sampleRate),
                                                                  getNoiseFilterQ());
    for (auto& f : noiseFilter)
        f.setCoefficients (coefficients);
}

float SuperErosionProcessor::nextFilteredNoise() noexcept
{
    // Maps nextFloat's 0 to 1 onto −1 to 1 before the band-pass.
    const float white = 2.0f * random.nextFloat() - 1.0f;
    return noiseFilter[0].processSingleSampleRaw (white);
}

void SuperErosionProcessor::process (float**, float** output, int numSamples, int, int numOutputChannels)
{
    if (noiseFilterChanged.exchange (false, std::memory_order_acquire))
        updateNoiseFilter();

    const int currentSubMode = getSubMode();
    // Any other sub-mode leaves the output as it is and does not advance the write index or draw
    // noise.
    if (currentSubMode != 0 && currentSubMode != 1)
        return;

    // sub-mode 0 jitters where the line is read; sub-mode 1 reads at a fixed 5 ms and lets
    // the noise modulate the level of the delayed copy instead
    const bool jitterRead = currentSubMode == 0;
    const int numChannels = juce::jlimit (0, maxChannels, numOutputChannels);
    const float fs = (float) sampleRate;
    const float depth = getModulationDepth();
    const float level = getNoiseAmount();
    const float wetShare = getWet();
    const float feedbackShare = getFeedback();
    const int length = delayLength;

    for (int i = 0; i < numSamples; ++i)
    {
        const float f = nextFilteredNoise();
        // At 48000 Hz the fixed part is just under 240 samples. With depth 1, a noise value of 0.5
        // adds 0.5 × 0.003 × 48000 = 72 samples.
        const float delay = jitterRead ? f * 0.003f * depth * fs + fs * delaySeconds : fs * delaySeconds;
        const auto read = DelayPosition::behind (writeIndex, delay, length);

        for (int ch = 0; ch < numChannels; ++ch)
        {
            float* line = delayBuffer.getWritePointer (ch);
            const float u = output[ch][i];
            const float d = read.linear (line);
            // In sub-mode 0 the delayed sample is used alone. In sub-mode 1 it is scaled by the
            // noise and the level and then added to the input.
            const float b = jitterRead ? d : d * f * level + u;
            // Wet 1 gives b and wet 0 gives the input u; both sub-modes share this blend and the
            // feedback write below.
            output[ch][i] = (b - u) * wetShare + u;
            line[writeIndex] = b * feedbackShare + u;
        }

        // One write index serves all channels and advances once per sample, after every channel
        // has been written.
        if (++writeIndex >= length)
            writeIndex = 0;
    }
}

void SuperErosionProcessor::processDryPath (float**, float** output, int numSamples, int, int numOutputChannels)
{
    // Only sub-mode 0 sends out a wholly delayed signal; sub-mode 1 passes the input undelayed
    // plus a copy, so its dry path needs no delay.
    if (getSubMode() != 0)
        return;

    const float fs = (float) sampleRate;
    const int length = delayLength;
    const int numChannels = juce::jlimit (0, maxChannels, numOutputChannels);

    for (int i = 0; i < numSamples; ++i)
    {
        // Only the integer index is used here, unlike the linear read on the wet line.
        const auto read = DelayPosition::behind (dryWriteIndex, fs * delaySeconds, length);

        for (int ch = 0; ch < numChannels; ++ch)
        {
            float* line = dryDelayBuffer.getWritePointer (ch);
            const float v = output[ch][i];
            // The line is read before it is written, so a read landing on the write slot still
            // gets the old sample.
            output[ch][i] = line[read.index];
            line[dryWriteIndex] = v;
        }

        if (++dryWriteIndex >= length)
            dryWriteIndex = 0;
    }
}

} // namespace QBX
