#include "dsp/EQFilter.h"
#include "dsp/QBXCompressor.h"

#include <benchmark/benchmark.h>

namespace
{
juce::AudioBuffer<float> noiseBlock (int channels, int length)
{
    juce::Random random (1);
    juce::AudioBuffer<float> b (channels, length);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            b.setSample (c, i, 2.0f * random.nextFloat() - 1.0f);
    return b;
}

void eqFilterSettled (benchmark::State& state)
{
    juce::EQFilter eq;
    eq.setFrequency (1000.0f);
    eq.setQ (0.7f);
    eq.setGain (2.0f);
    eq.prepare (48000.0);
    eq.requestToggle();
    auto block = noiseBlock (1, 512);
    for (auto _ : state)
    {
        eq.process (block.getWritePointer (0), 512);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * 512);
}

void compressorStereo (benchmark::State& state)
{
    juce::QBXCompressor compressor;
    compressor.setSampleRate (48000.0);
    compressor.setThresholdDb (-20.0f);
    compressor.setSlope (0.25f);
    compressor.setDetectorFrequency (100.0f);
    auto block = noiseBlock (2, 512);
    float* channels[] { block.getWritePointer (0), block.getWritePointer (1) };
    for (auto _ : state)
    {
        compressor.processBlock (channels, 512, 2);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * 512 * 2);
}
} // namespace

BENCHMARK (eqFilterSettled);
BENCHMARK (compressorStereo);
