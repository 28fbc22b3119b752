#pragma once

#include "SimdLanes.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

namespace QBX
{

/** A 2x oversampler for a stage's processed signal together with an identical one
    through which the chain's dry copy passes, so both come out with the same filter
    delay and the dry/wet mix stays in time.

    The filters are JUCE's half-band polyphase IIR designs without maximum quality and
    without integer latency, computed here with both channels, and both polyphase branches,
    side by side in one four-lane register: the arithmetic per lane is the very sequence
    JUCE's oversampler performs per channel, so the result is the same to the bit. The
    filters are specified as fractions of the sample rate, so nothing here depends on the
    rate the stage runs at.

    All memory is taken in prepare; the audio thread only owns the state. A block longer
    than prepared is run in slices of the prepared length (the filters carry their state
    across, so the result is the same), and channels beyond the two the filters hold are
    left untouched. */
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

    /** Up-samples the channels, hands the oversampled samples to shapeOversampled (a
        function of (float* samples, int count) that replaces them in place; they are the
        two channels' samples in an order of the oversampler's own, some possibly of an
        absent channel, so the shaping must treat every sample alike) and down-samples the
        result back into the channels. */
    template <typename Shaper>
    void process (float* const* channels, int channelCount, int numSamples, Shaper&& shapeOversampled) noexcept
    {
        forEachSlice (channels, channelCount, numSamples, [&] (float* left, float* right, int length, bool stereo)
        {
            const auto before = wet;
            upSample (wet.up, left, right, length);
            shapeOversampled (oversampledSamples(), 4 * length);
            downSample (wet.down, wet.delay, left, right, length, stereo);
            if (! stereo)
                restoreRightLanes (before, wet);
            snapToZero (wet);
        });
    }

    /** Replaces every one of count oversampled samples by fn (sample). */
    template <typename Fn>
    static void shapeEachSample (float* samples, int count, Fn&& fn) noexcept
    {
        for (int i = 0; i < count; ++i)
            samples[i] = fn (samples[i]);
    }

    /** Gives the channels the processed path's filter delay and colour, with nothing in between. */
    void processDry (float* const* channels, int channelCount, int numSamples) noexcept;

    /** The filters' delay in base-rate samples (fractional). */
    float getLatencyInSamples() const noexcept { return latency; }

    /** The most all-pass sections one branch of a design may have here. */
    static constexpr int maxSections = 6;

private:
    /** The sections of both polyphase branches: lanes 0 and 1 the first branch of the left
        and right channel, lanes 2 and 3 the second. A branch with fewer sections passes
        its lanes through the sections it lacks unchanged. */
    struct Cascade
    {
        int sections = 0;
        std::array<FourLanes, maxSections> alpha {};
        std::array<FourLanes, maxSections> present {};
        std::array<bool, maxSections> partial {};
    };

    /** One oversampler's filter state. */
    struct Filters
    {
        std::array<FourLanes, maxSections> up {}, down {};
        FourLanes delay {};   // the second branch's last output of each channel, in lanes 0 and 1
    };

    template <typename Body>
    void forEachSlice (float* const* channels, int channelCount, int numSamples, Body&& body) noexcept
    {
        const int count = juce::jlimit (0, numChannels, channelCount);

        if (capacity <= 0 || count == 0)
            return;

        for (int start = 0; start < numSamples; start += capacity)
        {
            float* left = channels[0] + start;
            float* right = count > 1 ? channels[1] + start : left;
            body (left, right, juce::jmin (capacity, numSamples - start), count > 1);
        }
    }

    /** With one channel, the right lanes run on a copy of the left and are put back
        afterwards: an absent channel's state stays as it was. */
    static void restoreRightLanes (const Filters& before, Filters& after) noexcept;

    /** What JUCE does to its oversamplers' state after every up- and down-sampling. */
    static void snapToZero (Filters& filters) noexcept;

    float* oversampledSamples() noexcept  { return reinterpret_cast<float*> (oversampled.data()); }
    void upSample (std::array<FourLanes, maxSections>& state, const float* left, const float* right, int length) noexcept;
    void downSample (std::array<FourLanes, maxSections>& state, FourLanes& delay, float* left, float* right, int length, bool stereo) noexcept;

    Cascade upCascade, downCascade;
    Filters wet, dry;
    float latency = 0.0f;

    struct alignas (16) Frame { float lanes[4]; };
    std::vector<Frame> oversampled;
    int capacity = 0;

    JUCE_DECLARE_NON_COPYABLE (AlignedOversampler)
};

} // namespace QBX
