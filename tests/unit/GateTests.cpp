/*
 * Checks that QBXGate starts at a unity threshold and a 1 ms attack, and that setting the
 * threshold in dB also stores its linear value, which is 0 at -100 dB and below.
 */
#include <gtest/gtest.h>

#include "dsp/QBXGate.h"

namespace
{
TEST (Gate, ThresholdIsStoredWithItsLinearValue)
{
    juce::QBXGate g;
    EXPECT_EQ (g.getThreshold(), 1.0f);
    EXPECT_EQ (g.getAttackMs(), 1.0f);

    g.setThresholdDb (-6.0f);
    EXPECT_EQ (g.getThresholdDb(), -6.0f);
    // 10^(-6/20) ≈ 0.501187.
    EXPECT_NEAR (g.getThreshold(), 0.501187f, 1e-6f);
    for (float silent : { -100.0f, -140.0f })
    {
        g.setThresholdDb (silent);
        EXPECT_EQ (g.getThreshold(), 0.0f);
    }
}
}
