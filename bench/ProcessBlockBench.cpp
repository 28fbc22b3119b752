// The whole processBlock, as a host calls it: stereo, at two rates and two block sizes.
// Reports the time per sample and the real-time factor (audio seconds per CPU second).

#include "processor/KestruneMorvekAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
    void processBlock (benchmark::State& state)
    {
        const double rate = (double) state.range (0);
        const int blockSize = (int) state.range (1);

        KestruneMorvekAudioProcessor processor;
        processor.prepareToPlay (rate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::Random random (1);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, random.nextFloat() - 0.5f);

        juce::MidiBuffer midi;
        for (auto _ : state)
        {
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        const double samples = (double) state.iterations() * blockSize;
        state.counters["ns_per_sample"] = benchmark::Counter (samples * 1.0e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["realtime_factor"] = benchmark::Counter (samples / rate, benchmark::Counter::kIsRate);
    }
}

BENCHMARK (processBlock)->ArgNames ({ "rate", "block" })->Args ({ 44100, 64 })->Args ({ 44100, 512 })
                        ->Args ({ 48000, 64 })->Args ({ 48000, 512 });

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce; // the processor reports latency through a message-thread timer
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
