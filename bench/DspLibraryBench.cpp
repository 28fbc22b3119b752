/*
 * Times two library pieces outside the chain on full-scale 48 kHz noise. An EQ filter runs on one
 * 512-sample channel and a compressor on a stereo 512-sample block, and each processes the same
 * buffer in place on every iteration.
 */
#include "BenchSupport.h"

#include "dsp/EQFilter.h"
#include "dsp/QBXCompressor.h"

#include <benchmark/benchmark.h>

namespace
{
void eqFilterSettled (benchmark::State& state)
{
    juce::EQFilter eq;
    eq.setFrequency (1000.0f);
    eq.setQ (0.7f);
    eq.setGain (2.0f);
    eq.prepare (48000.0);
    eq.requestToggle();
    auto block = BenchSupport::stereoNoise (512, 1.0f, 1);
    for (auto _ : state)
    {
        eq.process (block.getWritePointer (0), 512);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }
    // Items count the samples of the single channel, 512 per iteration.
    state.SetItemsProcessed (state.iterations() * 512);
}

void compressorStereo (benchmark::State& state)
{
    juce::QBXCompressor compressor;
    compressor.setSampleRate (48000.0);
    compressor.setThresholdDb (-20.0f);
    compressor.setSlope (0.25f);
    compressor.setDetectorFrequency (100.0f);
    auto block = BenchSupport::stereoNoise (512, 1.0f);
    float* channels[] { block.getWritePointer (0), block.getWritePointer (1) };
    for (auto _ : state)
    {
        compressor.processBlock (channels, 512, 2);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }
    // Items count channel samples, 1024 per iteration, so items per second compare directly with
    // the EQ filter's.
    state.SetItemsProcessed (state.iterations() * 512 * 2);
}
} // namespace

BENCHMARK (eqFilterSettled);
BENCHMARK (compressorStereo);
