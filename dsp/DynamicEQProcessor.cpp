/*
 * Runs one dynamic EQ band per channel. For each sample, a band-passed copy of the signal or
 * sidechain is measured in dB, and its excess over the threshold is smoothed by that channel's
 * envelope. The result is clamped to the range, shifted by the offset and turned into the band
 * gain. updateFilters sets the detector band edges, cachePeakTerms keeps the gain-independent peak
 * terms, and designBand combines them with a gain into six coefficients that Section normalises
 * and runs.
 */
#include "DynamicEQProcessor.h"
#include "FilterFrequencyLimit.h"
#include "GainProcessor.h"
#include "QBXStereoFilterProcessor.h"

#include <limits>

namespace QBX
{

using Designs = juce::QBXStereoFilterProcessor;

DynamicEQProcessor::DynamicEQProcessor()
    : envelopes { juce::QBXAttRelEnvelope { 0.1f, 5.0f, 44100.0, 1000.0f },
                  juce::QBXAttRelEnvelope { 0.1f, 5.0f, 44100.0, 1000.0f } }
{
    updateFilters();
    updateBandFilter();
}

void DynamicEQProcessor::setAttackMs (float ms)
{
    for (auto& envelope : envelopes)
        envelope.setAttackMs (ms);
}

void DynamicEQProcessor::setReleaseMs (float ms)
{
    for (auto& envelope : envelopes)
        envelope.setReleaseMs (ms);
}

void DynamicEQProcessor::setSidechain (float** channels, int numChannels) noexcept
{
    // The sidechain is used only with a non-null pointer and at least one channel; otherwise the
    // detector reads the output buffer itself.
    useSidechain = channels != nullptr && numChannels > 0;
    sidechainChannels = channels;
    numSidechainChannels = numChannels;
}

void DynamicEQProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);

    for (auto& envelope : envelopes)
        envelope.setSampleRate (spec.sampleRate);

    updateFilters();
    updateBandFilter();
}

void DynamicEQProcessor::updateFilters()
{
    const float a = 1.0f / q;
    // c is the ratio from the centre to each edge of a band f / q wide centred geometrically on f.
    // For q = 0.707, c ≈ 1.932, so 1000 Hz gives edges near 518 and 1932 Hz, 1414 Hz apart.
    const float c = std::sqrt (a * 0.25f * a + 1.0f) + a * 0.5f;
    detectorLowEdge = std::max (frequency / c, 20.0f);
    detectorHighEdge = std::min (frequency * c, 20000.0f);

    const auto highPass = Designs::makeHighPass (sampleRate, detectorLowEdge);
    const auto lowPass = Designs::makeLowPass (sampleRate, detectorHighEdge);

    for (int c2 = 0; c2 < maxChannels; ++c2)
    {
        // Only the coefficients change; each section keeps its state across a redesign.
        detectorHighPass[(size_t) c2].setCoefficients (highPass);
        detectorLowPass[(size_t) c2].setCoefficients (lowPass);
    }

    cachePeakTerms();
}

void DynamicEQProcessor::cachePeakTerms()
{
    // The starting values of -1 never match, so the first call always computes the terms.
    if (frequency == peakDesignFrequency && q == peakDesignQ && sampleRate == peakDesignRate)
        return;

    // the same operations, in the same order and precision, as JUCE's peak design, held
    // below half the sample rate as every other design is
    const float designFrequency = (float) limitBelowNyquist (frequency, sampleRate);
    const float omega = (2 * juce::MathConstants<float>::pi * juce::jmax (designFrequency, 2.0f)) / (float) sampleRate;
    peakAlpha = std::sin (omega) / (q * 2);
    peakC2 = -2 * std::cos (omega);
    peakDesignFrequency = frequency;
    peakDesignQ = q;
    peakDesignRate = sampleRate;
}

std::array<float, 6> DynamicEQProcessor::designBand (float gain) const
{
    if (bandType == lowShelf)
        return Designs::makeLowShelf (sampleRate, frequency, q, gain);
    if (bandType == highShelf)
        return Designs::makeHighShelf (sampleRate, frequency, q, gain);

    // a band cut to silence would divide by 0 below; it is designed at the lowest gain instead
    const float A = juce::jmax (0.0f, std::sqrt (gain > 0.0f ? gain : Designs::lowestDesignGain));
    const float alphaTimesA = peakAlpha * A;
    const float alphaOverA = peakAlpha / A;
    return { 1 + alphaTimesA, peakC2, 1 - alphaTimesA, 1 + alphaOverA, peakC2, 1 - alphaOverA };
}

void DynamicEQProcessor::updateBandFilter()
{
    cachePeakTerms();
    const auto values = designBand (bandGain);
    for (auto& filter : bandFilters)
        filter.setCoefficients (values);
}

void DynamicEQProcessor::process (float**, float** output, int numSamples, int, int numOutputChannels)
{
    // a frequency or Q written without updateFilters still designs the band where it now is
    cachePeakTerms();

    const int channels = juce::jmin (numOutputChannels, maxChannels);

    for (int ch = 0; ch < channels; ++ch)
    {
        const float* detectorSource = output[ch];
        if (useSidechain)
            detectorSource = sidechainChannels[numSidechainChannels == 2 ? ch : 0];

        auto& envelope = envelopes[(size_t) ch];
        auto& band = bandFilters[(size_t) ch];
        float* samples = output[ch];

        // the band gain often holds still (at the range, at the floor); the design only follows a change
        float designedGain = std::numeric_limits<float>::quiet_NaN();

        for (int i = 0; i < numSamples; ++i)
        {
            const float d = detectorSource[i];
            // The detector band is a high-pass followed by a low-pass; adding 1e-25 keeps the
            // level above 0 before the dB conversion.
            const float v = std::abs (detectorLowPass[(size_t) ch].processSample (detectorHighPass[(size_t) ch].processSample (d))) + 1.0e-25f;
            const float levelDb = juce::Decibels::gainToDecibels (v, -100.0f);
            const float over = std::max (0.0f, levelDb - thresholdDb) + 1.0e-25f;

            const float env = envelope.step (over, envelopeLevel[(size_t) ch]);
            envelopeLevel[(size_t) ch] = env;

            // The 1e-25 floor is taken off again. With a range of +6 dB, an envelope of 9 gives 6
            // and one of 3 gives 3; with -6 dB they give -6 and -3.
            float g = rangeDb >= 0.0f ? std::min (rangeDb, env - 1.0e-25f)
                                      : std::max (rangeDb, -(env - 1.0e-25f));
            g = g + offsetDb;

            if (g != designedGain)
            {
                designedGain = g;
                // bandGain keeps the last gain reached, which updateBandFilter designs from later.
                bandGain = decibelsToGain (g);
                band.setCoefficients (designBand (bandGain));
            }

            samples[i] = band.processSample (samples[i]);
        }
    }
}

} // namespace QBX
