/*
 * Blends the dry input with the processed output one sample at a time, using a linear ramp that
 * moves towards the atomic target.
 */
#include "MixProcessor.h"

namespace QBX
{

void MixProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);
    mix.setTargetValue (getTarget());
    // Resets the ramp to 0.05 s at the new rate.
    mix.reset (juce::rampLengthInSamples (0.05f, spec.sampleRate));
}

void MixProcessor::process (float** input, float** output, int numSamples, int, int numOutputChannels)
{
    // The target is read once per block, so a change made during a block waits for the next one.
    mix.setTargetValue (getTarget());

    for (int i = 0; i < numSamples; ++i)
    {
        const float m = mix.getNextValue();

        // Each input sample is read before its output sample is written, so output may alias
        // input.
        for (int c = 0; c < numOutputChannels; ++c)
            output[c][i] = (1.0f - m) * input[c][i] + m * output[c][i];
    }
}

} // namespace QBX
