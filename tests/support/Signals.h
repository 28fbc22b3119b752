/*
 * Builds test signals as juce::AudioBuffer<float>, and checks buffers for finite samples, peak
 * level and exact equality. Every generator except noise writes the same shape to each channel;
 * noise draws the channels in turn from one seeded generator. Channels turns a buffer into the
 * float** that the modules' process calls take.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>

/** Small signals the tests share. */
namespace Signals
{
    inline juce::AudioBuffer<float> impulse (int channels, int length, int position = 0, float height = 1.0f)
    {
        juce::AudioBuffer<float> b (channels, length);
        /* The constructor leaves the samples uninitialised, so without this only the impulse
           sample would be defined; position must lie in [0, length). */
        b.clear();
        for (int c = 0; c < channels; ++c)
            b.setSample (c, position, height);
        return b;
    }

    inline juce::AudioBuffer<float> step (int channels, int length, int position = 0, float height = 1.0f)
    {
        juce::AudioBuffer<float> b (channels, length);
        /* Every sample is written, so no clear is needed: step (1, 4, 2, 0.5f) gives 0, 0, 0.5,
           0.5. */
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
                b.setSample (c, i, i >= position ? height : 0.0f);
        return b;
    }

    inline juce::AudioBuffer<float> sine (int channels, int length, double frequency, double sampleRate, float amplitude = 0.5f)
    {
        juce::AudioBuffer<float> b (channels, length);
        /* The phase starts at zero on every channel and is computed in double: at 441 Hz and a
           44100 Hz rate, one period spans 100 samples. */
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
                b.setSample (c, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate));
        return b;
    }

    /** Deterministic white noise in [-amplitude, amplitude]. */
    inline juce::AudioBuffer<float> noise (int channels, int length, float amplitude = 1.0f, juce::int64 seed = 1)
    {
        juce::Random random (seed);
        juce::AudioBuffer<float> b (channels, length);
        /* One generator runs through channel 0 and then channel 1, so the channels differ, yet the
           same seed rebuilds the same buffer; nextFloat's [0, 1) maps onto [-amplitude,
           amplitude). */
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
                b.setSample (c, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
        return b;
    }

    inline bool allFinite (const juce::AudioBuffer<float>& b)
    {
        for (int c = 0; c < b.getNumChannels(); ++c)
            for (int i = 0; i < b.getNumSamples(); ++i)
                if (! std::isfinite (b.getSample (c, i)))
                    return false;
        return true;
    }

    /** The largest magnitude of any sample of any channel. */
    inline float peak (const juce::AudioBuffer<float>& b)
    {
        float largest = 0.0f;
        for (int c = 0; c < b.getNumChannels(); ++c)
            largest = std::max (largest, b.getMagnitude (c, 0, b.getNumSamples()));
        return largest;
    }

    inline bool bitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return false;
        /* memcmp compares bits, so 0.0 and -0.0 count as different. */
        for (int c = 0; c < a.getNumChannels(); ++c)
            if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
                return false;
        return true;
    }

    /** Channel pointers of a buffer in the form the modules take. */
    struct Channels
    {
        explicit Channels (juce::AudioBuffer<float>& b)
        {
            /* Channels past the eighth are left out, and the unused slots stay null. */
            for (int c = 0; c < b.getNumChannels() && c < 8; ++c)
                pointers[(size_t) c] = b.getWritePointer (c);
        }
        float** get() noexcept { return pointers.data(); }
        std::array<float*, 8> pointers {};
    };
}
