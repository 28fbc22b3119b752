// The whole processBlock, as a host calls it, stereo: with the default settings at two rates and
// two block sizes, and at 48 kHz in 512-sample blocks with every stage switched off (the frame
// alone), with all nine stages on in either order, and with "Power" off (at the defaults, and with
// every stage set up, so the bypass delay runs).

#include "BenchSupport.h"

#include "processor/KestruneMorvekAudioProcessor.h"

#include <juce_events/juce_events.h>

namespace
{
    enum Stages { defaults, allOff, allOnMode1, allOnMode2, powerOff, powerOffAllOn };

    void setParameter (juce::AudioProcessor& processor, const juce::String& name, float value)
    {
        for (auto* p : processor.getParameters())
            if (p->getName (100) == name)
                if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                    ranged->setValueNotifyingHost (ranged->convertTo0to1 (value));
    }

    void setStages (juce::AudioProcessor& processor, Stages stages)
    {
        if (stages == defaults)
            return;

        if (stages == powerOff || stages == powerOffAllOn)
        {
            setStages (processor, stages == powerOff ? defaults : allOnMode1);
            setParameter (processor, "Power", 0.0f);
            return;
        }

        for (const auto* stage : { "Punch", "Boost", "Body", "Heat", "Sizzle", "Width", "Filter", "EQ", "Clip" })
            setParameter (processor, juce::String (stage) + " - Bypass", stages == allOff ? 0.0f : 1.0f);

        // amounts that make every stage work, as a mix would use them
        for (const auto* amount : { "Punch", "Boost", "Body", "Heat", "Sizzle", "Clip" })
            setParameter (processor, amount, 70.0f);

        setParameter (processor, "Width", 80.0f);
        setParameter (processor, "Filter - HPF", 40.0f);
        setParameter (processor, "Filter - LPF", 16000.0f);
        setParameter (processor, "EQ - Mid Peak Gain", 4.0f);
        setParameter (processor, "Mode", stages == allOnMode2 ? 1.0f : 0.0f);
    }

    void processBlock (benchmark::State& state)
    {
        const double rate = (double) state.range (0);
        const int blockSize = (int) state.range (1);

        KestruneMorvekAudioProcessor processor;
        processor.setPlayConfigDetails (2, 2, rate, blockSize);
        processor.prepareToPlay (rate, blockSize);
        setStages (processor, (Stages) state.range (2));

        const auto input = BenchSupport::stereoNoise (blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::ScopedNoDenormals noDenormals;

        for (auto _ : state)
        {
            buffer.makeCopyOf (input, true);
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        BenchSupport::reportPerStereoSample (state, blockSize, rate);
        state.SetLabel (juce::StringArray { "defaults", "all stages off", "all stages on, Mode 1", "all stages on, Mode 2",
                                                "Power off", "Power off, all stages on" }
                            [(int) state.range (2)].toStdString());
    }
}

BENCHMARK (processBlock)->ArgNames ({ "rate", "block", "stages" })
    ->Args ({ 44100, 64, defaults })->Args ({ 44100, 512, defaults })
    ->Args ({ 48000, 64, defaults })->Args ({ 48000, 512, defaults })
    ->Args ({ 48000, 512, allOff })->Args ({ 48000, 512, allOnMode1 })->Args ({ 48000, 512, allOnMode2 })
    ->Args ({ 48000, 512, powerOff })->Args ({ 48000, 512, powerOffAllOn });

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce; // the processor reports latency through a message-thread timer
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
