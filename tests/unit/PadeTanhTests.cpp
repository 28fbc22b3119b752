/*
 * Checks padeTanh, a [7/6] Padé approximation of tanh. Its values must match the formula worked in
 * double precision and be exactly odd. It may overshoot 1 for large inputs. Inputs too large for
 * float powers must give the same finite value as an input of 1e5.
 */
#include <gtest/gtest.h>

#include <limits>

#include "dsp/ClassicClipProcessor.h"

TEST (PadeTanh, PinnedConstantsAtKnownPoints)
{
    // the [7/6] approximant: (((a + 378) a + 17325) a + 135135) x / (((28 a + 3150) a + 62370) a + 135135), a = x^2
    const auto pade = [] (double x)
    {
        const double a = x * x;
        return (((a + 378.0) * a + 17325.0) * a + 135135.0) * x / (((28.0 * a + 3150.0) * a + 62370.0) * a + 135135.0);
    };

    EXPECT_EQ (QBX::padeTanh (0.0f), 0.0f);
    // At x = 1, a = 1: the numerator is 1 + 378 + 17325 + 135135 = 152839 and the denominator is
    // 28 + 3150 + 62370 + 135135 = 200683.
    EXPECT_NEAR (QBX::padeTanh (1.0f), 152839.0 / 200683.0, 1.0e-7);
    EXPECT_NEAR (QBX::padeTanh (1.0f), 0.7616, 1.0e-4);
    EXPECT_NEAR (QBX::padeTanh (4.0f), 0.9993, 1.0e-4);

    for (float x : { 0.1f, 0.5f, 2.0f, 3.0f, 4.0f, 10.0f, -0.7f, -6.0f })
    {
        // The tolerance is absolute up to magnitude 1 and relative beyond it, where the
        // approximant exceeds 1.
        EXPECT_NEAR (QBX::padeTanh (x), pade (x), 2.0e-7 * std::max (1.0, std::abs (pade (x)))) << x;
        EXPECT_EQ (QBX::padeTanh (-x), -QBX::padeTanh (x)) << x;
    }

    EXPECT_GT (QBX::padeTanh (10.0f), 1.0f) << "the approximant overshoots; the stage's final clamp bounds it";
}

TEST (PadeTanh, HugeInputsGiveAFiniteValueFarOverAnyCeiling)
{
    // float powers of x overflow from about 3.2e5 (numerator) and 1.5e6 (both: inf / inf)
    const double a = 1.0e10;
    // For large a both polynomials are dominated by their a cubed terms, so the value is near 1e5
    // / 28, about 3571, which is well over the 1000 checked next.
    const double atLargestInput = (((a + 378.0) * a + 17325.0) * a + 135135.0) * 1.0e5
                                / (((28.0 * a + 3150.0) * a + 62370.0) * a + 135135.0);
    EXPECT_NEAR (QBX::padeTanh (1.0e5f), atLargestInput, 1.0e-6 * atLargestInput) << "still the curve up to there";
    EXPECT_GT (QBX::padeTanh (1.0e5f), 1000.0f);

    for (float x : { 3.3e5f, 1.6e6f, 1.0e10f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity() })
    {
        // Every input from 3.3e5 up to infinity, on either side, gives exactly the value at 1e5.
        EXPECT_EQ (QBX::padeTanh (x), QBX::padeTanh (1.0e5f)) << x;
        EXPECT_EQ (QBX::padeTanh (-x), -QBX::padeTanh (1.0e5f)) << x;
    }
}
