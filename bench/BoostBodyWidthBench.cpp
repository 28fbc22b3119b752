// Cost of the Boost, Body and Width stages: stereo, 48 kHz, 512-sample blocks, reported as
// time per stereo sample frame.

#include "dsp/chain/MorvekBodyProcessor.h"
#include "dsp/chain/MorvekBoostProcessor.h"
#include "dsp/chain/MorvekWidthProcessor.h"
#include <benchmark/benchmark.h>

namespace
{
    constexpr double benchRate = 48000.0;
    constexpr int benchBlock = 512;

    // Builds a Stage and lets setup configure it before prepare, then times processWithEnableRamp
    // on one stereo block of seed-7 noise at half scale. The block is processed in place and never
    // refilled, so from the second iteration on the stage works on its own previous output.
    template <typename Stage, typename Setup>
    void runStage (benchmark::State& state, Setup&& setup)
    {
        juce::ScopedNoDenormals noDenormals;
        Stage stage;
        setup (stage);
        stage.prepare ({ benchRate, (juce::uint32) benchBlock, 2 });

        juce::AudioBuffer<float> buffer (2, benchBlock);
        juce::Random random (7);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < benchBlock; ++i)
                buffer.setSample (c, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));

        std::array<float*, 2> channels { buffer.getWritePointer (0), buffer.getWritePointer (1) };

        for (auto _ : state)
        {
            // The input and output pointer arrays are the same and both channel counts are 2, so
            // the stage runs in place on the stereo block.
            stage.processWithEnableRamp (channels.data(), channels.data(), benchBlock, 2, 2);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        // shown with an SI prefix: "12n" is 12 ns per stereo sample frame
        state.counters["time_per_sample"] = benchmark::Counter (benchBlock, benchmark::Counter::kIsIterationInvariantRate
                                                                              | benchmark::Counter::kInvert);
    }

    void boostMode (benchmark::State& state)
    {
        // state.range(0) is the mode registered below, 0 to 3, while amount and frequency are the
        // same for every mode.
        runStage<MorvekBoostProcessor> (state, [&] (MorvekBoostProcessor& s)
        {
            s.setMode ((int) state.range (0));
            s.setAmount (80.0f);
            s.setFrequency (30.0f);
        });
    }

    void body (benchmark::State& state)
    {
        runStage<MorvekBodyProcessor> (state, [] (MorvekBodyProcessor& s) { s.setAmount (70.0f); });
    }

    void widthAt (benchmark::State& state)
    {
        // The width argument is 100, 25 or 0, and the second argument stays 1.0f in every row.
        runStage<MorvekWidthProcessor> (state, [&] (MorvekWidthProcessor& s) { s.setWidth ((float) state.range (0), 1.0f); });
    }
}

// Four rows, one per mode, labelled through ArgName as mode:0 to mode:3.
BENCHMARK (boostMode)->Arg (0)->Arg (1)->Arg (2)->Arg (3)->ArgName ("mode");
BENCHMARK (body);
BENCHMARK (widthAt)->Arg (100)->Arg (25)->Arg (0)->ArgName ("width");
