/*
 * Applies one of two effects per block, chosen by process mode: a delay line read at a position
 * that swings with noise or a sine, or amplitude modulation by the same sources. Setters store
 * into atomics and raise filtersChanged for filter settings, and process rebuilds the filters when
 * it sees that flag. prepare must run first, since it sizes the delay line from the sample rate
 * and resets phase and write position.
 */
#include "ErosionGenerator.h"

#include "FilterFrequencyLimit.h"
#include "DelayPosition.h"

namespace QBX
{

ErosionGenerator::ErosionGenerator()
{
    updateFilters();
}

void ErosionGenerator::setModulationFilter (float frequency, float q) noexcept
{
    modulationFilterFrequency.store (frequency, std::memory_order_relaxed);
    modulationFilterQ.store (q, std::memory_order_relaxed);
    filtersChanged.store (true, std::memory_order_release);
}

void ErosionGenerator::setLowPassFrequency (float frequency) noexcept
{
    lowPassFrequency.store (frequency, std::memory_order_relaxed);
    filtersChanged.store (true, std::memory_order_release);
}

void ErosionGenerator::setHighPassFrequency (float frequency) noexcept
{
    highPassFrequency.store (frequency, std::memory_order_relaxed);
    filtersChanged.store (true, std::memory_order_release);
}

void ErosionGenerator::prepare (const juce::dsp::ProcessSpec& spec)
{
    QBXProcessorBase::prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);

    phase = 0.0f;
    // Room for 0.05 s of samples plus one: at 44.1 kHz, 44100 × -0.05 = -2205, so 1 - (-2205) =
    // 2206; never below 1.
    delayLength = juce::jmax (1, 1 - (int) ((float) sampleRate * -0.05f));
    // With avoidReallocating set, a smaller size can reuse the old memory, so the clear zeroes
    // whatever was left in it.
    delayBuffer.setSize (maxChannels, delayLength, false, false, true);
    delayBuffer.clear();
    writeIndex = 0;

    filtersChanged.store (false, std::memory_order_relaxed);
    updateFilters();
}

void ErosionGenerator::updateFilters() noexcept
{
    using C = juce::IIRCoefficients;
    const auto butterworthQ = 1.0 / juce::MathConstants<double>::sqrt2;
    // Every corner is held just below half the sample rate; the low- and high-pass share the
    // Butterworth Q.
    const auto band = C::makeBandPass (sampleRate, limitBelowNyquist (getModulationFilterFrequency(), sampleRate), getModulationFilterQ());
    const auto low = C::makeLowPass (sampleRate, limitBelowNyquist (getLowPassFrequency(), sampleRate), butterworthQ);
    const auto high = C::makeHighPass (sampleRate, limitBelowNyquist (getHighPassFrequency(), sampleRate), butterworthQ);

    for (int ch = 0; ch < maxChannels; ++ch)
    {
        modulationFilter[ch].setCoefficients (band);
        lowPass[ch].setCoefficients (low);
        highPass[ch].setCoefficients (high);
    }
}

float ErosionGenerator::sineValue() const noexcept
{
    // Maps the sine to 0 .. 1: phase 0 gives 0.5, phase 0.25 gives 1.
    return 0.5f * std::sin (juce::MathConstants<float>::twoPi * phase) + 0.5f;
}

void ErosionGenerator::advancePhase (float rate) noexcept
{
    // One wrap keeps phase in 0 .. 1 only while rate is non-negative and below the sample rate:
    // 0.99998 + 2 / 44100 gives 0.0000254.
    double next = (double) phase + (double) rate / sampleRate;
    if (next >= 1.0)
        next -= 1.0;
    phase = (float) next;
}

void ErosionGenerator::process (float** input, float** output, int numSamples, int, int numOutputChannels)
{
    // Acquire pairs with the setters' release, so updateFilters reads the values stored before the
    // flag was raised.
    if (filtersChanged.exchange (false, std::memory_order_acquire))
        updateFilters();

    // The delay line and filters hold maxChannels channels, so further outputs stay untouched.
    const int numChannels = juce::jlimit (0, maxChannels, numOutputChannels);
    const bool raw = getModulationSource() == rawNoise;

    // An unknown mode leaves the output as it came in.
    switch (getProcessMode())
    {
        case modulatedDelay:
            if (raw) processRawNoiseDelay (output, numSamples, numChannels);
            else     processModulatedDelay (output, numSamples, numChannels);
            break;

        case amplitudeModulation:
            if (raw) processRawNoiseAmplitude (output, numSamples, numChannels);
            else     processAmplitudeModulation (input, output, numSamples, numChannels);
            break;

        default:
            break;
    }
}

