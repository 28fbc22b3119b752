#pragma once

#include <juce_dsp/juce_dsp.h>

/** An oversampler built the way the Heat and Clip stages are meant to build theirs,
    run over a whole buffer at once, to compare the stages with. */
class ReferenceOversampler
{
public:
    explicit ReferenceOversampler (int maximumBlockSize)
    {
        oversampling.initProcessing ((size_t) maximumBlockSize);
    }

    /** Up-samples, replaces every oversampled sample s by shape (s), down-samples. */
    template <typename Shape>
    void run (juce::AudioBuffer<float>& buffer, Shape&& shape)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        auto up = oversampling.processSamplesUp (block);

        for (size_t c = 0; c < up.getNumChannels(); ++c)
            for (size_t i = 0; i < up.getNumSamples(); ++i)
                up.setSample ((int) c, (int) i, shape (up.getSample ((int) c, (int) i)));

        oversampling.processSamplesDown (block);
    }

    /** Only the filters and their delay. */
    void run (juce::AudioBuffer<float>& buffer)
    {
        run (buffer, [] (float s) { return s; });
    }

private:
    juce::dsp::Oversampling<float> oversampling { 2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
                                                  false, false };
};

/** Runs a module's process and dry path on whole buffers. */
template <typename Module>
void processWhole (Module& module, juce::AudioBuffer<float>& buffer)
{
    Signals::Channels ch (buffer);
    module.process (ch.get(), ch.get(), buffer.getNumSamples(), buffer.getNumChannels(), buffer.getNumChannels());
}

template <typename Module>
void processDryWhole (Module& module, juce::AudioBuffer<float>& buffer)
{
    Signals::Channels ch (buffer);
    module.processDryPath (ch.get(), ch.get(), buffer.getNumSamples(), buffer.getNumChannels(), buffer.getNumChannels());
}

inline juce::dsp::ProcessSpec stereoSpec (double sampleRate, int maximumBlockSize)
{
    return { sampleRate, (juce::uint32) maximumBlockSize, 2 };
}
