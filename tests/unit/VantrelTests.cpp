/*
 * Checks the processor's hold, its quantiser and its mix. Each sample is replaced by the first
 * sample of its group of factor samples, and groups are counted afresh at the start of every
 * block. Each value is truncated towards zero to a step of 2^-bits, as a - fmod(a, step), and the
 * mix blends the input with that result. The last test pins the skewed mapping from a 0..1 control
 * to the factor.
 */
#include <gtest/gtest.h>

#include "dsp/QBXVantrelProcessor.h"
#include "support/Response.h"
#include "support/Signals.h"

TEST (Vantrel, HoldsTheFirstSampleOfEachGroupAndRestartsGroupsEachBlock)
{
    QBX::QBXVantrelProcessor crush;
    crush.prepare (Response::spec (44100.0, 64));

    struct Case { int factor; int blockLength; };
    const Case cases[] = { { 1, 10 }, { 4, 10 }, { 3, 7 }, { 35, 64 } };

    for (const auto& c : cases)
    {
        crush.setDownsampleFactor (c.factor);
        // two blocks back to back: the second must start a fresh group
        juce::AudioBuffer<float> in (2, 2 * c.blockLength);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < in.getNumSamples(); ++i)
                in.setSample (ch, i, (ch == 0 ? 0.25f : -0.5f) + 0.0078125f * (float) i);

        auto out = in;
        Response::run (crush, out, c.blockLength);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < out.getNumSamples(); ++i)
            {
                const int j = i % c.blockLength;
                // This is the index of the held sample: the start of i's block plus the start of
                // its group within that block. For factor 3 and blocks of 7, sample 12 has j = 5
                // and holds sample 7 + 3 = 10, while sample 7 opens a new block and holds itself.
                const int held = i - j + (j - j % c.factor);
                EXPECT_EQ (out.getSample (ch, i), in.getSample (ch, held)) << "factor " << c.factor << " sample " << i;
            }
    }
}

TEST (Vantrel, QuantisesToTheBitDepthTowardsZeroAndMixes)
{
    QBX::QBXVantrelProcessor crush;
    crush.prepare (Response::spec (44100.0, 64));

    struct Case { float bits, mix, in, out; };
    // At 4 bits the step is 1/16, so 0.3 loses fmod(0.3, 0.0625) = 0.05 and becomes 0.25. At mix
    // 0.5 the output lies halfway, at 0.275, and mix 0 returns the input.
    const Case cases[] = {
        { 32.0f, 1.0f, 0.3f, 0.3f },            // normal levels pass at 32 bits
        { 32.0f, 1.0f, 1.0e-3f, 1.0e-3f - std::fmod (1.0e-3f, 1.0f / 4294967296.0f) },
        { 4.0f, 1.0f, 0.3f, 0.25f },
        { 4.0f, 1.0f, -0.3f, -0.25f },          // truncation runs towards zero
        { 4.0f, 0.5f, 0.3f, 0.275f },
        { 4.0f, 0.0f, 0.3f, 0.3f },
    };

    for (const auto& c : cases)
    {
        crush.setBitDepth (c.bits);
        crush.setMix (c.mix);
        juce::AudioBuffer<float> b (2, 1);
        b.setSample (0, 0, c.in);
        b.setSample (1, 0, c.in);
        Response::runWhole (crush, b);
        EXPECT_FLOAT_EQ (b.getSample (0, 0), c.out) << c.bits << " bits, mix " << c.mix << ", in " << c.in;
    }

    // values under 2^-9 are the only ones 32 bits can change
    EXPECT_NE (1.0e-3f - std::fmod (1.0e-3f, 1.0f / 4294967296.0f), 1.0e-3f);
}

TEST (Vantrel, QuantisesEveryValueExactlyAsTruncationByFmod)
{
    QBX::QBXVantrelProcessor crush;
    crush.prepare (Response::spec (44100.0, 64));

    // These cover signed zeros, values either side of 2^-9, denormals and values near the float
    // limit. They are compared by their bits, so a wrong sign or a last-bit difference fails.
    std::vector<float> values { 0.0f, -0.0f, 1.0f, -1.0f, 1.0e-3f, -1.0e-3f, 0.00195312f, 0.001953125f, -0.0019531251f,
                                1.0e-30f, -1.0e-38f, 1.0e-44f, 7.5f, -123456.7f, 3.0e38f };
    juce::Random random (8);
    // The fixed seed gives the same 200 extra values on every run, scaled by powers of two from
    // 2^-40 to 2^3.
    for (int i = 0; i < 200; ++i)
        values.push_back ((random.nextFloat() - 0.5f) * std::pow (2.0f, (float) random.nextInt ({ -40, 4 })));

    // A depth of 0 gives a step of 1, truncating to whole numbers, and 3.5 bits gives a step that
    // is not a power of two.
    for (float bits : { 32.0f, 24.0f, 4.0f, 3.5f, 0.0f })
    {
        crush.setBitDepth (bits);
        const float step = 1.0f / std::pow (2.0f, bits);

        for (float a : values)
        {
            juce::AudioBuffer<float> b (2, 1);
            b.setSample (0, 0, a);
            b.setSample (1, 0, a);
            Response::runWhole (crush, b);
            const float expected = a - std::fmod (a, step);
            EXPECT_EQ (std::memcmp (b.getReadPointer (0), &expected, sizeof (float)), 0) << bits << " bits, " << a;
        }
    }
}

TEST (Vantrel, ReductionRangeIsSkewedOneToFourHundredFifty)
{
    QBX::QBXVantrelProcessor crush;
    const auto& range = crush.getReductionRange();
    EXPECT_EQ ((int) range.convertFrom0to1 (0.0f), 1);
    // 0.6 maps along a fifth-power curve to 1 + 449 × 0.6^5 ≈ 35.9, which truncates to a factor of
    // 35.
    EXPECT_EQ ((int) range.convertFrom0to1 (0.6f), 35);
    EXPECT_NEAR (range.convertFrom0to1 (0.6f), 1.0f + 449.0f * std::pow (0.6f, 5.0f), 1e-3f);
    EXPECT_FLOAT_EQ (range.convertFrom0to1 (1.0f), 450.0f);
    EXPECT_EQ (crush.getDownsampleFactor(), 1);
}
