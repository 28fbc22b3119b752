/*
 * Shapes transients sample by sample. Two one-pole followers of |x| have different scales and
 * coefficients, and the sign of their difference chooses between an attack gain and a sustain
 * gain. An optional saturator then zero-stuffs to 8x, low-passes with six sections, bends the
 * signal with a biased x/(|x| + 1) curve, removes DC, and low-passes again. The up- and
 * down-sampling filters start from one coefficient table but keep separate states. processPair
 * repeats the same arithmetic for two shapers in vector lanes and writes their envelopes back. It
 * leaves the saturator out.
 */
#include "TransientShaperModelAProcessor.h"
#include "SimdLanes.h"

namespace QBX
{

namespace
{
    using Section = TransientShaperModelAProcessor::Section;

    /** The anti-imaging and anti-aliasing low-pass of the oversampled saturator. */
    constexpr std::array<Section, 6> oversamplingLowPass {{
        { 2.60686993e-05f, 2.986969957e-05f, 2.60686993e-05f, -1.31885004f,  0.4371620119f },
        { 1.0f,           -0.8002560139f,   1.0f,            -1.38301003f,  0.4965760112f },
        { 1.0f,           -1.420830011f,    1.0f,            -1.487869978f, 0.5944129825f },
        { 1.0f,           -1.637400031f,    1.0f,            -1.60687995f,  0.7071419954f },
        { 1.0f,           -1.726099968f,    1.0f,            -1.725299954f, 0.8221560121f },
        { 1.0f,           -1.759989977f,    1.0f,            -1.841109991f, 0.9388110042f },
    }};

