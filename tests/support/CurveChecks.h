#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

/** Compares a single-precision curve value with the value worked out in double precision:
    within a few float steps of it, relative for values above 1. */
inline void expectCurveValue (double expected, float actual, const std::string& what)
{
    EXPECT_NEAR (expected, (double) actual, 2.0e-6 * std::max (1.0, std::abs (expected))) << what;
}
