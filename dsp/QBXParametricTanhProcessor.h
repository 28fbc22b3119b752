#pragma once

#include "QBXProcessorBase.h"

namespace juce
{

/** A tanh whose two ends leave the curve at a knee and carry on as a scaled tanh
    with matched slope, so the positive and negative sides can saturate differently.

    The four settings may be changed from any thread; process() takes them up at the
    start of a block. */
class QBXParametricTanhProcessor : public QBXProcessorBase
{
public:
    /** The curve for one set of knees and slopes, ready to evaluate per sample. */
    struct Curve
    {
        Curve (float positiveKnee, float negativeKnee, float positiveSlope, float negativeSlope) noexcept;

        float operator() (float v) const noexcept
        {
            if (v > positiveKnee)
                return positiveTanh - std::tanh (positiveSlope * v - positiveKnee) * positiveScale;

            if (v < -negativeKnee)
                return -negativeTanh - std::tanh (negativeSlope * v + negativeKnee) * negativeScale;

            return std::tanh (v);
        }

        float positiveKnee, negativeKnee, positiveSlope, negativeSlope;
        float positiveTanh, negativeTanh;   // tanh of each knee
        float positiveScale, negativeScale; // (t^2 - 1) / slope: keeps the first derivative continuous at the knee
    };

    QBXParametricTanhProcessor() = default;
    ~QBXParametricTanhProcessor() override = default;

    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    void setPositiveKnee (float level) noexcept     { positiveKnee.store (level, std::memory_order_relaxed); }
    void setNegativeKnee (float level) noexcept     { negativeKnee.store (level, std::memory_order_relaxed); }
    void setPositiveSlope (float scale) noexcept    { positiveSlope.store (scale, std::memory_order_relaxed); }
    void setNegativeSlope (float scale) noexcept    { negativeSlope.store (scale, std::memory_order_relaxed); }

    float getPositiveKnee() const noexcept          { return positiveKnee.load (std::memory_order_relaxed); }
    float getNegativeKnee() const noexcept          { return negativeKnee.load (std::memory_order_relaxed); }
    float getPositiveSlope() const noexcept         { return positiveSlope.load (std::memory_order_relaxed); }
    float getNegativeSlope() const noexcept         { return negativeSlope.load (std::memory_order_relaxed); }

    /** The curve for the current settings. */
    Curve getCurve() const noexcept;

private:
    static float unityGain() noexcept { return std::pow (10.0f, 0.0f / 20.0f); }

    std::atomic<float> positiveKnee { 0.1f };
    std::atomic<float> negativeKnee { 0.1f };
    std::atomic<float> positiveSlope { unityGain() };
    std::atomic<float> negativeSlope { unityGain() };
};

} // namespace juce
