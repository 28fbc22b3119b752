/*
 * Shapes each block at twice the sample rate using one of four curves. process takes a Curve
 * snapshot built from the atomic settings. It then hands the oversampler a callback that applies
 * the chosen curve to every upsampled sample. setAmount derives the drive gain and the Blaze
 * strength once, so the audio thread only reads them.
 */
#include "MorvekHeatProcessor.h"
#include "../GainProcessor.h"

namespace
{
    constexpr float oneThird = 1.0f / 3.0f;
    constexpr float twoThirds = 2.0f / 3.0f;

    /** Quadratic soft knee from b = 1/3 to 2/3 that lands flat on a hard ceiling of 0.5. */
    float demonCurve (float b) noexcept
    {
        if (b > oneThird)
        {
            if (b > twoThirds)
                return 0.5f;

            const float d = 2.0f - 3.0f * b;
            // At b = 0.5: d = 0.5, (3 - 0.25) / 3 * 0.5 ≈ 0.458. At b = 1/3 this gives 1/3,
            // matching the linear part, and at b = 2/3 it gives 0.5.
            return (3.0f - d * d) / 3.0f * 0.5f;
        }

        if (b < -oneThird)
        {
            if (b < -twoThirds)
                return -0.5f;

            const float d = 3.0f * b + 2.0f;
            return -(3.0f - d * d) / 3.0f * 0.5f;
        }

        // Below the knee the curve is the identity, b itself.
        return 2.0f * b * 0.5f;
    }

    float flameCurve (float b) noexcept
    {
        // An odd curve bounded by ±1: b = 1 gives 1 - e^-1 ≈ 0.632.
        return b > 0.0f ? 1.0f - std::exp (-b) : std::exp (b) - 1.0f;
    }
}

float MorvekHeatProcessor::Curve::demonSample (float s) const noexcept  { return demonCurve (drive * s); }
float MorvekHeatProcessor::Curve::flameSample (float s) const noexcept  { return flameCurve (drive * s); }

float MorvekHeatProcessor::Curve::operator() (float s) const noexcept
{
    switch (mode)
    {
        case blaze: return blazeSample (s);
        case demon: return demonSample (s);
        case flame: return flameSample (s);
        case pyro:  return pyroSample (s);
        default:    return s;
    }
}

MorvekHeatProcessor::MorvekHeatProcessor()
{
    // 0 dB, so both slopes are exactly 1.
    const float unity = std::pow (10.0f, 0.0f / 20.0f);
    shaper.setPositiveKnee (1.0f);
    shaper.setNegativeKnee (0.1f);
    shaper.setPositiveSlope (unity);
    shaper.setNegativeSlope (unity);

    setAmount (0.0f);
    setMode (blaze);
}

void MorvekHeatProcessor::setAmount (float scaledAmount) noexcept
{
    amount.store (scaledAmount, std::memory_order_relaxed);
    // Amount 100 gives +10 dB, a gain of about 3.16, and a Blaze strength of 1; amount 0 gives
    // unity gain and strength 0.
    drive.store (QBX::decibelsToGain (scaledAmount * 10.0f / 100.0f), std::memory_order_relaxed);
    blazeAmount.store (scaledAmount / 100.0f, std::memory_order_relaxed);
}

MorvekHeatProcessor::Curve MorvekHeatProcessor::getCurve() const noexcept
{
    const float d = getDrive();
    // The same drive feeds both the Demon/Flame input gain and the Pyro input gain.
    return { getMode(), QBX::TwoBandSaturationProcessor::curveFactor (getBlazeAmount()), d, d, shaper.getCurve() };
}

void MorvekHeatProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);
    shaper.prepare (spec);
    oversampling.prepare ((int) spec.maximumBlockSize);
}

void MorvekHeatProcessor::reset()
{
    shaper.reset();
    oversampling.reset();
}

// Input pointers and channel count are ignored; the output buffers are shaped in place.
void MorvekHeatProcessor::process (float**, float** output, int numSamples, int, int numOutputChannels)
{
    const auto curve = getCurve();

    // the mode is chosen once per block so each loop runs one curve only
    oversampling.process (output, numOutputChannels, numSamples, [&curve] (float* samples, int count)
    {
        switch (curve.mode)
        {
            case blaze: QBX::AlignedOversampler::shapeEachSample (samples, count, [&curve] (float s) { return curve.blazeSample (s); }); break;
            case demon: QBX::AlignedOversampler::shapeEachSample (samples, count, [&curve] (float s) { return curve.demonSample (s); }); break;
            case flame: QBX::AlignedOversampler::shapeEachSample (samples, count, [&curve] (float s) { return curve.flameSample (s); }); break;
            case pyro:  QBX::AlignedOversampler::shapeEachSample (samples, count, [&curve] (float s) { return curve.pyroSample (s); }); break;
            // With no matching mode the samples are left unshaped but still pass through the
            // oversampling filters and their delay.
            default:    break;
        }
    });
}

void MorvekHeatProcessor::processDryPath (float**, float** output, int numSamples, int, int numOutputChannels)
{
    // Applies the oversampler's dry-path handling to the output buffers without shaping them.
    oversampling.processDry (output, numOutputChannels, numSamples);
}
