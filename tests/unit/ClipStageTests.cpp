/*
 * Tests the clip stage and its clipper against a reference. The reference applies drive, shapes at
 * twice the rate through the reference oversampler's filters, then clamps to a 0.99 ceiling. Mode
 * 0 shapes with a Padé tanh curve, mode 1 with a hard clamp, and mode 2 not at all. Further checks
 * cover huge inputs, defaults, the 50 ms linear drive ramp, and a dry path that gets only the
 * filters. They also cover long blocks matching sliced processing, and no allocation after
 * prepare.
 */
#include <gtest/gtest.h>

#include "dsp/ClassicClipProcessor.h"
#include "dsp/chain/MorvekClipProcessor.h"
#include "support/AllocationCounter.h"
#include "support/Response.h"
#include "support/Signals.h"
#include "support/OversampledReference.h"

namespace
{
    // The stage's ceiling; a bare clipper defaults to 1.0 instead.
    const float ceiling = 0.99f;

    float clamp (float s) { return juce::jlimit (-ceiling, ceiling, s); }

    juce::AudioBuffer<float> square (int channels, int length, int period, float height)
    {
        juce::AudioBuffer<float> b (channels, length);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
                b.setSample (c, i, (i / (period / 2)) % 2 == 0 ? height : -height);
        return b;
    }
}

TEST (ClipStage, HugeInputOnTheSoftCurveStaysPinnedAtTheCeilingOfItsSign)
{
    // 1e7 driven by +12 dB lies far past the curve's float range; it must still clip to the
    // ceiling of its own sign and leave no trace in the quiet block after it
    for (float sign : { 1.0f, -1.0f })
    {
        MorvekClipProcessor clip;
        clip.setMode (0);
        clip.setDriveDecibels (12.0f);
        clip.prepare (Response::spec (44100.0, 256));

        auto loud = Signals::step (2, 256, 0, sign * 1.0e7f);
        processWhole (clip, loud);
        // The first 64 samples are skipped while the filters settle; every later sample must be
        // exactly the signed ceiling.
        for (int i = 64; i < 256; ++i)
            ASSERT_EQ (loud.getSample (0, i), sign * ceiling) << "sample " << i;

        juce::AudioBuffer<float> quiet (2, 256);
        // Four silent blocks must flush the huge values out of the filter state, down to under
        // 1e-6.
        for (int block = 0; block < 4; ++block)
        {
            quiet.clear();
            processWhole (clip, quiet);
        }
        EXPECT_LT (Signals::peak (quiet), 1.0e-6f);
    }
}

TEST (ClipStage, StartsHardAtUnityDriveUnderTheCeiling)
{
    MorvekClipProcessor clip;
    EXPECT_EQ (clip.getMode(), 1);
    EXPECT_EQ (clip.getClipper().getMode(), QBX::ClassicClipProcessor::hard);
    EXPECT_EQ (clip.getClipper().getCeiling(), 0.99f);
    EXPECT_EQ (clip.getClipper().getTargetDrive(), 1.0f);
    EXPECT_EQ (clip.getDriveDecibels(), 0.0f);

    QBX::ClassicClipProcessor bare;
    EXPECT_EQ (bare.getCeiling(), 1.0f);
}

TEST (ClipStage, SettersReachTheClipper)
{
    MorvekClipProcessor clip;

    for (int mode : { 0, 1, 2, 0 })
    {
        clip.setMode (mode);
        EXPECT_EQ (clip.getMode(), mode);
        EXPECT_EQ (clip.getClipper().getMode(), mode);
    }

    struct Case { float dB; double gain; };
    // The tolerance scales with the expected gain, so -100 dB and -120 dB must give a drive of
    // exactly 0.
    for (const auto& c : { Case { 0.0f, 1.0 }, Case { 12.0f, std::pow (10.0, 0.6) }, Case { 6.0f, std::pow (10.0, 0.3) },
                           Case { -100.0f, 0.0 }, Case { -120.0f, 0.0 } })
    {
        clip.setDriveDecibels (c.dB);
        EXPECT_EQ (clip.getDriveDecibels(), c.dB);
        EXPECT_NEAR (clip.getClipper().getTargetDrive(), c.gain, 1.0e-6 * c.gain) << c.dB;
    }
}

