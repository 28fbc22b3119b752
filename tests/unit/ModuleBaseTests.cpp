#include <gtest/gtest.h>

#include "dsp/QBXProcessorBase.h"
#include "support/Response.h"
#include "support/Signals.h"

namespace
{
    /** A module whose processing is visible: it scales by a fixed factor and counts its fade-outs. */
    struct Scaler : juce::QBXProcessorBase
    {
        float factor = 0.5f;
        int fadeOuts = 0;
        void processSample (float& s, int) override { s *= factor; }
        void fadeOutFinished() override { ++fadeOuts; }
    };

    /** A module that notes the longest block its process was handed, and whether every input
        channel it was told about came with a pointer. */
    struct CallRecorder : juce::QBXProcessorBase
    {
        int longestBlock = 0;
        bool sawMissingInput = false;

        void process (float** input, float**, int numSamples, int numInputChannels, int) override
        {
            longestBlock = std::max (longestBlock, numSamples);
            for (int c = 0; c < numInputChannels; ++c)
                sawMissingInput = sawMissingInput || input[c] == nullptr;
        }
    };
}

TEST (RampLength, ComesFromSinglePrecisionSeconds)
{
    struct Case { float seconds; double rate; int steps; };
    for (auto c : { Case { 0.01f, 44100, 440 }, Case { 0.01f, 48000, 479 }, Case { 0.01f, 96000, 959 },
                    Case { 0.05f, 44100, 2205 }, Case { 0.05f, 48000, 2400 },
                    Case { 0.005f, 44100, 220 }, Case { 0.005f, 48000, 239 } })
        EXPECT_EQ (juce::rampLengthInSamples (c.seconds, c.rate), c.steps) << c.seconds << " s at " << c.rate;
}

TEST (ModuleBase, DisabledModuleLeavesTheBlockBitExact)
{
    Scaler m;
    m.prepare ({ 44100.0, 512, 2 });
    m.setEnabled (false);

    auto block = Signals::noise (2, 512);
    const auto original = block;
    Response::runWhole (m, block);
    EXPECT_TRUE (Signals::bitIdentical (block, original));
}

TEST (ModuleBase, ZeroTempoIsIgnored)
{
    Scaler m;
    m.setBpm (90.0);
    m.setBpm (0.0);
    EXPECT_EQ (m.getBpm(), 90.0);
}

TEST (ModuleBase, SmoothSwitchBeforePrepareIsImmediate)
{
    Scaler m;
    m.setEnabledSmoothly (false);
    EXPECT_FALSE (m.isEnableRampRunning());

    auto block = Signals::step (1, 64);
    Response::runWhole (m, block);
    EXPECT_EQ (block.getSample (0, 10), 1.0f);
}

TEST (ModuleBase, EnableRampCrossfadesBlockByBlockAndReportsTheEndOfAFadeOut)
{
    Scaler m;
    m.prepare ({ 44100.0, 512, 2 });   // 440-step fades
    m.setEnabledSmoothly (false);

    // first block: g0 after one step, g1 after n + 1 steps, gains linear in between
    const int n = 100;
    auto block = Signals::step (2, n);
    Response::runWhole (m, block);

    const float g0 = 1.0f - 1.0f / 440.0f, g1 = 1.0f - 101.0f / 440.0f;
    for (int i : { 0, 50, 99 })
    {
        const float wet = g0 + (float) i * (g1 - g0) / (float) n;
        EXPECT_NEAR (block.getSample (0, i), (1.0f - wet) * 1.0f + wet * 0.5f, 1.0e-5f) << i;
    }
    EXPECT_EQ (m.fadeOuts, 0);

    // the fade ends inside the next blocks; the hook runs once, at the end of that block
    for (int blocks = 0; blocks < 4; ++blocks)
    {
        auto more = Signals::step (2, n);
        Response::runWhole (m, more);
    }
    EXPECT_EQ (m.fadeOuts, 1);

    auto after = Signals::step (2, n);
    Response::runWhole (m, after);
    EXPECT_EQ (m.fadeOuts, 1);
    EXPECT_EQ (after.getSample (0, 10), 1.0f); // disabled: untouched
}

TEST (ModuleBase, BlockLongerThanPreparedRunsWholeAndInBounds)
{
    Scaler m;
    m.prepare ({ 48000.0, 64, 2 });
    m.setEnabledSmoothly (false); // a running ramp needs the scratch sized in prepare

    auto block = Signals::step (2, 1000);
    Response::runWhole (m, block);
    EXPECT_TRUE (Signals::allFinite (block));
    EXPECT_EQ (block.getSample (1, 999), 1.0f); // the fade has ended: the tail is untouched
}

TEST (ModuleBase, LargerMaximumBlockSizeAfterPrepareStillSlicesAtThePreparedSize)
{
    // the scratch (and a module's own buffers) were sized for the prepared block; a larger
    // maximum set later must not let a block through that is longer than they are
    struct Case { int prepared, setTo, expectedLongest; };
    for (auto c : { Case { 64, 4096, 64 }, Case { 64, 32, 32 }, Case { 256, 256, 256 }, Case { 64, 0, 1 } })
    {
        CallRecorder m;
        m.prepare ({ 48000.0, (juce::uint32) c.prepared, 2 });
        m.setMaximumBlockSize (c.setTo);

        auto block = Signals::step (2, 1000);
        Response::runWhole (m, block);
        EXPECT_EQ (m.longestBlock, c.expectedLongest) << "prepared " << c.prepared << ", then set to " << c.setTo;
        EXPECT_LE (m.getMaximumBlockSize(), c.prepared);
    }

    // before any prepare the buffers hold the default 64 samples
    CallRecorder fresh;
    fresh.setMaximumBlockSize (4096);
    auto block = Signals::step (2, 1000);
    Response::runWhole (fresh, block);
    EXPECT_EQ (fresh.longestBlock, 64);
}

TEST (ModuleBase, SlicedBlockNeverTellsOfMoreInputChannelsThanItHandsOver)
{
    // a block longer than prepared is run in slices, which carry pointers for the output channels
    for (auto [inputs, outputs] : { std::pair { 2, 1 }, std::pair { 2, 2 }, std::pair { 1, 2 } })
    {
        CallRecorder m;
        m.prepare ({ 48000.0, 64, 2 });

        auto block = Signals::step (2, 1000);
        Signals::Channels ch (block);
        m.processWithEnableRamp (ch.get(), ch.get(), 1000, inputs, outputs);

        EXPECT_EQ (m.longestBlock, 64);
        EXPECT_FALSE (m.sawMissingInput) << inputs << " in, " << outputs << " out";
    }
}
