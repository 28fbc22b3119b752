/*
 * Runs a transposed direct form II biquad, one sample at a time, with a hook applied to both state
 * values as they are written.
 */
#include "Biquad.h"
#include "StateShapers.h"

namespace juce
{

Biquad::Biquad() : stateHook (StateShapers::identity) {}

void Biquad::prepare (double newSampleRate)
{
    state.fill (0.0f);
    sampleRate = (float) newSampleRate;
}

float Biquad::processSample (float x)
{
    // The output uses the old state[1], so it must be computed before either state is updated.
    const auto y = x * bCoefficients[0] + state[1];
    state[1] = stateHook (x * bCoefficients[1] + state[2] - y * aCoefficients[1]);
    state[2] = stateHook (x * bCoefficients[2] - y * aCoefficients[2]);
    return y;
}

void Biquad::process (float* samples, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);
}

} // namespace juce
