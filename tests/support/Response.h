#pragma once

#include "Signals.h"
#include <juce_dsp/juce_dsp.h>

/** Steady-state measurements of a module driven block by block. */
namespace Response
{
    /** Runs a module through processWithEnableRamp over a whole buffer in blocks of blockSize. */
    template <typename Module>
    void run (Module& module, juce::AudioBuffer<float>& buffer, int blockSize, int numInputChannels = -1)
    {
        const int channels = buffer.getNumChannels();
        const int inputs = numInputChannels < 0 ? channels : numInputChannels;
        std::array<float*, 8> pointers {};

        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            const int n = juce::jmin (blockSize, buffer.getNumSamples() - start);
            for (int c = 0; c < channels; ++c)
                pointers[(size_t) c] = buffer.getWritePointer (c, start);
            module.processWithEnableRamp (pointers.data(), pointers.data(), n, inputs, channels);
        }
    }

    /** Exactly one processWithEnableRamp call over the whole buffer, even an empty one: for
        tests about what a single call does, where run would split the buffer or skip it. */
    template <typename Module>
    void runWhole (Module& module, juce::AudioBuffer<float>& buffer)
    {
        Signals::Channels ch (buffer);
        module.processWithEnableRamp (ch.get(), ch.get(), buffer.getNumSamples(), buffer.getNumChannels(), buffer.getNumChannels());
    }

    /** Largest magnitude of one channel from sample `from` on. */
    inline float peakFrom (const juce::AudioBuffer<float>& b, int channel, int from)
    {
        return b.getMagnitude (channel, from, b.getNumSamples() - from);
    }

    /** Gain in dB that a module applies to a sine of `frequency` on every channel: the RMS of
        channel 0 over the second half of one second of signal (once transients have died)
        against the RMS of the same stretch of input. */
    template <typename Module>
    double sineGainDb (Module& module, double frequency, double sampleRate, int channels = 2, int blockSize = 512)
    {
        const int length = (int) sampleRate;
        const auto input = Signals::sine (channels, length, frequency, sampleRate, 0.1f);
        auto buffer = input;
        run (module, buffer, blockSize);
        const int half = length / 2;
        return juce::Decibels::gainToDecibels ((double) buffer.getRMSLevel (0, half, length - half)
                                                   / (double) input.getRMSLevel (0, half, length - half), -300.0);
    }

    inline juce::dsp::ProcessSpec spec (double sampleRate, int blockSize = 512, int channels = 2)
    {
        return { sampleRate, (juce::uint32) blockSize, (juce::uint32) channels };
    }
}