    // A cascade: each section's output is the next section's input, in array order.
    template <size_t n>
    float runSections (std::array<Section, n>& sections, float x) noexcept
    {
        for (auto& s : sections)
            x = s.process (x);
        return x;
    }
}

TransientShaperModelAProcessor::TransientShaperModelAProcessor()
    : upsamplingFilter (oversamplingLowPass),
      downsamplingFilter (oversamplingLowPass)
{
    // 5 Hz high-pass at the oversampled rate by the bilinear transform, designed once for
    // the rate at construction
    const float K = 2.0f * (float) oversamplingFactor * (float) sampleRate;
    const float w = 31.415928f;
    const float c = K + w;

    // Both sections get the same coefficients, so the signal passes through this high-pass twice.
    for (auto& s : dcBlocker)
    {
        s.b0 = K / c;
        s.b1 = 0.0f;
        s.b2 = -K / c;
        s.a1 = 2.0f * w / c;
        s.a2 = (w - K) / c;
    }
}

void TransientShaperModelAProcessor::prepareToPlay (double newSampleRate, int newMaximumBlockSize)
{
    QBXProcessorBase::prepareToPlay (newSampleRate, newMaximumBlockSize);
}

float TransientShaperModelAProcessor::saturateOversampled (float v, float driveGain, float offset) noexcept
{
    float result = 0.0f;

    // Each input sample drives eight oversampled steps, and every filter runs on all eight so its
    // state advances at the oversampled rate.
    for (int k = 0; k < oversamplingFactor; ++k)
    {
        // zero-stuffing: the gain of 8 restores the level the interpolation spreads out
        float u = k == 0 ? v * driveGain * (float) oversamplingFactor : 0.0f;
        u = runSections (upsamplingFilter, u);
        // With the default offset of 1, u = 0 maps to 0.5 and u = −1 maps to 0. The offset bends
        // the curve unevenly and adds a constant that the DC blocker then removes.
        u = (u + offset) / (std::abs (u + offset) + 1.0f);
        u = runSections (dcBlocker, u);
        // Only the eighth output is kept, which decimates back to the base rate.
        result = runSections (downsamplingFilter, u);
    }

    return result;
}

void TransientShaperModelAProcessor::process (float**, float** output, int numSamples, int, int numOutputChannels)
{
    // All settings are read once here, so a change made during the block takes effect at the next
    // one.
    const float attackAmount = getAmount();
    const float decayAmount = getSustainAmount();
    const float fast = getFastCoefficient();
    const float slow = getSlowCoefficient();
    const bool useSaturator = getSaturate();
    const float wet = getMix();
    const float driveGain = getDrive();
    const float offset = getBias();

    // The envelopes and saturator states are members shared across this loop, so a second channel
    // starts from where the first left them.
    for (int c = 0; c < numOutputChannels; ++c)
    {
        float* samples = output[c];

        for (int i = 0; i < numSamples; ++i)
        {
            const float x = samples[i];
            const float rectified = std::abs (x);

            // On a steady |x| = a, the fast envelope settles at 2a and the slow one at 3a, so d =
            // −a. Only a rise faster than the slow follower can track makes d positive.
            fastEnvelope = (1.0f - fast) * 2.0f * rectified + fast * fastEnvelope;
            slowEnvelope = (1.0f - slow) * 3.0f * rectified + slow * slowEnvelope;
            const float d = fastEnvelope - slowEnvelope;

            float attackGain = 1.0f, sustainGain = 1.0f;
            // When d is exactly 0, both gains stay 1.
            if (d > 0.0f)
                attackGain = d * attackAmount + 1.0f;
            else
                sustainGain = 1.0f - d * decayAmount;

            // Steady signal example: a = 0.5 with a decay amount of 1 gives sustainGain = 1 + 0.5
            // = 1.5.
            float s = attackGain * x * sustainGain;

            if (useSaturator)
                s = saturateOversampled (s, driveGain, offset);

            samples[i] = (1.0f - wet) * x + wet * s;
        }
    }
}

void TransientShaperModelAProcessor::processPair (TransientShaperModelAProcessor& first, TransientShaperModelAProcessor& second,
                                                  float* left, float* right, int numSamples) noexcept
{
    // The saturator has per-sample filter state and is not vectorised, so pairs must run with it
    // off.
    jassert (! first.getSaturate() && ! second.getSaturate());

    // Lane 0 carries the first shaper and lane 1 the second; lanes 2 and 3 hold zeros and are
    // never read back.
    auto both = [&] (auto getter) { return FourLanes::of ((first.*getter)(), (second.*getter)(), 0.0f, 0.0f); };
    const auto attackAmount = both (&TransientShaperModelAProcessor::getAmount);
    const auto decayAmount = both (&TransientShaperModelAProcessor::getSustainAmount);
    const auto fast = both (&TransientShaperModelAProcessor::getFastCoefficient);
    const auto slow = both (&TransientShaperModelAProcessor::getSlowCoefficient);
    const auto wet = both (&TransientShaperModelAProcessor::getMix);

    // the same products and sums, in the same order, as process() forms them per sample
    const auto one = FourLanes::all (1.0f), zero = FourLanes::all (0.0f);
    // process() computes (1 − fast) × 2 before multiplying by the rectified value, so computing it
    // once here gives the same rounding.
    const auto fastShare = (one - fast) * FourLanes::all (2.0f);
    const auto slowShare = (one - slow) * FourLanes::all (3.0f);
    const auto dry = one - wet;
    auto fastEnvelope = FourLanes::of (first.fastEnvelope, second.fastEnvelope, 0.0f, 0.0f);
    auto slowEnvelope = FourLanes::of (first.slowEnvelope, second.slowEnvelope, 0.0f, 0.0f);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = FourLanes::of (left[i], right[i], 0.0f, 0.0f);
        const auto rectified = x.abs();
        fastEnvelope = fastShare * rectified + fast * fastEnvelope;
        slowEnvelope = slowShare * rectified + slow * slowEnvelope;

        const auto d = fastEnvelope - slowEnvelope;
        // This mask takes the place of the if/else in process(): each lane takes the attack gain
        // where d > 0 and the sustain gain elsewhere.
        const auto rising = FourLanes::greaterThan (d, zero);
        const auto attackGain = FourLanes::select (rising, d * attackAmount + one, one);
        const auto sustainGain = FourLanes::select (rising, one, one - d * decayAmount);

        const auto s = attackGain * x * sustainGain;
        const auto out = dry * x + wet * s;
        left[i] = out.first();
        right[i] = out.second();
    }

    // The envelopes go back into each shaper so its next process() or processPair continues from
    // them.
    first.fastEnvelope = fastEnvelope.first();
    second.fastEnvelope = fastEnvelope.second();
    first.slowEnvelope = slowEnvelope.first();
    second.slowEnvelope = slowEnvelope.second();
}

} // namespace QBX
