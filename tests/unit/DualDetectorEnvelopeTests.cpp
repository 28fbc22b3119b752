/*
 * Checks that the dual-detector envelope retimes its second detector with the sample rate, using
 * the coefficient exp(-1000 / (timeMs × rate)), and that reset sets both states to 1e-25.
 */
#include <gtest/gtest.h>

#include "dsp/DualDetectorEnvelope.h"

#include <cmath>

namespace
{
TEST (DualDetectorEnvelope, RetimesBothDetectorsAndResetsBothStates)
{
    DualDetectorEnvelope e (20.0f);
    e.setSampleRate (48000.0);
    EXPECT_EQ (e.getSampleRate(), 48000.0);
    EXPECT_EQ (e.getSecondDetector().getSampleRate(), 48000.0);
    // With 20 ms at 48 kHz the exponent is -1000 / 960000, which gives a coefficient of about
    // 0.99896.
    EXPECT_FLOAT_EQ (e.getSecondDetector().getCoefficient(), std::exp (-1000.0f / (20.0f * 48000.0f)));

    e.setSecondTimeMs (5.0f);
    EXPECT_EQ (e.getSecondDetector().getTimeMs(), 5.0f);
    EXPECT_FLOAT_EQ (e.getSecondDetector().getCoefficient(), std::exp (-1000.0f / (5.0f * 48000.0f)));

    e.reset();
    EXPECT_EQ (e.getState(), 1.0e-25f);
    EXPECT_EQ (e.getSecondState(), 1.0e-25f);
}
}
