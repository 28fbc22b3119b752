/*
 * Checks the filter's state hook, which shapes both transposed-direct-form states as they are
 * written but never the output. It also checks that an empty hook throws, and that prepare clears
 * the state and stores the rate.
 */
#include <gtest/gtest.h>

#include "dsp/EQFilter.h"
#include "support/Signals.h"

namespace
{
TEST (Biquad, StateHookShapesBothStatesButNotTheOutput)
{
    // A low-pass whose states are halved each time they are written.
    juce::EQFilter f;
    f.setLowPass (3000.0f, 0.8f);
    f.setStateHook ([] (float s) { return 0.5f * s; });

    const float b0 = f.getB (0), b1 = f.getB (1), b2 = f.getB (2), a1 = f.getA (1), a2 = f.getA (2);
    float s1 = 0.0f, s2 = 0.0f;
    const auto input = Signals::noise (1, 32);
    for (int i = 0; i < 32; ++i)
    {
        const auto x = input.getSample (0, i);
        // y uses the states from before this sample; both new states are then halved, as the hook
        // does.
        const auto y = x * b0 + s1;
        s1 = 0.5f * (x * b1 + s2 - y * a1);
        s2 = 0.5f * (x * b2 - y * a2);
        EXPECT_FLOAT_EQ (f.processSample (x), y) << i;
    }
}

TEST (Biquad, EmptyStateHookIsABadFunctionCall)
{
    juce::Biquad f;
    f.setStateHook ({});
    // An empty std::function is still called each sample, so processing throws bad_function_call.
    EXPECT_THROW (f.processSample (0.5f), std::bad_function_call);
}

TEST (Biquad, PrepareClearsTheState)
{
    juce::EQFilter f;
    f.setLowPass (500.0f, 0.7f);
    f.processSample (1.0f);
    f.prepare (44100.0);
    juce::EQFilter fresh;
    fresh.setLowPass (500.0f, 0.7f);
    // After one impulse sample, prepare must leave the filter indistinguishable from a fresh one
    // with the same coefficients.
    EXPECT_EQ (f.processSample (0.25f), fresh.processSample (0.25f));
    EXPECT_EQ (f.getSampleRate(), 44100.0f);
}
}
