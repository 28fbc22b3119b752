/*
 * Runs one biquad coefficient set over two channels, either together in four-lane vectors whose
 * upper two lanes carry zeros or one channel at a time. Both paths use the same transposed direct
 * form II order of operations and keep their running values in the same per-channel state array.
 * Each snaps that state only once, at the end of the block. Nothing is filtered until
 * setCoefficients has run once.
 */
#include "StereoIIRFilter.h"

namespace QBX
{

namespace
{
    /** JUCE's filter clears a state value this small at the end of a block (on Intel). */
    float snapped (float v) noexcept
    {
        JUCE_SNAP_TO_ZERO (v);
        return v;
    }
}

void StereoIIRFilter::setCoefficients (const juce::IIRCoefficients& newCoefficients) noexcept
{
    // Only the first five coefficients are taken, since taps holds five; the block loops use them
    // as b0, b1, b2, a1, a2.
    for (size_t i = 0; i < taps.size(); ++i)
        taps[i] = newCoefficients.coefficients[i];

    active = true;
}

void StereoIIRFilter::processSamples (float* left, float* right, int numSamples) noexcept
{
    if (! active)
        return;

    // A null right pointer sends the work to the one-channel overload for channel 0, so the right
    // channel's state is left as it was.
    if (right == nullptr)
    {
        processSamples (0, left, numSamples);
        return;
    }

    const auto c0 = FourLanes::all (taps[0]), c1 = FourLanes::all (taps[1]), c2 = FourLanes::all (taps[2]);
    const auto c3 = FourLanes::all (taps[3]), c4 = FourLanes::all (taps[4]);
    auto v1 = FourLanes::of (state[0].v1, state[1].v1, 0.0f, 0.0f);
    auto v2 = FourLanes::of (state[0].v2, state[1].v2, 0.0f, 0.0f);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto in = FourLanes::of (left[i], right[i], 0.0f, 0.0f);
        const auto out = c0 * in + v1;
        left[i] = out.first();
        right[i] = out.second();

        // Two vectors carry both channels' state, so each sample updates the left and right
        // filters in one pass with the same products and sums as the scalar loop.
        v1 = (c1 * in - c3 * out) + v2;
        v2 = c2 * in - c4 * out;
    }

    // Only the state is snapped; the output samples written during the block stay unrounded.
    state[0] = { snapped (v1.first()), snapped (v2.first()) };
    state[1] = { snapped (v1.second()), snapped (v2.second()) };
}

void StereoIIRFilter::processSamples (int channel, float* samples, int numSamples) noexcept
{
    // A channel outside 0 to 1 is ignored rather than read out of range.
    if (! active || ! juce::isPositiveAndBelow (channel, numChannels))
        return;

    const float c0 = taps[0], c1 = taps[1], c2 = taps[2], c3 = taps[3], c4 = taps[4];
    auto& s = state[(size_t) channel];
    float lv1 = s.v1, lv2 = s.v2;

    for (int i = 0; i < numSamples; ++i)
    {
        const float in = samples[i];
        const float out = c0 * in + lv1;
        samples[i] = out;

        lv1 = c1 * in - c3 * out + lv2;
        lv2 = c2 * in - c4 * out;
    }

    s = { snapped (lv1), snapped (lv2) };
}

} // namespace QBX
