/*
 * Turns a decibel target into a linear gain, published through an atomic and approached per sample
 * by a linear ramp whose length comes from smoothingTime and the sample rate.
 */
#include "GainProcessor.h"

namespace QBX
{

float decibelsToGain (float decibels) noexcept
{
    // -6 dB gives 10^-0.3 ≈ 0.501; -100 and below give exactly 0.
    return decibels > -100.0f ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
}

GainProcessor::GainProcessor()
{
    setGainDecibels (0.0f);
    // Starts at the target with no ramp pending.
    gain.setCurrentAndTargetValue (getTargetGain());
}

void GainProcessor::restartRamp (double rate)
{
    gain.setTargetValue (getTargetGain());
    gain.reset (juce::rampLengthInSamples (smoothingTime, rate));
}

void GainProcessor::prepareToPlay (double newSampleRate, int newMaximumBlockSize)
{
    QBXProcessorBase::prepareToPlay (newSampleRate, newMaximumBlockSize);
    restartRamp (newSampleRate);
}

void GainProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);
    restartRamp (spec.sampleRate);
}

void GainProcessor::setGainDecibels (float decibels)
{
    targetGain.store (decibelsToGain (decibels), std::memory_order_relaxed);
}

void GainProcessor::process (float**, float** output, int numSamples, int, int numOutputChannels)
{
    // Picks up a target stored from another thread since the last block.
    gain.setTargetValue (getTargetGain());

    // Unity with no ramp leaves every sample as it is: skip the multiply.
    if (! gain.isSmoothing() && gain.getTargetValue() == 1.0f && blend == 1.0f)
        return;

    for (int i = 0; i < numSamples; ++i)
    {
        const float g = gain.getNextValue();
        // blend mixes the ramp with unity: g 0.5 at blend 0.5 gives 0.75.
        const float factor = (g - 1.0f) * blend + 1.0f;

        for (int c = 0; c < numOutputChannels; ++c)
            output[c][i] *= factor;
    }
}

} // namespace QBX