void ErosionGenerator::processModulatedDelay (float** output, int numSamples, int numChannels)
{
    const float fs = (float) sampleRate;
    const int source = getModulationSource();
    const int placement = getFilterPlacement();
    const float wetShare = getWet(), gain = getModulationGain(), scale = getModulationScale();
    const float depthSeconds = getDelayDepthSeconds(), rate = getLfoRate();
    const bool withDry = getAddDry();
    const int length = delayLength;

    for (int i = 0; i < numSamples; ++i)
    {
        // Noise and sine both run 0 .. 1 and any other source gives 0; only noise is band-passed,
        // after scaling, through the channel 0 filter, so all channels share one modulation.
        float e = source == bandPassedNoise ? nextNoise() : (source == sine ? sineValue() : 0.0f);
        e *= scale;
        if (source == bandPassedNoise)
            e = modulationFilter[0].processSingleSampleRaw (e);

        // The read lies e × depth × fs samples behind the write: e = 0.5, 0.05 s and 44.1 kHz give
        // 1102.5.
        const auto read = DelayPosition::behind (writeIndex, e * depthSeconds * fs, length);

        for (int ch = 0; ch < numChannels; ++ch)
        {
            float* line = delayBuffer.getWritePointer (ch);
            auto& low = lowPass[ch];
            const float o = output[ch][i];
            const float u = read.cubic (line);

            float a = (1.0f - wetShare) * o;
            // Exactly one of the four placements runs the channel's low-pass; any other placement
            // value runs none.
            if (placement == onDry) a = low.processSingleSampleRaw (a);

            float e2 = u * wetShare * gain;
            if (placement == onWet) e2 = low.processSingleSampleRaw (e2);

            e2 += a;
            if (placement == onSum) e2 = low.processSingleSampleRaw (e2);

            // The high-pass sees the mix but not the dry copy added after it.
            float f = highPass[ch].processSingleSampleRaw (e2);
            if (withDry) f += o;
            if (placement == onOutput) f = low.processSingleSampleRaw (f);

            output[ch][i] = f;
            // The line stores the plain input after the read, so nothing is fed back.
            line[writeIndex] = o;
        }

        advancePhase (rate);
        // Write position and phase advance once per sample, shared by all channels.
        if (++writeIndex >= length)
            writeIndex = 0;
    }
}

void ErosionGenerator::processRawNoiseDelay (float** output, int numSamples, int numChannels)
{
    const float fs = (float) sampleRate;
    const float gain = getModulationGain(), scale = getModulationScale();
    const float depthSeconds = getDelayDepthSeconds(), rate = getLfoRate();
    const int mode = getInterpolation();
    const int length = delayLength;

    // every channel starts from the stored phase and position; the last one's are kept
    const float startPhase = phase;
    const int startIndex = writeIndex;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        // Both channels write the same positions; only the noise, drawn afresh per sample,
        // differs.
        phase = startPhase;
        writeIndex = startIndex;
        float* line = delayBuffer.getWritePointer (ch);

        for (int i = 0; i < numSamples; ++i)
        {
            const float e = nextNoise() * scale;
            const auto read = DelayPosition::behind (writeIndex, e * depthSeconds * fs, length);
            float o = 0.0f;
            switch (mode)
            {
                // An unknown interpolation reads 0, leaving the input alone.
                case none:   o = line[read.index]; break;
                case linear: o = read.linear (line); break;
                case cubic:  o = read.cubic (line); break;
                default:     break;
            }

            const float x = output[ch][i];
            output[ch][i] = o * gain + x;
            line[writeIndex] = x;

            advancePhase (rate);
            if (++writeIndex >= length)
                writeIndex = 0;
        }
    }
}

void ErosionGenerator::processAmplitudeModulation (float** input, float** output, int numSamples, int numChannels)
{
    const int source = getModulationSource();
    const float gain = getModulationGain(), scale = getModulationScale(), rate = getAmRate();

    for (int i = 0; i < numSamples; ++i)
    {
        float e = source == bandPassedNoise ? nextNoise() : (source == sine ? sineValue() : 0.0f);
        // Shifting by 0.5 centres a sine at scale 1 on -0.5 .. 0.5; noise then passes the channel
        // 0 band-pass and low-pass.
        e = e * scale - 0.5f;
        if (source == bandPassedNoise)
            e = lowPass[0].processSingleSampleRaw (modulationFilter[0].processSingleSampleRaw (e));

        for (int ch = 0; ch < numChannels; ++ch)
        {
            const float x = input[ch][i];
            // Output is x × (1 + e × gain): e = 0.5 and gain 1 give 1.5 x.
            output[ch][i] = x * e * gain + x;
        }

        advancePhase (rate);
    }
}

void ErosionGenerator::processRawNoiseAmplitude (float** output, int numSamples, int numChannels)
{
    const float wetShare = getWet(), gain = getModulationGain();

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
        {
            // Noise spread to -1 .. 1, drawn per sample and channel.
            const float f = 2.0f * nextNoise() - 1.0f;
            float& x = output[ch][i];
            // Factor 1 + gain × (wet × f + 1 - wet): wet 1 gives 1 + gain × f, wet 0 a steady 1 +
            // gain.
            x = (wetShare * f + (1.0f - wetShare)) * x * gain + x;
        }
}

} // namespace QBX
