/*
 * Pure float-to-float curves, kept as plain functions so any of them can be passed where a
 * float-to-float function object is expected; none has state, so any thread may call them.
 */
#include "StateShapers.h"

#include <algorithm>
#include <cmath>

namespace juce::StateShapers
{

float identity (float x) noexcept           { return x; }
float absolute (float x) noexcept           { return std::abs (x); }
float doubledHalfWave (float x) noexcept    { return 2.0f * std::max (x, 0.0f); }
float exponential (float x) noexcept        { return 5.0f * (std::exp (1.9305019f * x) - 1.0f); }
float hardClip (float x) noexcept           { return std::clamp (x, -1.0f, 1.0f); }
float tanh (float x) noexcept               { return std::tanh (x); }

float cubicSoftClip (float x) noexcept
{
    if (x > 1.0f)
        return 1.0f;
    if (x < -1.0f)
        return -1.0f;
    // At x = 1 this gives 1.5 × (2/3) = 1 and the slope 1.5 (1 − x²) is 0, so the curve meets the
    // clamp without a step or a kink.
    return 1.5f * (x - x * x * x / 3.0f);
}

} // namespace juce::StateShapers
