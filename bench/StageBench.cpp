// Each stage of the chain on its own, run as the chain runs it (the stage, then its dry-path
// alignment), stereo, 48 kHz, 512-sample blocks. Every block starts again from the same input,
// so a stage's gain never compounds from one block to the next.

#include "BenchSupport.h"

#include "dsp/GainProcessor.h"
#include "dsp/chain/MorvekBodyProcessor.h"
#include "dsp/chain/MorvekBoostProcessor.h"
#include "dsp/chain/MorvekClipProcessor.h"
#include "dsp/chain/MorvekEQProcessor.h"
#include "dsp/chain/MorvekFilterProcessor.h"
#include "dsp/chain/MorvekHeatProcessor.h"
#include "dsp/chain/MorvekPunchProcessor.h"
#include "dsp/chain/MorvekSizzleProcessor.h"
#include "dsp/chain/MorvekWidthProcessor.h"

namespace
{
    using namespace BenchSupport;

    /** Runs a set-up stage; beforeBlock, when given, changes a setting before each block. */
    template <typename Stage, typename BeforeBlock>
    void run (benchmark::State& state, Stage& stage, BeforeBlock&& beforeBlock)
    {
        // Prepared here, after the caller has set the stage up, so every benchmark below makes its
        // settings before prepare.
        juce::ScopedNoDenormals noDenormals;
        stage.prepare ({ sampleRate, (juce::uint32) blockSize, (juce::uint32) channels });

        // Default stereoNoise: 512 samples, half scale and seed 1, the same input for every stage.
        const auto input = stereoNoise();
        juce::AudioBuffer<float> wet (channels, blockSize), dry (channels, blockSize);
        float* wetChannels[] = { wet.getWritePointer (0), wet.getWritePointer (1) };
        float* dryChannels[] = { dry.getWritePointer (0), dry.getWritePointer (1) };
        // The index passed to beforeBlock, starting at 0, so callers can alternate settings by its
        // lowest bit.
        int block = 0;

        for (auto _ : state)
        {
            // Called before the copies and the processing, so a change takes effect in the block
            // that follows it.
            beforeBlock (block++);
            wet.makeCopyOf (input, true);
            dry.makeCopyOf (input, true);
            // Wet and dry work on separate copies of the input, and each call gets the same array
            // for input and output, so both run in place.
            stage.processWithEnableRamp (wetChannels, wetChannels, blockSize, channels, channels);
            stage.processDryPath (dryChannels, dryChannels, blockSize, channels, channels);
            benchmark::DoNotOptimize (wet.getReadPointer (0));
            benchmark::DoNotOptimize (dry.getReadPointer (0));
        }

        // Counts one block of 512 stereo frames per iteration at 48 kHz, for time per stereo
        // sample and the real-time factor.
        reportPerStereoSample (state);
    }

    template <typename Stage>
    void run (benchmark::State& state, Stage& stage)
    {
        // Stages with fixed settings pass a beforeBlock that does nothing.
        run (state, stage, [] (int) {});
    }

    /** A stage with modes: the benchmark's argument picks the mode, which names the row. */
    template <typename Stage, typename SetUp>
    void runMode (benchmark::State& state, const juce::StringArray& modes, SetUp&& setUp)
    {
        // The argument is both the mode passed to setMode and the index of the row's label.
        const auto mode = (int) state.range (0);
        Stage stage;
        stage.setMode (mode);
        setUp (stage);
        run (state, stage);
        // The label is set after the run; the ranges registered below give exactly one name per
        // mode.
        state.SetLabel (modes[mode].toStdString());
    }

    void punch (benchmark::State& state)
    {
        MorvekPunchProcessor stage;
        // The same shaper amount as the stand-alone Punch benchmark.
        stage.setShaperAmount (4.5f);
        run (state, stage);
    }

