// The audio path under RealtimeSanitizer: processBlock with every stage on, in both orders, at
// three rates, with blocks the size prepared, shorter and longer, while another thread moves
// every parameter at random and the audio thread itself runs the parameter dispatch before each
// block, as a VST3 host's automation does. The editor is open meanwhile: its timer runs on this
// thread, and the audio thread hands each change to the editor's parameter listener too, as the
// plug-in format does with automation that arrives with the audio (the editor is never put on
// screen; it talks to an X server of the program's own). The sanitizer ends the process with a
// report at the first allocation, lock or blocking system call made inside a nonblocking
// function.
//
//   morvek-realtime [seconds per case, default 1]
//   morvek-realtime --allocate    allocates on the audio path on purpose: the sanitizer must stop it

#include "processor/KestruneMorvekAudioProcessor.h"
#include "support/Extremes.h"
#include "support/MessageLoop.h"
#include "support/PrivateHome.h"
#include "support/XServer.h"
#include "support/Signals.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
    constexpr int preparedBlock = 512;

    /** One parameter change the audio thread applies itself, in the parameter's own units. */
    struct Change
    {
        const juce::String* id;
        float value;
    };

    void processOnAudioThread (KestruneMorvekAudioProcessor& processor, juce::AudioProcessorValueTreeState::Listener& editor,
                               juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, Change change) [[clang::nonblocking]]
    {
        processor.parameterChanged (*change.id, change.value);
        editor.parameterChanged (*change.id, change.value);
        processor.processBlock (buffer, midi);
    }

    float allocateOnAudioThread() [[clang::nonblocking]]
    {
        auto samples = std::make_unique<float[]> (64);
        volatile float* kept = samples.get();
        kept[0] = 1.0f;
        return kept[0];
    }

    struct Case
    {
        double rate;
        int sentBlock;
        int order;
    };

    /** Runs one case; returns false when the output went non-finite for finite input. */
    bool run (const Case& c, double seconds, juce::int64 seed)
    {
        KestruneMorvekAudioProcessor processor;
        processor.setPlayConfigDetails (2, 2, c.rate, preparedBlock);
        processor.prepareToPlay (c.rate, preparedBlock);
        Extremes::apply (processor, c.order, seed);

        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        auto* editorListener = dynamic_cast<juce::AudioProcessorValueTreeState::Listener*> (editor.get());

        if (editorListener == nullptr)
        {
            std::fprintf (stderr, "FAILED: the editor does not listen to the parameters\n");
            return false;
        }

        // IDs and ranges are read here, so the audio thread only picks from them
        std::vector<juce::String> ids;
        std::vector<juce::NormalisableRange<float>> ranges;
        for (auto* parameter : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            {
                ids.push_back (ranged->getParameterID());
                ranges.push_back (ranged->getNormalisableRange());
            }

        std::atomic<bool> stop { false }, nonFinite { false };

        std::thread automation ([&] {
            juce::Random random (seed + 1);
            const auto& parameters = processor.getParameters();
            while (! stop.load())
            {
                parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat());
                std::this_thread::yield();
            }
        });

        std::thread audio ([&] {
            juce::Random random (seed + 2);
            juce::AudioBuffer<float> buffer (2, c.sentBlock);
            juce::MidiBuffer midi;

            while (! stop.load())
            {
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < c.sentBlock; ++i)
                        buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

                const auto index = (size_t) random.nextInt ((int) ids.size());
                processOnAudioThread (processor, *editorListener, buffer, midi,
                                      { &ids[index], ranges[index].convertFrom0to1 (random.nextFloat()) });

                if (! Signals::allFinite (buffer))
                    nonFinite.store (true);
            }
        });

        // this thread is the message thread: latency reports made elsewhere arrive through it
        const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
        while (juce::Time::getMillisecondCounterHiRes() < end)
        {
            dispatchPendingMessages();
            juce::Thread::sleep (5);
        }

        stop.store (true);
        automation.join();
        audio.join();
        dispatchPendingMessages();
        editor.reset();
        processor.releaseResources();

        if (nonFinite.load())
            std::fprintf (stderr, "FAILED: non-finite output at %.0f Hz, block %d, order %d\n", c.rate, c.sentBlock, c.order);

        return ! nonFinite.load();
    }
}

int main (int argc, char** argv)
{
    if (argc > 1 && std::strcmp (argv[1], "--allocate") == 0)
    {
        std::printf ("allocating on the audio path\n");
        return allocateOnAudioThread() == 1.0f ? 0 : 1;
    }

    const double seconds = argc > 1 ? std::atof (argv[1]) : 1.0;
    bool passed = true;

    {
        // the editor talks to an X server even off screen: one of our own, so another
        // program's server going away cannot end the run
        const PrivateXServer display;
        PrivateHome home ("morvek-realtime-home");
        juce::ScopedJuceInitialiser_GUI juce;

        juce::int64 seed = 1;
        for (const double rate : { 44100.0, 48000.0, 96000.0 })
            for (const int sentBlock : { preparedBlock, 100, 3 * preparedBlock + 7 })
                for (int order = 0; order < 2; ++order)
                    passed = run ({ rate, sentBlock, order }, seconds, seed += 10) && passed;
    }

    if (! passed)
        return 1;

    std::printf ("no allocation, lock or blocking call on the audio path\n");
    return 0;
}
