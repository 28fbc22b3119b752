// Three threads on one processor for a fixed time, the way a host drives it: one automates
// every parameter at random, one runs audio blocks, and the message thread saves and restores
// the host state, loads presets, and opens and closes the editor, whose timer reads the levels
// and whose parameter listener hears the automation thread (the editor is never put on screen;
// it talks to an X server of the program's own). Meant to run under ThreadSanitizer, which
// reports any data race; the test itself fails on output that is not finite or a state that
// is lost.
//
//   morvek-stress [seconds, default 10]

#include "processor/KestruneMorvekAudioProcessor.h"
#include "support/MessageLoop.h"
#include "support/PrivateHome.h"
#include "support/XServer.h"
#include "support/Signals.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
    constexpr int expectedParameters = 39;
    constexpr int blockSize = 256;
    constexpr double sampleRate = 48000.0;

    int failures = 0;

    void fail (const char* what)
    {
        std::fprintf (stderr, "FAILED: %s\n", what);
        ++failures;
    }

    void automate (KestruneMorvekAudioProcessor& processor, const std::atomic<bool>& stop)
    {
        juce::Random random (1);
        const auto& parameters = processor.getParameters();

        while (! stop.load())
        {
            auto* parameter = parameters[random.nextInt (parameters.size())];
            parameter->setValueNotifyingHost (random.nextFloat());
        }
    }

    void playAudio (KestruneMorvekAudioProcessor& processor, const std::atomic<bool>& stop, std::atomic<bool>& nonFinite)
    {
        juce::Random random (2);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        while (! stop.load())
        {
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

            processor.processBlock (buffer, midi);

            if (! Signals::allFinite (buffer))
                nonFinite.store (true);
        }
    }

    // a switch automated to 0.7 and one restored to 1.0 are both on: compare what the value means
    float valueInOwnUnits (juce::AudioProcessorParameter& parameter)
    {
        auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (parameter);
        return ranged.convertFrom0to1 (ranged.getValue());
    }

    juce::MemoryBlock saveState (KestruneMorvekAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    void run (double seconds, const juce::File& folder)
    {
        KestruneMorvekAudioProcessor processor;

        if (processor.getParameters().size() != expectedParameters)
            fail ("the processor does not have every parameter");

        processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        // two presets that differ, written before any thread starts
        auto& presets = processor.getPresetManager();
        const auto& parameters = processor.getParameters();
        const juce::File presetFiles[] = { folder.getChildFile ("Low." + presets.fileExtension),
                                           folder.getChildFile ("High." + presets.fileExtension) };

        for (int i = 0; i < 2; ++i)
        {
            for (auto* parameter : parameters)
                parameter->setValueNotifyingHost (i == 0 ? 0.2f : 0.8f);

            if (! presets.savePresetAs (presetFiles[i]))
                fail ("a preset could not be written");
        }

        // The first editor decodes the pictures, which takes many seconds under the sanitizer:
        // that happens before the clock starts, so the threads get their whole time together.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

        std::atomic<bool> stop { false }, nonFinite { false };
        std::thread automation ([&] { automate (processor, stop); });
        std::thread audio ([&] { playAudio (processor, stop, nonFinite); });

        // this thread is the message thread, as in a host
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto end = start + seconds * 1000.0;
        juce::MemoryBlock previous = saveState (processor);
        int round = 0, editorsOpened = 1;

        while (juce::Time::getMillisecondCounterHiRes() < end)
        {
            // the editor is open one second and closed the next (its timer runs while it is
            // open); by time, as a round with the editor open takes many times longer
            const bool wantOpen = (int) ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0) % 2 == 0;
            if (wantOpen != (editor != nullptr))
            {
                editor.reset (wantOpen ? processor.createEditor() : nullptr);
                editorsOpened += wantOpen ? 1 : 0;
            }

            auto current = saveState (processor);
            processor.setStateInformation (previous.getData(), (int) previous.getSize());
            previous = std::move (current);

            const auto& preset = presetFiles[round++ % 2];
            presets.loadPreset (preset, true);

            if (presets.getCurrentPresetFile() != preset)
                fail ("a preset did not become current");

            dispatchPendingMessages();
        }

        stop.store (true);
        automation.join();
        audio.join();
        editor.reset();
        dispatchPendingMessages();

        if (nonFinite.load())
            fail ("the audio thread produced output that is not finite");

        // with the other threads gone, a saved state must bring every value back
        presets.loadPreset (presetFiles[1], true);
        const auto saved = saveState (processor);
        std::vector<float> savedValues;
        for (auto* parameter : parameters)
            savedValues.push_back (valueInOwnUnits (*parameter));

        presets.loadPreset (presetFiles[0], true);
        processor.setStateInformation (saved.getData(), (int) saved.getSize());

        for (int i = 0; i < parameters.size(); ++i)
            if (valueInOwnUnits (*parameters[i]) != savedValues[(size_t) i])
                fail ("a restored state lost a parameter value");

        processor.releaseResources();
        std::printf ("%d rounds of state and preset loads, the editor opened %d times\n", round, editorsOpened);
    }
}

int main (int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof (argv[1]) : 10.0;

    {
        // the editor talks to an X server even off screen: one of our own, so another
        // program's server going away cannot end the run
        const PrivateXServer display;
        PrivateHome home ("morvek-stress-home");
        juce::ScopedJuceInitialiser_GUI juce;
        const auto folder = home.getFolder().getChildFile ("presets");
        folder.createDirectory();
        run (seconds, folder);
    }

    if (failures > 0)
        return 1;

    std::printf ("stress test passed\n");
    return 0;
}
