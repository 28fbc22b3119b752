/*
 * Checks the parametric tanh shaper against closed-form values: its default knees and slopes,
 * processing of every channel of a buffer in place, and the joins at the knees. Between the
 * negative knee and the positive knee the curve is plain tanh. Beyond the positive knee kp, with
 * slope s, it is tanh(kp) − tanh(s·v − kp)·(tanh²(kp) − 1)/s. Below the negative knee it is the
 * mirror of this, using the negative knee and slope.
 */
#include <gtest/gtest.h>

#include "dsp/QBXParametricTanhProcessor.h"
#include "support/CurveChecks.h"
#include "support/Response.h"
#include "support/OversampledReference.h"

TEST (ParametricTanh, DefaultsAreSymmetricKneesAtUnitSlope)
{
    juce::QBXParametricTanhProcessor shaper;
    EXPECT_EQ (shaper.getPositiveKnee(), 0.1f);
    EXPECT_EQ (shaper.getNegativeKnee(), 0.1f);
    EXPECT_EQ (shaper.getPositiveSlope(), 1.0f);
    EXPECT_EQ (shaper.getNegativeSlope(), 1.0f);
}

TEST (ParametricTanh, ProcessShapesEveryChannelInPlace)
{
    // Slopes other than 1 show the continuation's argument: tanh (s v - k), not tanh (s (v - k)).
    juce::QBXParametricTanhProcessor shaper;
    shaper.setPositiveKnee (0.5f);
    shaper.setNegativeKnee (0.3f);
    shaper.setPositiveSlope (2.0f);
    shaper.setNegativeSlope (0.5f);
    // The shaper is prepared with a spec before it processes anything.
    shaper.prepare (Response::spec (48000.0, 8));

    const double tp = std::tanh (0.5), tn = std::tanh (0.3);
    const std::vector<std::pair<float, double>> cases {
        { 0.0f,  0.0 },
        { 0.4f,  std::tanh (0.4) },
        { 2.0f,  tp - std::tanh (2.0 * 2.0 - 0.5) * ((tp * tp - 1.0) / 2.0) },
        { -0.2f, std::tanh (-0.2) },
        { -2.0f, -tn - std::tanh (0.5 * -2.0 + 0.3) * ((tn * tn - 1.0) / 0.5) },
    };

    juce::AudioBuffer<float> buffer (2, (int) cases.size());
    for (int i = 0; i < (int) cases.size(); ++i)
    {
        buffer.setSample (0, i, cases[(size_t) i].first);
        // The second channel carries the negated inputs and is checked against the curve itself.
        // This shows that each channel is shaped on its own by the same curve.
        buffer.setSample (1, i, -cases[(size_t) i].first);
    }

    processWhole (shaper, buffer);

    for (int i = 0; i < (int) cases.size(); ++i)
    {
        const float v = cases[(size_t) i].first;
        expectCurveValue (cases[(size_t) i].second, buffer.getSample (0, i), "v = " + std::to_string (v));
        expectCurveValue (shaper.getCurve() (-v), buffer.getSample (1, i), "second channel, v = " + std::to_string (-v));
    }
}

TEST (ParametricTanh, UnitSlopesJoinTheKneesSmoothly)
{
    for (auto [kp, kn] : { std::pair { 1.0f, 0.1f }, std::pair { 0.1f, 0.1f }, std::pair { 0.5f, 2.0f } })
    {
        const juce::QBXParametricTanhProcessor::Curve curve (kp, kn, 1.0f, 1.0f);
        const float e = 1.0e-3f;

        for (float knee : { kp, -kn })
        {
            // With slope 1 the continuation's argument v − k is zero at the knee, so the curve
            // starts there at exactly tanh(k).
            const float below = curve (knee - e), at = curve (knee), above = curve (knee + e);
            // The value may move by at most 1.1·e over a step of e, because tanh's slope never
            // exceeds 1.
            EXPECT_NEAR (below, at, 1.1 * e) << "knee " << knee;
            EXPECT_NEAR (above, at, 1.1 * e) << "knee " << knee;
            // the slopes on both sides match the tanh's at the knee
            const double slope = 1.0 - std::tanh ((double) knee) * std::tanh ((double) knee);
            // Both one-sided difference quotients over e = 1e-3 must match 1 − tanh²(k) to within
            // 2e-3.
            EXPECT_NEAR ((at - below) / e, slope, 2.0e-3) << "knee " << knee;
            EXPECT_NEAR ((above - at) / e, slope, 2.0e-3) << "knee " << knee;
        }
    }
}
