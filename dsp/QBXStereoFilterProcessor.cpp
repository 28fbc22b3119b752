/*
 * Runs one or more biquads in series over one or two channels. Left and right are packed into
 * lanes of QBX::FourLanes so both channels step together. Coefficients come from JUCE's array
 * designs, with the frequency held to a rate-based ceiling and the gain kept above 0. They are
 * copied into five taps that both the lane code and the per-sample path read.
 */
#include "QBXStereoFilterProcessor.h"
#include "FilterFrequencyLimit.h"

namespace juce
{

namespace
{
    using Designs = juce::dsp::IIR::ArrayCoefficients<float>;

    // Frequencies above highestDesignFrequency are clamped to it; lower ones pass unchanged.
    float designFrequency (double sampleRate, float frequency) noexcept
    {
        return juce::jmin (frequency, QBXStereoFilterProcessor::highestDesignFrequency (sampleRate));
    }

    // A gain of 0 or below becomes lowestDesignGain, since the shelf and peak designs take a
    // linear gain factor.
    float designGain (float gain) noexcept
    {
        return gain > 0.0f ? gain : QBXStereoFilterProcessor::lowestDesignGain;
    }
}

namespace
{
    /** One biquad for both channels, lanes 0 and 1, in JUCE's order of operations:
        out = b0 x + s0, s0 = (b1 x - a1 out) + s1, s1 = b2 x - a2 out. */
    struct BiquadLanes
    {
        // Every coefficient holds the same value in all lanes. s0 and s1 keep left in lane 0 and
        // right in lane 1, while lanes 2 and 3 are fed zeros and discarded.
        QBX::FourLanes b0, b1, b2, a1, a2, s0, s1;

        // Transposed direct form II: the two state values carry what earlier samples add to the
        // next outputs.
        QBX::FourLanes step (QBX::FourLanes x) noexcept
        {
            const auto out = b0 * x + s0;
            s0 = (b1 * x - a1 * out) + s1;
            s1 = b2 * x - a2 * out;
            return out;
        }
    };

    template <size_t N>
    void runInSeries (std::array<float, 5>* const* taps,
                      std::array<std::array<float, 2>, 2>* const* states,
                      float* left, float* right, int numSamples) noexcept
    {
        using QBX::FourLanes;
        BiquadLanes f[N];

        for (size_t n = 0; n < N; ++n)
        {
            const auto& t = *taps[n];
            const auto& s = *states[n];
            // Coefficients are broadcast to every lane, and each channel's saved state goes into
            // its own lane.
            f[n] = { FourLanes::all (t[0]), FourLanes::all (t[1]), FourLanes::all (t[2]), FourLanes::all (t[3]), FourLanes::all (t[4]),
                     FourLanes::of (s[0][0], s[1][0], 0.0f, 0.0f), FourLanes::of (s[0][1], s[1][1], 0.0f, 0.0f) };
        }

        const bool stereo = right != nullptr;

        for (int i = 0; i < numSamples; ++i)
        {
            auto x = FourLanes::of (left[i], stereo ? right[i] : 0.0f, 0.0f, 0.0f);

            // Each sample passes through every filter of the group in order before the next sample
            // starts.
            for (size_t n = 0; n < N; ++n)
                x = f[n].step (x);

            left[i] = x.first();
            if (stereo)
                right[i] = x.second();
        }

        // with one channel the second keeps the state it had
        for (size_t n = 0; n < N; ++n)
        {
            auto& s = *states[n];
            // The state is written back so the next block continues where this one ended.
            s[0] = { f[n].s0.first(), f[n].s1.first() };
            if (stereo)
                s[1] = { f[n].s0.second(), f[n].s1.second() };
        }
    }
}

// Starts as a pass-through, with b0 = a0 = 1 and the rest 0.
QBXStereoFilterProcessor::QBXStereoFilterProcessor()
    : coefficients (new juce::dsp::IIR::Coefficients<float> (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f))
{
}

void QBXStereoFilterProcessor::reset()
{
    state = {};
}

void QBXStereoFilterProcessor::setCoefficients (const Biquad& newCoefficients) noexcept
{
    // The storage already holds five values, so this assignment reuses it.
    *coefficients = newCoefficients;

    // taps takes the five stored values in the order step and processSample read them: b0, b1, b2,
    // a1, a2.
    const auto* c = coefficients->getRawCoefficients();
    for (size_t i = 0; i < taps.size(); ++i)
        taps[i] = c[i];
}

void QBXStereoFilterProcessor::process (float**, float** output, int numSamples, int, int numOutputChannels)
{
    // Runs as a series of one, on output in place; input is not read.
    auto* self = this;
    processInSeries (&self, 1, output, numOutputChannels, numSamples);
}

void QBXStereoFilterProcessor::processInSeries (QBXStereoFilterProcessor* const* filters, int numFilters,
                                                float* const* channels, int numChannels, int numSamples) noexcept
{
    // Channels beyond the second are never touched.
    if (numChannels <= 0 || numSamples <= 0)
        return;

    float* left = channels[0];
    float* right = numChannels > 1 ? channels[1] : nullptr;

    // a few at a time, so every filter's coefficients and state stay in registers
    for (int first = 0; first < numFilters; first += 4)
    {
        std::array<float, 5>* taps[4] {};
        std::array<std::array<float, 2>, 2>* states[4] {};
        const int count = juce::jmin (4, numFilters - first);

        for (int n = 0; n < count; ++n)
        {
            taps[n] = &filters[first + n]->taps;
            states[n] = &filters[first + n]->state;
        }

        switch (count)
        {
            case 1: runInSeries<1> (taps, states, left, right, numSamples); break;
            case 2: runInSeries<2> (taps, states, left, right, numSamples); break;
            case 3: runInSeries<3> (taps, states, left, right, numSamples); break;
            default: runInSeries<4> (taps, states, left, right, numSamples); break;
        }
    }
}

void QBXStereoFilterProcessor::processSample (float& sample, int channel)
{
    // Any channel outside 0 to numFilters - 1 is left unfiltered.
    if (! juce::isPositiveAndBelow (channel, numFilters))
        return;

    auto& s = state[(size_t) channel];
    const float x = sample;
    // Uses the same recurrence as BiquadLanes::step for one channel, sharing the state that
    // processInSeries reads and writes.
    const float out = (taps[0] * x) + s[0];
    s[0] = (taps[1] * x) - (taps[3] * out) + s[1];
    s[1] = (taps[2] * x) - (taps[4] * out);
    sample = out;
}

float QBXStereoFilterProcessor::highestDesignFrequency (double sampleRate) noexcept
{
    // the same limit every filter of the library keeps to
    return (float) (QBX::maximumFrequencyRatio * sampleRate);
}

// Every design here clamps the frequency first; the shelves and the peak also replace a gain that
// is not positive.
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