    void boost (benchmark::State& state)
    {
        runMode<MorvekBoostProcessor> (state, { "Kick 1", "Kick 2", "Reso", "Snare" }, [] (auto& stage)
        {
            stage.setAmount (80.0f);
            stage.setFrequency (30.0f);
        });
    }

    void body (benchmark::State& state)
    {
        MorvekBodyProcessor stage;
        stage.setAmount (70.0f);
        run (state, stage);
    }

    void heat (benchmark::State& state)
    {
        runMode<MorvekHeatProcessor> (state, { "Blaze", "Demon", "Flame", "Pyro" }, [] (auto& stage) { stage.setAmount (70.0f); });
    }

    void sizzle (benchmark::State& state)
    {
        runMode<MorvekSizzleProcessor> (state, { "Grit", "Crush", "Exciter" }, [] (auto& stage) { stage.setAmount (70.0f); });
    }

    void width (benchmark::State& state)
    {
        MorvekWidthProcessor stage;
        // The width rows are 100, 25 and 0, and the second argument is 1.0f in each.
        stage.setWidth ((float) state.range (0), 1.0f);
        run (state, stage);
    }

    void filter (benchmark::State& state)
    {
        MorvekFilterProcessor stage;
        stage.setHighPassFrequency (80.0f);
        stage.setLowPassFrequency (12000.0f);
        stage.setTilt (70.0f);
        run (state, stage);
    }

    void filterGliding (benchmark::State& state)
    {
        // a new target on every block keeps both glides, and the per-sample designs, running
        MorvekFilterProcessor stage;
        // Even blocks glide toward 400 Hz and 3 kHz and odd blocks back to 60 Hz and 15 kHz, so
        // both glides restart every block.
        run (state, stage, [&stage] (int block)
        {
            const bool up = (block & 1) == 0;
            stage.setHighPassFrequency (up ? 400.0f : 60.0f);
            stage.setLowPassFrequency (up ? 3000.0f : 15000.0f);
        });
    }

    void eq (benchmark::State& state)
    {
        MorvekEQProcessor stage;
        stage.setLowShelfGain (QBX::decibelsToGain (6.0f));
        stage.setMidPeakGain (QBX::decibelsToGain (-4.0f));
        stage.setHighShelfGain (QBX::decibelsToGain (3.0f));
        // The designs are made once here, and prepare follows inside run.
        stage.updateFilters();
        run (state, stage);
    }

    void eqRedesigningEveryBlock (benchmark::State& state)
    {
        MorvekEQProcessor stage;
        run (state, stage, [&stage] (int block)
        {
            // Alternating +6 and -6 dB changes the mid gain on every block, so each block pays for
            // updateFilters.
            stage.setMidPeakGain (QBX::decibelsToGain ((block & 1) != 0 ? 6.0f : -6.0f));
            stage.updateFilters();
        });
    }

    void clip (benchmark::State& state)
    {
        runMode<MorvekClipProcessor> (state, { "Soft", "Hard" }, [] (auto& stage) { stage.setDriveDecibels (9.0f); });
    }
}

// in the order the product lists the stages
BENCHMARK (punch);
// DenseRange gives one row per mode, 0 to 3, each named by the label runMode sets.
BENCHMARK (boost)->ArgName ("mode")->DenseRange (0, 3);
BENCHMARK (body);
BENCHMARK (heat)->ArgName ("mode")->DenseRange (0, 3);
BENCHMARK (sizzle)->ArgName ("mode")->DenseRange (0, 2);
// Explicit widths rather than a range, widest first.
BENCHMARK (width)->ArgName ("width")->Arg (100)->Arg (25)->Arg (0);
BENCHMARK (filter);
BENCHMARK (filterGliding);
BENCHMARK (eq);
BENCHMARK (eqRedesigningEveryBlock);
// Two rows, labelled Soft and Hard by runMode.
BENCHMARK (clip)->ArgName ("mode")->DenseRange (0, 1);
