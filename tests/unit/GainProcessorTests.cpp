/*
 * Checks QBX's decibel-to-gain mapping and how GainProcessor moves to a new gain. The gain glides
 * linearly from the old linear value to the new one over 440 samples at 44.1 kHz. Setting the same
 * target again partway through continues the glide rather than restarting it.
 */
#include <gtest/gtest.h>

#include "dsp/GainProcessor.h"
#include "support/Response.h"
#include "support/Signals.h"

TEST (GainProcessor, DecibelsMapToGainWithASilentFloor)
{
    // -100 dB and anything below map to exact silence. -99.9 dB still gives a tiny positive gain,
    // 10^(-99.9/20) ≈ 1.01e-5, which the next two lines bound.
    EXPECT_EQ (QBX::decibelsToGain (-100.0f), 0.0f);
    EXPECT_EQ (QBX::decibelsToGain (-250.0f), 0.0f);
    EXPECT_GT (QBX::decibelsToGain (-99.9f), 0.0f);
    EXPECT_LT (QBX::decibelsToGain (-99.9f), 1.0e-4f);
    EXPECT_EQ (QBX::decibelsToGain (0.0f), 1.0f);
    EXPECT_FLOAT_EQ (QBX::decibelsToGain (20.0f), 10.0f);
}

TEST (GainProcessor, ChangeRampsLinearlyOver440SamplesAt44100)
{
    QBX::GainProcessor gain;
    gain.prepare ({ 44100.0, 1024, 2 });
    gain.setGainDecibels (-6.0f);

    // a is unity and b ≈ 0.501. Sample k, counted from 1, should be a + k·(b−a)/440, so sample 220
    // lands halfway, near 0.751.
    const float a = 1.0f, b = QBX::decibelsToGain (-6.0f);
    auto block = Signals::step (2, 1024);
    Response::runWhole (gain, block);

    for (int k : { 1, 2, 100, 220, 439 })
        EXPECT_NEAR (block.getSample (0, k - 1), a + (float) k * (b - a) / 440.0f, 1.0e-5f) << "sample " << k;

    // From sample 440 on, the glide is over and channel 1 holds the target exactly, which also
    // shows the second channel is processed.
    for (int k : { 440, 441, 1024 })
        EXPECT_EQ (block.getSample (1, k - 1), b) << "sample " << k;
}

TEST (GainProcessor, SettingTheSameGainTwiceDoesNotRestartTheRamp)
{
    QBX::GainProcessor gain;
    gain.prepare ({ 44100.0, 256, 2 });
    gain.setGainDecibels (-12.0f);

    auto first = Signals::step (1, 200);
    Response::runWhole (gain, first);
    gain.setGainDecibels (-12.0f);
    auto second = Signals::step (1, 256);
    Response::runWhole (gain, second);

    // the ramp goes on where it was: 240 more steps reach the target
    const float b = QBX::decibelsToGain (-12.0f);
    // 200 steps ran in the first block, so index 238 is overall step 439 and still short of b.
    // Index 239 is step 440, exactly b.
    EXPECT_NE (second.getSample (0, 238), b);
    EXPECT_EQ (second.getSample (0, 239), b);
}
