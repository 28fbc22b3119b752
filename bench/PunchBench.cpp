#include "dsp/chain/MorvekPunchProcessor.h"
#include <benchmark/benchmark.h>

// The Punch stage switched on at full amount, stereo, 48 kHz, 512-sample blocks.
static void punchStage (benchmark::State& state)
{
    constexpr int blockSize = 512, channels = 2;
    MorvekPunchProcessor punch;
    punch.prepare ({ 48000.0, (juce::uint32) blockSize, (juce::uint32) channels });
    punch.setShaperAmount (4.5f);

    // bursts over a quiet bed, so the shapers keep finding attacks
    juce::AudioBuffer<float> source (channels, blockSize), buffer (channels, blockSize);
    juce::Random random (1);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < blockSize; ++i)
            source.setSample (c, i, (i % 128 < 16 ? 0.9f : 0.1f) * (2.0f * random.nextFloat() - 1.0f));

    std::array<float*, channels> ch { buffer.getWritePointer (0), buffer.getWritePointer (1) };
    juce::ScopedNoDenormals noDenormals;

    for (auto _ : state)
    {
        // the stage works in place; a fresh copy each block keeps the level from compounding
        for (int c = 0; c < channels; ++c)
            buffer.copyFrom (c, 0, source, c, 0, blockSize);

        punch.processWithEnableRamp (ch.data(), ch.data(), blockSize, channels, channels);
        benchmark::DoNotOptimize (ch[0][0]);
        benchmark::ClobberMemory();
    }

    // time per channel-sample
    state.counters["per_sample"] = benchmark::Counter ((double) blockSize * channels,
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (punchStage);
