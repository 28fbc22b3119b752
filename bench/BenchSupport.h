#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <benchmark/benchmark.h>

/** What every benchmark here is measured at, and how it is reported. */
namespace BenchSupport
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int channels = 2;

    /** Noise in [-amplitude, amplitude], every channel different; stereo at half scale unless
        asked otherwise. The same seed each time, so every run measures the same input. */
    inline juce::AudioBuffer<float> stereoNoise (int length = blockSize, float amplitude = 0.5f, int numChannels = channels)
    {
        juce::AudioBuffer<float> b (numChannels, length);
        juce::Random random (1);
        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < length; ++i)
                b.setSample (c, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
        return b;
    }

    /** The time per stereo sample (one sample of each channel; printed with its SI prefix,
        "210ns"), and the real-time factor: seconds of audio processed per second of CPU time. */
    inline void reportPerStereoSample (benchmark::State& state, int blockLength = blockSize, double rate = sampleRate)
    {
        using Counter = benchmark::Counter;
        state.counters["time_per_stereo_sample"] = Counter (blockLength, Counter::kIsIterationInvariantRate | Counter::kInvert);
        state.counters["realtime_factor"] = Counter (blockLength / rate, Counter::kIsIterationInvariantRate);
    }
}
