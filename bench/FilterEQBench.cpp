// The Filter and EQ stages on a stereo 48 kHz stream in 512-sample blocks. "per_sample"
// is the time per sample frame, both channels included.

#include "dsp/chain/MorvekEQProcessor.h"
#include "dsp/chain/MorvekFilterProcessor.h"
#include "dsp/GainProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;

    // One stereo block of half-scale seed-1 noise, plus the channel pointer array the stages take.
    // The pointers are taken after the buffer is filled and stay valid because the buffer is never
    // resized.
    struct StereoBlock
    {
        StereoBlock() : buffer (2, blockSize)
        {
            juce::Random random (1);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (c, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));
            channels = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
        }

        juce::AudioBuffer<float> buffer;
        std::array<float*, 2> channels {};
    };

    // kIsRate divides the count by elapsed time and kInvert turns it over, giving time per stereo
    // frame: 1000 iterations of 512 frames in 5.12 ms show as 10n.
    void reportPerSample (benchmark::State& state)
    {
        // seconds per sample frame, shown with an SI prefix (n = nanoseconds)
        state.counters["per_sample"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }

    // beforeBlock, when set, gets the block index (counting from 0) before each block. The block
    // is processed in place and never refilled, so later blocks carry the stage's earlier output.
    template <typename Stage>
    void run (benchmark::State& state, Stage& stage, std::function<void (int)> beforeBlock = {})
    {
        juce::ScopedNoDenormals noDenormals;
        StereoBlock block;
        int n = 0;

        for (auto _ : state)
        {
            if (beforeBlock)
                beforeBlock (n++);

            // Input and output point at the same two channels, so the stage overwrites the block.
            stage.processWithEnableRamp (block.channels.data(), block.channels.data(), blockSize, 2, 2);
            benchmark::DoNotOptimize (block.buffer.getReadPointer (0)[0]);
        }

        reportPerSample (state);
    }

    void FilterStageAtRest (benchmark::State& state)
    {
        MorvekFilterProcessor filter;
        filter.setHighPassFrequency (80.0f);
        filter.setLowPassFrequency (12000.0f);
        filter.setTilt (70.0f);
        filter.prepare ({ rate, (juce::uint32) blockSize, 2 });
        run (state, filter);
    }

    void FilterStageGliding (benchmark::State& state)
    {
        // a new target on every block keeps both glides, and the per-sample designs, running
        MorvekFilterProcessor filter;
        filter.prepare ({ rate, (juce::uint32) blockSize, 2 });
        run (state, filter, [&filter] (int n)
        {
            // Even blocks take the high targets and odd blocks return to the low ones, so every
            // block starts a glide between the same two extremes.
            const bool up = (n & 1) == 0;
            filter.setHighPassFrequency (up ? 400.0f : 60.0f);
            filter.setLowPassFrequency (up ? 3000.0f : 15000.0f);
        });
    }

    void EQStage (benchmark::State& state)
    {
        MorvekEQProcessor eq;
        eq.setLowShelfGain (QBX::decibelsToGain (6.0f));
        eq.setMidPeakGain (QBX::decibelsToGain (-4.0f));
        eq.setHighShelfGain (QBX::decibelsToGain (3.0f));
        // updateFilters follows the gain setters, so the designs are made once before timing
        // rather than inside the loop.
        eq.updateFilters();
        eq.prepare ({ rate, (juce::uint32) blockSize, 2 });
        run (state, eq);
    }

    void EQStageRedesigningEveryBlock (benchmark::State& state)
    {
        MorvekEQProcessor eq;
        eq.prepare ({ rate, (juce::uint32) blockSize, 2 });
        run (state, eq, [&eq] (int n)
        {
            // Odd blocks set +6 dB and even blocks -6 dB, so the mid gain changes on every block
            // and updateFilters redesigns each time.
            eq.setMidPeakGain (QBX::decibelsToGain ((n & 1) != 0 ? 6.0f : -6.0f));
            eq.updateFilters();
        });
    }
}

// Each of the four rows reports per_sample, time per stereo frame.
BENCHMARK (FilterStageAtRest);
BENCHMARK (FilterStageGliding);
BENCHMARK (EQStage);
BENCHMARK (EQStageRedesigningEveryBlock);