TEST (ClipStage, DrivesThenShapesAtTwiceTheRateThenClampsAtTheCeiling)
{
    // mode 0 soft curve, 1 hard clamp, 2 neither: only drive, filters and the final clamp
    const int length = 512;

    for (int mode : { 0, 1, 2 })
        for (float dB : { 0.0f, 5.0f, 12.0f })
        {
            MorvekClipProcessor clip;
            clip.setMode (mode);
            clip.setDriveDecibels (dB);
            clip.prepare (Response::spec (48000.0, length));

            auto input = Signals::sine (2, length, 441.0, 48000.0, 0.8f);
            // Seeded noise on channel 1 makes the channels differ, so each is checked on its own.
            input.addFrom (1, 0, Signals::noise (1, length, 0.5f, 9), 0, 0, length);

            auto expected = input;
            expected.applyGain (QBX::decibelsToGain (dB));
            ReferenceOversampler reference (length);
            // The reference applies gain, then runs the shaper at the higher rate, then clamps at
            // the base rate. Bit-identical output requires the stage to take the same steps in the
            // same float order.
            reference.run (expected, [mode] (float s) { return mode == 0 ? QBX::padeTanh (s) : mode == 1 ? clamp (s) : s; });
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < length; ++i)
                    expected.setSample (c, i, clamp (expected.getSample (c, i)));

            auto actual = input;
            processWhole (clip, actual);

            EXPECT_TRUE (Signals::bitIdentical (expected, actual)) << "mode " << mode << ", drive " << dB << " dB";
        }
}

TEST (ClipStage, QuietSignalAtUnityDriveKeepsOnlyTheFilterDelay)
{
    for (int mode : { 0, 1 })
    {
        MorvekClipProcessor clip;
        clip.setMode (mode);
        clip.prepare (Response::spec (44100.0, 256));

        auto input = Signals::sine (2, 256, 1000.0, 44100.0, 0.5f);
        auto expected = input;
        // With no shaper, the reference applies only the filters' delay and response.
        ReferenceOversampler (256).run (expected);

        auto actual = input;
        processWhole (clip, actual);

        // The hard clamp never engages at 0.5, so mode 1 must match exactly.
        if (mode == 1)
        {
            EXPECT_TRUE (Signals::bitIdentical (expected, actual));
        }

        // the soft curve bends even small signals a little
        for (int i = 0; i < 256; ++i)
            ASSERT_NEAR (actual.getSample (0, i), expected.getSample (0, i), mode == 1 ? 0.0f : 0.05f) << i;
    }
}

TEST (ClipStage, OutputNeverExceedsTheCeiling)
{
    const int length = 1024;
    const std::vector<juce::AudioBuffer<float>> inputs { Signals::noise (2, length, 8.0f, 4),
                                                         square (2, length, 64, 3.0f),
                                                         square (2, length, 10, 0.985f),
                                                         Signals::sine (2, length, 8000.0, 44100.0, 1.5f) };

    for (int mode : { 0, 1, 2 })
        for (float dB : { 0.0f, 12.0f })
            for (const auto& input : inputs)
            {
                MorvekClipProcessor clip;
                clip.setMode (mode);
                clip.setDriveDecibels (dB);
                clip.prepare (Response::spec (44100.0, 256));

                auto out = input;
                Signals::Channels ch (out);
                clip.processWithEnableRamp (ch.get(), ch.get(), length, 2, 2);

                EXPECT_LE (Signals::peak (out), ceiling) << "mode " << mode << ", " << dB << " dB";
                EXPECT_TRUE (Signals::allFinite (out));
            }

    // a square wave held just under the ceiling rings above it after the filters: the final clamp catches that
    MorvekClipProcessor clip;
    clip.prepare (Response::spec (44100.0, 256));
    auto ringing = square (2, 256, 10, 0.985f), unclamped = ringing;
    ReferenceOversampler (256).run (unclamped);
    // The ASSERT proves the fixture overshoots before the stage's clamp is tested.
    ASSERT_GT (Signals::peak (unclamped), ceiling) << "the fixture must overshoot";
    processWhole (clip, ringing);
    // Equal, not merely at most: the clamp leaves the peak sitting at the ceiling.
    EXPECT_EQ (Signals::peak (ringing), ceiling);
}

TEST (ClipStage, DriveChangeRampsOverFiftyMilliseconds)
{
    struct Case { double rate; int steps; };
    // 50 ms in samples: 2400 at 48 kHz, 2205 at 44.1 kHz, 4800 at 96 kHz.
    for (const auto& c : { Case { 48000.0, 2400 }, Case { 44100.0, 2205 }, Case { 96000.0, 4800 } })
    {
        QBX::ClassicClipProcessor clipper;
        clipper.setMode (2);
        clipper.prepare (Response::spec (c.rate, 256));
        clipper.setGainDecibels (12.0f);
        const float target = clipper.getTargetDrive();

        juce::AudioBuffer<float> silence (2, 1);
        silence.clear();
        Signals::Channels ch (silence);

        for (int k = 1; k <= c.steps; ++k)
        {
            clipper.processWithEnableRamp (ch.get(), ch.get(), 1, 2, 2);
            // Linear from 1 toward the target, one step per sample: step k is 1 + k (target - 1) /
            // steps.
            const float expected = 1.0f + (float) k * (target - 1.0f) / (float) c.steps;

            if (k < c.steps)
            {
                ASSERT_LT (clipper.getCurrentDrive(), target) << c.rate << " Hz, step " << k;
                ASSERT_NEAR (clipper.getCurrentDrive(), expected, 1.0e-3f) << c.rate << " Hz, step " << k;
            }
        }

        // The ramp lands exactly on the target at its last step rather than approaching it.
        EXPECT_EQ (clipper.getCurrentDrive(), target) << c.rate << " Hz";
    }
}

