// Heat and Clip stages on their own: stereo, 48 kHz, 512-sample blocks, processed path plus
// the dry-copy alignment the chain runs after each of them.

#include "dsp/chain/MorvekClipProcessor.h"
#include "dsp/chain/MorvekHeatProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr int blockSize = 512;
    constexpr int channels = 2;
    constexpr double sampleRate = 48000.0;

    // Two channels of a 0.7 sine, the second shifted in phase by one radian, plus noise at 0.1.
    // Peaks therefore reach about 0.8, and the stages see a steady level to drive.
    juce::AudioBuffer<float> makeSignal()
    {
        juce::AudioBuffer<float> b (channels, blockSize);
        juce::Random random (1);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < blockSize; ++i)
                b.setSample (c, i, 0.7f * (float) std::sin (0.05 * i + c) + 0.1f * (2.0f * random.nextFloat() - 1.0f));
        return b;
    }

    template <typename Stage>
    void runStage (benchmark::State& state, Stage& stage)
    {
        stage.prepare ({ sampleRate, (juce::uint32) blockSize, (juce::uint32) channels });

        // The signal is built once. Each iteration copies it into the wet and dry buffers, so no
        // block carries the previous block's output, and the copy time is part of what is
        // measured.
        const auto signal = makeSignal();
        juce::AudioBuffer<float> work (channels, blockSize), dry (channels, blockSize);
        std::array<float*, channels> wet { work.getWritePointer (0), work.getWritePointer (1) };
        std::array<float*, channels> dryCh { dry.getWritePointer (0), dry.getWritePointer (1) };
        juce::ScopedNoDenormals noDenormals;

        for (auto _ : state)
        {
            work.makeCopyOf (signal, true);
            dry.makeCopyOf (signal, true);
            // Wet and dry take separate copies. processWithEnableRamp runs the stage and
            // processDryPath runs the dry alignment, both in place.
            stage.processWithEnableRamp (wet.data(), wet.data(), blockSize, channels, channels);
            stage.processDryPath (dryCh.data(), dryCh.data(), blockSize, channels, channels);
            benchmark::DoNotOptimize (work.getReadPointer (0));
            benchmark::DoNotOptimize (dry.getReadPointer (0));
        }

        // Counts channel samples, 1024 per iteration, so items per second cover both channels.
        const auto channelSamples = (int64_t) state.iterations() * blockSize * channels;
        state.SetItemsProcessed (channelSamples);
        // Time per channel sample, not per frame: a block taking 10.24 µs shows as 10n.
        state.counters["ns_per_sample"] = benchmark::Counter ((double) blockSize * channels,
                                                              benchmark::Counter::kIsIterationInvariantRate
                                                                  | benchmark::Counter::kInvert);
    }

    void heatStage (benchmark::State& state)
    {
        MorvekHeatProcessor heat;
        // The mode comes from the row's argument and is set before runStage prepares the stage.
        heat.setMode ((int) state.range (0));
        heat.setAmount (70.0f);
        runStage (state, heat);
    }

    void clipStage (benchmark::State& state)
    {
        MorvekClipProcessor clip;
        clip.setMode ((int) state.range (0));
        // Clip is driven by a decibel setting rather than an amount, the same 9 dB in both modes.
        clip.setDriveDecibels (9.0f);
        runStage (state, clip);
    }
}

// mode: 0 "Blaze", 1 "Demon", 2 "Flame", 3 "Pyro"
BENCHMARK (heatStage)->ArgName ("mode")->DenseRange (0, 3);
// mode: 0 "Soft", 1 "Hard"
BENCHMARK (clipStage)->ArgName ("mode")->DenseRange (0, 1);
