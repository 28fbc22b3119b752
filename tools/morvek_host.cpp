// Loads a VST3 plug-in the way a host does, prints what the host sees of it and renders
// a test signal through it into a WAV file.
//
//   morvek-host <plug-in.vst3> <output.wav> [sample rate] [block size]

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include "Vst3Loading.h"

#include <csignal>
#include <iostream>

namespace
{
    int fail (const juce::String& message)
    {
        std::cerr << "morvek-host: " << message << std::endl;
        return 1;
    }

    /** Two seconds of a decaying 110 Hz tone with a click every half second: enough
        low end, transients and level change to hear what every stage does. */
    juce::AudioBuffer<float> makeTestSignal (double sampleRate)
    {
        const int length = (int) (2.0 * sampleRate);
        juce::AudioBuffer<float> signal (2, length);

        for (int i = 0; i < length; ++i)
        {
            const double t = i / sampleRate;
            const double sinceClick = std::fmod (t, 0.5);
            const double tone = 0.5 * std::sin (juce::MathConstants<double>::twoPi * 110.0 * t) * std::exp (-3.0 * sinceClick);
            const double click = sinceClick * sampleRate < 1.0 ? 0.8 : 0.0;
            signal.setSample (0, i, (float) (tone + click));
            signal.setSample (1, i, (float) (0.8 * tone + click));
        }

        return signal;
    }
}

int main (int argc, char* argv[])
{
    if (argc < 3)
        return fail ("usage: morvek-host <plug-in.vst3> <output.wav> [sample rate] [block size]");

    // a broken X or pipe connection comes back as a failed write, as in real hosts
    std::signal (SIGPIPE, SIG_IGN);

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const juce::File pluginFile (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File outputFile (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    const double sampleRate = argc > 3 ? juce::String (argv[3]).getDoubleValue() : 48000.0;
    const int blockSize = argc > 4 ? juce::String (argv[4]).getIntValue() : 512;

    if (sampleRate <= 0.0 || blockSize <= 0)
        return fail ("sample rate and block size must be positive");

    juce::String error;
    auto plugin = loadVst3ForStereo (pluginFile, sampleRate, blockSize, error);

    if (plugin == nullptr)
        return fail (error);

    const auto description = plugin->getPluginDescription();

    std::cout << "Plug-in: " << plugin->getName() << " (" << description.manufacturerName << ", version "
              << description.version << ")\n";
    std::cout << "Latency: " << plugin->getLatencySamples() << " samples\n";
    std::cout << "Parameters:\n";

    for (auto* parameter : plugin->getParameters())
        std::cout << "  " << parameter->getParameterIndex() + 1 << ". " << parameter->getName (100) << " = "
                  << parameter->getCurrentValueAsText() << " " << parameter->getLabel() << "\n";

    auto signal = makeTestSignal (sampleRate);
    juce::MidiBuffer midi;

    for (int start = 0; start < signal.getNumSamples(); start += blockSize)
    {
        const int length = juce::jmin (blockSize, signal.getNumSamples() - start);
        juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), 2, start, length);
        plugin->processBlock (block, midi);
    }

    plugin->releaseResources();

    outputFile.deleteFile();
    auto stream = outputFile.createOutputStream();
    if (stream == nullptr)
        return fail ("cannot write " + outputFile.getFullPathName());

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, 2, 24, {}, 0));
    if (writer == nullptr)
        return fail ("cannot write a WAV file");

    stream.release(); // the writer owns it now
    writer->writeFromAudioSampleBuffer (signal, 0, signal.getNumSamples());
    writer.reset();

    std::cout << "Rendered " << signal.getNumSamples() << " samples at " << sampleRate << " Hz to "
              << outputFile.getFullPathName() << "\n";
    return 0;
}