TEST (ClipStage, RampedDriveScalesEachSampleIndexOfBothChannelsAlike)
{
    const int length = 3000;
    MorvekClipProcessor clip;
    clip.setMode (2);
    clip.prepare (Response::spec (48000.0, 512));
    clip.setDriveDecibels (12.0f);

    auto input = Signals::step (2, length, 0, 0.2f);
    // The right channel becomes -0.1, so any difference in how the ramp reaches each channel would
    // show.
    input.applyGain (1, 0, length, -0.5f);

    auto expected = input;
    juce::LinearRamp ramp (1.0f);
    ramp.reset (2400);
    // The reference applies one ramp value per sample index to both channels, before the
    // oversampler.
    ramp.setTargetValue (QBX::decibelsToGain (12.0f));
    for (int i = 0; i < length; ++i)
    {
        const float g = ramp.getNextValue();
        for (int c = 0; c < 2; ++c)
            expected.setSample (c, i, expected.getSample (c, i) * g);
    }
    ReferenceOversampler (length).run (expected);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i)
            expected.setSample (c, i, clamp (expected.getSample (c, i)));

    auto actual = input;
    Signals::Channels ch (actual);
    clip.processWithEnableRamp (ch.get(), ch.get(), length, 2, 2);

    EXPECT_TRUE (Signals::bitIdentical (expected, actual));
}

TEST (ClipStage, DriveSetBeforePrepareAppliesAtOnce)
{
    QBX::ClassicClipProcessor clipper;
    // No prepare: drive set beforehand must apply from the first sample, with no ramp from 1.
    clipper.setGainDecibels (12.0f);
    juce::AudioBuffer<float> one (2, 1);
    one.clear();
    Signals::Channels ch (one);
    clipper.process (ch.get(), ch.get(), 1, 2, 2);
    EXPECT_EQ (clipper.getCurrentDrive(), clipper.getTargetDrive());
    // 10^0.6 is the gain for +12 dB.
    EXPECT_NEAR (clipper.getCurrentDrive(), std::pow (10.0, 0.6), 1.0e-5);
}

TEST (ClipStage, DryPathGetsOnlyTheFilters)
{
    const int length = 256;
    MorvekClipProcessor clip;
    clip.setDriveDecibels (12.0f);
    clip.prepare (Response::spec (48000.0, length));

    ReferenceOversampler reference (length);
    for (int block = 0; block < 3; ++block)
    {
        // well above the ceiling: the dry copy is neither driven nor clamped
        auto dry = Signals::noise (2, length, 2.0f, 20 + block), expected = dry;
        auto processed = Signals::noise (2, length, 1.0f, 40 + block);

        // Processed and dry calls alternate on different noise, yet the dry output must match a
        // reference fed only the dry blocks. The two paths therefore keep separate filter state.
        processWhole (clip, processed);
        processDryWhole (clip, dry);
        reference.run (expected);

        EXPECT_TRUE (Signals::bitIdentical (expected, dry)) << "block " << block;
        EXPECT_GT (Signals::peak (dry), 1.5f);
    }
}

TEST (ClipStage, BlockLongerThanPreparedIsProcessedWholeAndInTime)
{
    const int prepared = 64, length = 300;
    auto input = Signals::noise (2, length, 1.5f, 6);

    for (int mode : { 0, 1 })
    {
        QBX::ClassicClipProcessor oneCall, inSlices;
        for (auto* clipper : { &oneCall, &inSlices })
        {
            clipper->setMode (mode);
            clipper->setCeiling (0.99f);
            clipper->prepare (Response::spec (44100.0, prepared));
            // Setting the gain after prepare starts a ramp, so the long block must advance it
            // sample by sample just as the 64-sample slices do.
            clipper->setGainDecibels (9.0f); // ramping across the slices
        }

        expectLongBlockMatchesSlices (oneCall, inSlices, input, prepared, "mode " + std::to_string (mode));
    }
}

TEST (ClipStage, ProcessAllocatesNothingAfterPrepare)
{
    MorvekClipProcessor clip;
    clip.prepare (Response::spec (48000.0, 512));
    auto buffer = Signals::noise (2, 1000, 2.0f, 2), dry = buffer;
    Signals::Channels ch (buffer), dryCh (dry);

    ScopedAllocationCounter counter;
    for (int mode : { 0, 1, 2 })
    {
        clip.setMode (mode);
        clip.setDriveDecibels (4.0f * (float) mode);
        clip.processWithEnableRamp (ch.get(), ch.get(), 512, 2, 2);
        clip.processDryPath (dryCh.get(), dryCh.get(), 512, 2, 2);
        // A 1000-sample call with channel counts 2 and 1, longer than the 512 prepared, must not
        // allocate either.
        clip.processWithEnableRamp (ch.get(), ch.get(), 1000, 2, 1);
    }
    EXPECT_EQ (counter.getCount(), 0u);
}
