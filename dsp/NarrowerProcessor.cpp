/*
 * Narrows a stereo pair in place on the output buffers, reading the atomic factor once per block.
 */
#include "NarrowerProcessor.h"

namespace QBX
{

void NarrowerProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);
}

void NarrowerProcessor::process (float**, float** output, int numSamples, int, int numOutputChannels)
{
    if (numOutputChannels != 2)
        return;

    const float b = getFactor();
    // k = 1 - b/2 keeps the level: b = 0 gives k = 1 and no change, b = 1 gives k = 0.5, so both
    // channels become (L + R) / 2.
    const float k = (1.0f - b) * 0.5f + 0.5f;
    float* left = output[0];
    float* right = output[1];

    for (int i = 0; i < numSamples; ++i)
    {
        // Both originals are read first, so the right channel mixes in the unmodified left.
        const float l = left[i], r = right[i];
        left[i] = (l + b * r) * k;
        right[i] = (r + b * l) * k;
    }
}

} // namespace QBX
