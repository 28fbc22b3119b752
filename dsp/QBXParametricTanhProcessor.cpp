/*
 * Builds the two-sided curve from the four atomic settings and applies it in place, one curve per
 * block.
 */
#include "QBXParametricTanhProcessor.h"

namespace juce
{

// Computes the knees' tanh and the two scales once, so evaluating a sample costs a single tanh.
QBXParametricTanhProcessor::Curve::Curve (float kp, float kn, float sp, float sn) noexcept
    : positiveKnee (kp), negativeKnee (kn), positiveSlope (sp), negativeSlope (sn),
      positiveTanh (std::tanh (kp)), negativeTanh (std::tanh (kn)),
      positiveScale ((positiveTanh * positiveTanh - 1.0f) / sp),
      negativeScale ((negativeTanh * negativeTanh - 1.0f) / sn)
{
}

QBXParametricTanhProcessor::Curve QBXParametricTanhProcessor::getCurve() const noexcept
{
    return { getPositiveKnee(), getNegativeKnee(), getPositiveSlope(), getNegativeSlope() };
}

void QBXParametricTanhProcessor::process (float**, float** output, int numSamples, int, int numOutputChannels)
{
    // The settings are read once, so a setter running mid-block cannot change the curve partway
    // through. The input is not read, and output is shaped in place.
    const auto curve = getCurve();

    for (int c = 0; c < numOutputChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            output[c][i] = curve (output[c][i]);
}

} // namespace juce
