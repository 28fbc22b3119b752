/*
 * Checks each shaping function of juce::StateShapers against fixed input and output pairs, one
 * parameterised case per pair. A separate test checks that the cubic soft clip meets ±1 with no
 * jump where its curved part ends.
 */
#include <gtest/gtest.h>

#include "dsp/StateShapers.h"

namespace
{
// A case carries its own name for the test output and holds a plain function pointer, so each
// shaper must be a free noexcept function from float to float.
struct ShapeCase { const char* name; float (*shape) (float) noexcept; float x, expected; };

class StateShapers : public ::testing::TestWithParam<ShapeCase> {};

TEST_P (StateShapers, GiveTheirValue)
{
    const auto& c = GetParam();
    // The tolerance is absolute, so it is equally tight for small results such as 0.3 and large
    // ones such as 8.13.
    EXPECT_NEAR (c.shape (c.x), c.expected, 1e-5f);
}

namespace S = juce::StateShapers;

INSTANTIATE_TEST_SUITE_P (Cases, StateShapers, ::testing::Values (
    ShapeCase { "identity",           S::identity,        -0.3f,  -0.3f },
    ShapeCase { "absolute",           S::absolute,        -0.3f,   0.3f },
    ShapeCase { "halfWaveNegative",   S::doubledHalfWave, -0.3f,   0.0f },
    ShapeCase { "halfWavePositive",   S::doubledHalfWave,  0.3f,   0.6f },
    ShapeCase { "exponentialAtZero",  S::exponential,      0.0f,   0.0f },
    ShapeCase { "exponentialAtHalf",  S::exponential,      0.5f,   8.1272321f },
    ShapeCase { "hardClipAbove",      S::hardClip,         1.7f,   1.0f },
    ShapeCase { "hardClipBelow",      S::hardClip,        -1.7f,  -1.0f },
    ShapeCase { "hardClipInside",     S::hardClip,         0.4f,   0.4f },
    ShapeCase { "cubicAtOne",         S::cubicSoftClip,    1.0f,   1.0f },
    ShapeCase { "cubicAtMinusOne",    S::cubicSoftClip,   -1.0f,  -1.0f },
    ShapeCase { "cubicInside",        S::cubicSoftClip,    0.5f,   0.6875f },
    ShapeCase { "cubicAbove",         S::cubicSoftClip,    3.0f,   1.0f },
    ShapeCase { "cubicBelow",         S::cubicSoftClip,   -3.0f,  -1.0f },
    ShapeCase { "tanh",               S::tanh,             0.5f,   0.46211716f }),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

TEST (StateShapers, CubicIsContinuousAtItsJoins)
{
    for (float edge : { 1.0f, -1.0f })
    {
        // Just inside each join the curve must already lie within 1e-6 of the edge. Just outside
        // it must equal the edge exactly, so the region past ±1 is flat.
        EXPECT_NEAR (S::cubicSoftClip (edge * 0.9999f), edge, 1e-6f);
        EXPECT_EQ (S::cubicSoftClip (edge * 1.0001f), edge);
    }
}
}
