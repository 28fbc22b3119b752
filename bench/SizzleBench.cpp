#include "dsp/chain/MorvekSizzleProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
    /** The Sizzle stage as the chain runs it (process, then the dry path), stereo,
        48 kHz, 512-sample blocks; reports time per sample frame. */
    void sizzleStage (benchmark::State& state)
    {
        constexpr int blockSize = 512;
        MorvekSizzleProcessor stage;
        stage.setMode ((int) state.range (0));
        stage.prepare ({ 48000.0, (juce::uint32) blockSize, 2 });
        stage.setAmount (70.0f);

        juce::AudioBuffer<float> wet (2, blockSize), dry (2, blockSize);
        juce::Random random (1);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                wet.setSample (ch, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));
        dry.makeCopyOf (wet);

        float* wetChannels[] = { wet.getWritePointer (0), wet.getWritePointer (1) };
        float* dryChannels[] = { dry.getWritePointer (0), dry.getWritePointer (1) };

        juce::ScopedNoDenormals noDenormals;
        for (auto _ : state)
        {
            stage.processWithEnableRamp (wetChannels, wetChannels, blockSize, 2, 2);
            stage.processDryPath (dryChannels, dryChannels, blockSize, 2, 2);
            benchmark::DoNotOptimize (wet.getReadPointer (0));
            benchmark::DoNotOptimize (dry.getReadPointer (0));
        }

        // shown in seconds with an SI prefix: "3.5n" is 3.5 ns per stereo sample frame
        state.counters["s_per_sample"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.SetLabel (state.range (0) == 0 ? "Grit" : state.range (0) == 1 ? "Crush" : "Exciter");
    }
}

BENCHMARK (sizzleStage)->Arg (0)->Arg (1)->Arg (2);
