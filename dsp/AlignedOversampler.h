#pragma once

#include <juce_dsp/juce_dsp.h>

namespace QBX
{

/** A 2x oversampler for a stage's processed signal together with an identical one
    through which the chain's dry copy passes, so both come out with the same filter
    delay and the dry/wet mix stays in time.

    Both run half-band polyphase IIR filters without maximum quality and without
    integer latency. Their filters are specified as fractions of the sample rate, so
    nothing here depends on the rate the stage runs at.

    All memory is taken in prepare. A block longer than prepared is run in slices of
    the prepared length (the filters carry their state across, so the result is the
    same), and channels beyond the two the filters hold are left untouched. */
class AlignedOversampler
{
public:
    static constexpr int numChannels = 2;

    AlignedOversampler();

    /** Sizes both oversamplers for blocks of up to maximumBlockSize base-rate samples
        and clears their state. Not for the audio thread. */
    void prepare (int maximumBlockSize);

    /** Clears the filter state of both oversamplers. */
    void reset() noexcept;

    /** Up-samples the channels, hands the oversampled block to shapeOversampled (which
        replaces its samples in place) and down-samples the result back into the channels. */
    template <typename Shaper>
    void process (float* const* channels, int channelCount, int numSamples, Shaper&& shapeOversampled) noexcept
    {
        forEachSlice (channels, channelCount, numSamples, [&] (juce::dsp::AudioBlock<float>& block)
        {
            auto oversampled = oversampling.processSamplesUp (block);
            shapeOversampled (oversampled);
            oversampling.processSamplesDown (block);
        });
    }

    /** Replaces every sample of an oversampled block by fn (sample). */
    template <typename Fn>
    static void shapeEachSample (juce::dsp::AudioBlock<float>& block, Fn&& fn) noexcept
    {
        for (size_t c = 0; c < block.getNumChannels(); ++c)
        {
            auto* samples = block.getChannelPointer (c);

            for (size_t i = 0; i < block.getNumSamples(); ++i)
                samples[i] = fn (samples[i]);
        }
    }

    /** Gives the channels the processed path's filter delay and colour, with nothing in between. */
    void processDry (float* const* channels, int channelCount, int numSamples) noexcept;

    /** The filters' delay in base-rate samples (fractional). */
    float getLatencyInSamples() const noexcept { return oversampling.getLatencyInSamples(); }

private:
    template <typename Body>
    void forEachSlice (float* const* channels, int channelCount, int numSamples, Body&& body) noexcept
    {
        const auto count = (size_t) juce::jlimit (0, numChannels, channelCount);

        if (capacity <= 0 || count == 0)
            return;

        for (int start = 0; start < numSamples; start += capacity)
        {
            juce::dsp::AudioBlock<float> block (channels, count, (size_t) start,
                                                (size_t) juce::jmin (capacity, numSamples - start));
            body (block);
        }
    }

    juce::dsp::Oversampling<float> oversampling, dryOversampling;
    int capacity = 0;

    JUCE_DECLARE_NON_COPYABLE (AlignedOversampler)
};

} // namespace QBX
