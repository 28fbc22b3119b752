#pragma once

namespace juce
{

/** Shaping functions meant for a Biquad's state hook. Each is a plain function, so it can
    be handed over wherever a float-to-float function object is wanted. */
namespace StateShapers
{
    float identity (float x) noexcept;
    float absolute (float x) noexcept;
    /** 2 max (x, 0). */
    float doubledHalfWave (float x) noexcept;
    /** 5 (exp (1.9305019 x) - 1). */
    float exponential (float x) noexcept;
    /** Clamped to [-1, 1]. */
    float hardClip (float x) noexcept;
    /** 1.5 (x - x^3 / 3) inside [-1, 1], and +-1 outside; smooth at the joins. */
    float cubicSoftClip (float x) noexcept;
    float tanh (float x) noexcept;
}

} // namespace juce
