/*
 * Tests the stereo narrower. Each output channel is a weighted mix of both inputs, checked by
 * feeding the left channel alone so that both weights appear. Any channel count other than two
 * passes through bit for bit.
 */
#include <gtest/gtest.h>
#include "dsp/NarrowerProcessor.h"
#include "support/Response.h"

TEST (Narrower, BlendsEachChannelWithTheOther)
{
    // a left-only signal shows both weights: L' = k L, R' = b k L with k = (1 - b) / 2 + 1/2
    struct Case { float factor; float left; float right; };
    // Worked through the formula: a factor of 0.5 gives k = 0.25 + 0.5 = 0.75, so L' = 0.75 and R'
    // = 0.5 x 0.75 = 0.375. A factor of 1 gives 0.5 on both sides (mono), and 0 leaves the signal
    // as it was.
    for (const auto& c : { Case { 0.0f, 1.0f, 0.0f }, Case { 0.5f, 0.75f, 0.375f }, Case { 1.0f, 0.5f, 0.5f } })
    {
        QBX::NarrowerProcessor narrower;
        narrower.prepare (Response::spec (44100.0, 16));
        narrower.setFactor (c.factor);

        juce::AudioBuffer<float> b (2, 16);
        b.clear();
        for (int i = 0; i < 16; ++i)
            b.setSample (0, i, 1.0f);
        Response::run (narrower, b, 16);

        // Sample 7 is read, inside a block where every left input sample is 1.
        EXPECT_FLOAT_EQ (b.getSample (0, 7), c.left) << c.factor;
        EXPECT_FLOAT_EQ (b.getSample (1, 7), c.right) << c.factor;
    }
}

TEST (Narrower, LeavesOtherChannelCountsUnchanged)
{
    // Mono and three-channel blocks are left alone even at factor 1, the strongest blend.
    for (int channels : { 1, 3 })
    {
        QBX::NarrowerProcessor narrower;
        narrower.prepare (Response::spec (44100.0, 64, channels));
        narrower.setFactor (1.0f);
        auto b = Signals::noise (channels, 64);
        const auto original = b;
        Response::run (narrower, b, 64);
        EXPECT_TRUE (Signals::bitIdentical (b, original)) << channels;
    }
}
