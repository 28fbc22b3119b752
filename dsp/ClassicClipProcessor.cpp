/*
 * Drives, oversamples, shapes and clamps a block in place. The drive ramp is applied at the base
 * rate. The oversampler then runs the soft curve or hard clamp on its 2x samples, and a final
 * clamp at the ceiling follows at the base rate. Settings are atomics read once per block. The dry
 * path goes through the oversampler's separate dry filters so it stays time-aligned.
 */
#include "ClassicClipProcessor.h"

namespace QBX
{

namespace
{
    constexpr float driveRampSeconds = 0.05f;
}

ClassicClipProcessor::ClassicClipProcessor()
{
    setGainDecibels (0.0f);
    // Current and target are set together, so no ramp runs before the first prepare.
    drive.setCurrentAndTargetValue (getTargetDrive());
}

void ClassicClipProcessor::setGainDecibels (float decibels) noexcept
{
    targetDrive.store (decibelsToGain (decibels), std::memory_order_relaxed);
}

void ClassicClipProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);
    // Sizes the oversampler's buffer to the same maximum block size as the base.
    oversampling.prepare ((int) spec.maximumBlockSize);

    // a new length ends any running ramp at its target
    drive.setTargetValue (getTargetDrive());
    drive.reset (juce::rampLengthInSamples (driveRampSeconds, spec.sampleRate));
}

void ClassicClipProcessor::reset()
{
    oversampling.reset();
}

void ClassicClipProcessor::hardClip (float** source, float** destination, int numSamples, int numChannels) const noexcept
{
    const float limit = getCeiling();

    for (int c = 0; c < numChannels; ++c)
        juce::FloatVectorOperations::clip (destination[c], source[c], -limit, limit, numSamples);
}

void ClassicClipProcessor::process (float**, float** output, int numSamples, int, int numOutputChannels)
{
    if (numSamples <= 0 || numOutputChannels <= 0)
        return;

    // A target changed mid-ramp continues from the current drive value.
    drive.setTargetValue (getTargetDrive());

    // multiplying by a steady 1 changes nothing
    if (drive.isSmoothing() || drive.getTargetValue() != 1.0f)
        juce::dsp::AudioBlock<float> (output, (size_t) numOutputChannels, (size_t) numSamples).multiplyBy (drive);

    // Mode, ceiling and curve are read once, so a setter called mid-block cannot change the
    // shaping part-way through.
    const int shapeMode = getMode();
    const float limit = getCeiling();
    const auto softCurve = curve.load (std::memory_order_relaxed);

    oversampling.process (output, numOutputChannels, numSamples, [&] (float* samples, int count)
    {
        if (shapeMode == soft)
        {
            // the usual curve is inlined; any other goes through its pointer
            if (softCurve == &padeTanh)
                AlignedOversampler::shapeEachSample (samples, count, [] (float s) { return padeTanh (s); });
            else
                AlignedOversampler::shapeEachSample (samples, count, softCurve);
        }
        else if (shapeMode == hard)
        {
            // Clamps at the 2x rate, before down-sampling.
            juce::FloatVectorOperations::clip (samples, samples, -limit, limit, count);
        }
    });

    // This applies for every mode, so a mode other than 0 or 1 still gets clamped here.
    hardClip (output, output, numSamples, numOutputChannels);
}

void ClassicClipProcessor::processDryPath (float**, float** output, int numSamples, int, int numOutputChannels)
{
    // Drive and clipping are skipped; only the filters' delay and colour are applied.
    oversampling.processDry (output, numOutputChannels, numSamples);
}

} // namespace QBX
