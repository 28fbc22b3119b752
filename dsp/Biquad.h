#pragma once

#include <array>
#include <cstddef>
#include <functional>

namespace juce
{

/** A second-order filter in transposed direct form II whose two state values pass
    through a replaceable function on their way back, so a waveshaper can sit inside the
    feedback path.

    The coefficients start as a pass-through (b0 = 1), so a filter that was never designed
    leaves its input unchanged. */
class Biquad
{
public:
    using StateHook = std::function<float (float)>;

    Biquad();
    virtual ~Biquad() = default;

    /** Clears the state and records the rate. */
    virtual void prepare (double newSampleRate);

    /** One sample through the filter. An empty stateHook throws std::bad_function_call. */
    virtual float processSample (float x);

    virtual void process (float* samples, int numSamples);

    /** Replaces the function the state passes through. Not for use while processing. */
    void setStateHook (StateHook newHook)       { stateHook = std::move (newHook); }

    float getSampleRate() const noexcept        { return sampleRate; }
    float getB (int index) const noexcept       { return bCoefficients[(std::size_t) index]; }
    float getA (int index) const noexcept       { return aCoefficients[(std::size_t) index]; }

    static constexpr int filterOrder = 2;

protected:
    float sampleRate = 48000.0f;
    std::array<float, filterOrder + 1> aCoefficients { 1.0f, 0.0f, 0.0f };
    std::array<float, filterOrder + 1> bCoefficients { 1.0f, 0.0f, 0.0f };
    std::array<float, filterOrder + 1> state {};
    StateHook stateHook;
};

} // namespace juce
