#pragma once

#include <juce_dsp/juce_dsp.h>

#include "Signals.h"

/** Filters the way JUCE's own objects run them: a fresh coefficient object per design,
    installed by pointer, one IIR filter per channel run sample by sample. The tests hold
    the modules against these. */
namespace Reference
{
    using Coefficients = juce::dsp::IIR::Coefficients<float>;

    struct StereoFilter
    {
        std::array<juce::dsp::IIR::Filter<float>, 2> filters;

        void install (Coefficients::Ptr c)
        {
            for (auto& f : filters)
                f.coefficients = c;
        }

        float step (float x, int channel) { return filters[(size_t) channel].processSample (x); }

        void run (juce::AudioBuffer<float>& b, int start = 0, int length = -1)
        {
            if (length < 0)
                length = b.getNumSamples() - start;

            for (int c = 0; c < juce::jmin (2, b.getNumChannels()); ++c)
                for (int i = start; i < start + length; ++i)
                    b.setSample (c, i, step (b.getSample (c, i), c));
        }
    };

    /** One channel of two buffers holds the same bits over the first n samples. */
    inline bool sameChannel (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channel, int n)
    {
        return std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel), (size_t) n * sizeof (float)) == 0;
    }

    /** Largest absolute difference between two buffers of the same shape. */
    inline float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        float worst = 0.0f;
        for (int c = 0; c < a.getNumChannels(); ++c)
            for (int i = 0; i < a.getNumSamples(); ++i)
                worst = std::max (worst, std::abs (a.getSample (c, i) - b.getSample (c, i)));
        return worst;
    }

    /** RMS of one channel from a start sample to the end, in dB. */
    inline float rmsDecibels (const juce::AudioBuffer<float>& b, int channel, int start)
    {
        const auto rms = b.getRMSLevel (channel, start, b.getNumSamples() - start);
        return juce::Decibels::gainToDecibels (rms, -300.0f);
    }
}
