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

/** Runs a module's process and dry path over a buffer in slices of sliceLength samples. */
template <typename Module>
void processInSlices (Module& module, juce::AudioBuffer<float>& buffer, juce::AudioBuffer<float>& dryBuffer, int sliceLength)
{
    for (int start = 0; start < buffer.getNumSamples(); start += sliceLength)
    {
        const int n = std::min (sliceLength, buffer.getNumSamples() - start);
        std::array<float*, 2> ch { buffer.getWritePointer (0, start), buffer.getWritePointer (1, start) };
        std::array<float*, 2> dry { dryBuffer.getWritePointer (0, start), dryBuffer.getWritePointer (1, start) };
        module.process (ch.data(), ch.data(), n, 2, 2);
        module.processDryPath (dry.data(), dry.data(), n, 2, 2);
    }
}

/** A block longer than the module was prepared for, given in one call, must come out as it
    would in prepared-size slices: all of it processed, the filter state carried across. */
template <typename Module>
void expectLongBlockMatchesSlices (Module& oneCall, Module& inSlices, const juce::AudioBuffer<float>& input,
                                   int prepared, const std::string& what)
{
    auto whole = input, wholeDry = input;
    processWhole (oneCall, whole);
    processDryWhole (oneCall, wholeDry);

    auto sliced = input, slicedDry = input;
    processInSlices (inSlices, sliced, slicedDry, prepared);

    EXPECT_TRUE (Signals::bitIdentical (sliced, whole)) << what;
    EXPECT_TRUE (Signals::bitIdentical (slicedDry, wholeDry)) << what << ", dry path";
}
