// The plug-in processor in-process: buses, the audio path, bypass, latency and programs.

#include <gtest/gtest.h>

#include "processor/KestruneMorvekAudioProcessor.h"
#include "processor/ParameterIDs.h"
#include "support/AllocationCounter.h"
#include "support/MessageLoop.h"
#include "support/ProcessorDriving.h"
#include "support/Signals.h"

#include <thread>

namespace
{
    /** Opens up the fields a newly built processor must start with. */
    struct InspectableProcessor : KestruneMorvekAudioProcessor
    {
        using KestruneMorvekAudioProcessor::guiLastView;
        using KestruneMorvekAudioProcessor::inputMode;
        using KestruneMorvekAudioProcessor::liveSetsEnabled;
        using KestruneMorvekAudioProcessor::midiMappingsEnabled;
        using KestruneMorvekAudioProcessor::lastBlockSize;
        using KestruneMorvekAudioProcessor::lastSampleRate;
    };

    using Set = juce::AudioChannelSet;

    using ProcessorDriving::layout;
    using ProcessorDriving::prepare;
    using ProcessorDriving::process;
    using ProcessorDriving::setParameter;

    /** Leaves only the frame: gains, mix, polarity and levels. */
    void switchStagesOff (KestruneMorvekAudioProcessor& p)
    {
        // Setting each stage's bypass parameter to 0 switches that stage off, as the Sizzle
        // latency test below also shows.
        for (auto* id : { &paramPunchBypass, &paramBoostBypass, &paramBodyBypass, &paramHeatBypass, &paramSizzleBypass,
                          &paramWidthBypass, &paramClipBypass, &paramFilterBypass, &paramEQBypass })
            setParameter (p, *id, 0.0f);
    }
}

// Only three pairs pass: mono to mono, mono to stereo and stereo to stereo. A stereo-to-mono fold,
// a disabled input, 5.1, and discrete sets of one and two channels are refused.
TEST (Processor, AcceptsExactlyMonoMonoMonoStereoAndStereoStereo)
{
    KestruneMorvekAudioProcessor p;
    struct Case { Set in, out; bool accepted; const char* what; };
    const Case cases[] = {
        { Set::mono(), Set::mono(), true, "mono/mono" },
        { Set::mono(), Set::stereo(), true, "mono/stereo" },
        { Set::stereo(), Set::stereo(), true, "stereo/stereo" },
        { Set::stereo(), Set::mono(), false, "stereo/mono" },
        { Set::disabled(), Set::stereo(), false, "no input" },
        { Set::create5point1(), Set::create5point1(), false, "5.1" },
        { Set::discreteChannels (1), Set::discreteChannels (1), false, "one discrete channel" },
        { Set::mono(), Set::discreteChannels (2), false, "discrete pair out" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (p.checkBusesLayoutSupported (layout (c.in, c.out)), c.accepted) << c.what;
}

// A new processor starts with gui view -1, input mode 1, live sets and MIDI mappings off, both
// meters at 0, Magnitude at 100 percent, the default preset file current and no latency.
TEST (Processor, StartsWithTheDocumentedIdentityAndFields)
{
    InspectableProcessor p;
    EXPECT_EQ (p.getName(), "Kestrune Morvek");
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p.guiLastView, -1);
    EXPECT_EQ (p.inputMode, 1);
    EXPECT_FALSE (p.liveSetsEnabled);
    EXPECT_FALSE (p.midiMappingsEnabled);
    EXPECT_EQ (p.getInputLevel(), 0.0f);
    EXPECT_EQ (p.getOutputLevel(), 0.0f);
    EXPECT_EQ (p.getMagnitudePercent(), 100.0f);
    EXPECT_EQ (p.getPresetManager().getCurrentPresetFile(), p.getPresetManager().getDefaultPresetFile());
    EXPECT_EQ (p.getPresetManager().getCurrentPresetFile().getFileName(), "Default.kestrune");
    EXPECT_EQ (p.getLatencySamples(), 0);
}

TEST (Processor, OneProgramNamedDefaultThatCannotChange)
{
    KestruneMorvekAudioProcessor p;
    EXPECT_EQ (p.getNumPrograms(), 1);
    // Program 3 does not exist and the only program's name cannot change, so both calls leave
    // things as they were.
    p.setCurrentProgram (3);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    p.changeProgramName (0, "Other");
    EXPECT_EQ (p.getProgramName (0), "Default");
}

TEST (Processor, FilesLiveUnderTheUsersOwnFoldersNeverTheSystemOrAnEmptyBase)
{
    KestruneMorvekAudioProcessor p;
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto presets = p.getPresetManager().getPresetsFolder();
    // The presets folder must sit under the user's home directory and end in the product's own
    // subfolders; the live set and mapping folders must sit under home too.
    EXPECT_TRUE (presets.isAChildOf (home)) << presets.getFullPathName();
    EXPECT_TRUE (presets.getFullPathName().endsWith ("Kestrune/Kestrune Morvek/Presets"));
    EXPECT_TRUE (p.getLiveModel().getLiveSetsFolder().isAChildOf (home));
    EXPECT_TRUE (p.getMidiMappingModel().getMappingsFolder().isAChildOf (home));
}

TEST (Processor, PrepareRemembersRateAndBlockSize)
{
    InspectableProcessor p;
    p.prepareToPlay (96000.0, 333);
    EXPECT_EQ (p.lastSampleRate, 96000.0);
    EXPECT_EQ (p.lastBlockSize, 333);
}

TEST (Processor, MonoInStereoOutGivesTheChainsResultOnBothOutputs)
{
    KestruneMorvekAudioProcessor p;
    switchStagesOff (p);
    prepare (p, Set::mono(), Set::stereo());
    setParameter (p, paramOut, -6.0f);
    // Preparing again after the output gain change makes the gain start at its target, so the
    // first sample is already at -6 dB.
    p.prepareToPlay (44100.0, 512); // ends the gain ramp

    juce::AudioBuffer<float> block (2, 512);
    block.clear();
    for (int i = 0; i < 512; ++i)
        block.setSample (0, i, 0.5f);
    // Only channel 0 carries the mono input. The 123 on channel 1 must not reach either output,
    // and output channel 1 equals channel 0 at each checked sample.
    block.setSample (1, 7, 123.0f); // whatever the host left on the unused input

    process (p, block);
    for (int i : { 0, 7, 511 })
    {
        EXPECT_FLOAT_EQ (block.getSample (0, i), 0.5f * QBX::decibelsToGain (-6.0f));
        EXPECT_EQ (block.getSample (1, i), block.getSample (0, i));
    }
}

TEST (Processor, MonoMonoProcessesOneChannel)
{
    KestruneMorvekAudioProcessor p;
    switchStagesOff (p);
    prepare (p, Set::mono(), Set::mono());
    setParameter (p, paramInvertPolarity, 1.0f);

    juce::AudioBuffer<float> block (1, 256);
    for (int i = 0; i < 256; ++i)
        block.setSample (0, i, 0.25f);
    process (p, block);
    // With every stage off, polarity inversion turns 0.25 into exactly -0.25.
    EXPECT_EQ (block.getSample (0, 100), -0.25f);
}

TEST (Processor, PowerOffPassesStereoBitExactAndHoldsTheMeters)
{
    KestruneMorvekAudioProcessor p;
    prepare (p, Set::stereo(), Set::stereo());
    setParameter (p, paramOut, -12.0f);

    auto loud = Signals::step (2, 512, 0, 0.6f);
    process (p, loud);
    // The input meter reads 0.6 on the step block. With Power off, both meters hold their readings
    // while the audio passes unchanged.
    const float in = p.getInputLevel(), out = p.getOutputLevel();
    EXPECT_FLOAT_EQ (in, 0.6f);

    setParameter (p, paramPower, 0.0f);
    auto block = Signals::noise (2, 512, 0.9f);
    const auto original = block;
    process (p, block);

    EXPECT_TRUE (Signals::bitIdentical (block, original));
    EXPECT_EQ (p.getInputLevel(), in);
    EXPECT_EQ (p.getOutputLevel(), out);
}

TEST (Processor, EmptyBlockLeavesTheBufferAndZeroesTheMeters)
{
    KestruneMorvekAudioProcessor p;
    prepare (p, Set::stereo(), Set::stereo());
    auto loud = Signals::step (2, 128, 0, 0.5f);
    process (p, loud);
    ASSERT_GT (p.getInputLevel(), 0.0f);

    juce::AudioBuffer<float> empty (2, 0);
    // A zero-length block resets both meters to 0 instead of holding the last values.
    process (p, empty);
    EXPECT_EQ (p.getInputLevel(), 0.0f);
    EXPECT_EQ (p.getOutputLevel(), 0.0f);
}

TEST (Processor, HostBypassCopiesMonoToBothOutputsAndPassesStereo)
{
    KestruneMorvekAudioProcessor p;
    prepare (p, Set::mono(), Set::stereo());
    juce::MidiBuffer midi;

    auto block = Signals::noise (2, 256, 0.5f);
    const auto input = block;
    // With a mono input in a stereo layout, host bypass writes the input to both outputs; a stereo
    // layout passes through untouched.
    p.processBlockBypassed (block, midi);
    for (int i : { 0, 100, 255 })
    {
        EXPECT_EQ (block.getSample (0, i), input.getSample (0, i));
        EXPECT_EQ (block.getSample (1, i), input.getSample (0, i));
    }

    KestruneMorvekAudioProcessor s;
    prepare (s, Set::stereo(), Set::stereo());
    auto stereo = Signals::noise (2, 256, 0.5f);
    const auto original = stereo;
    s.processBlockBypassed (stereo, midi);
    EXPECT_TRUE (Signals::bitIdentical (stereo, original));
}

TEST (Processor, WhileBypassedOrSwitchedOffTheInputIsDelayedByTheReportedLatency)
{
    constexpr int latency = 100;

    for (bool hostBypass : { true, false })
    {
        KestruneMorvekAudioProcessor p;
        prepare (p, Set::stereo(), Set::stereo());
        // With a reported latency of 100, the impulse at sample 10 must leave sample 10 empty and
        // arrive at sample 110. This holds under host bypass and with Power off alike.
        p.reportLatency (latency);
        ASSERT_EQ (p.getLatencySamples(), latency);

        if (! hostBypass)
            setParameter (p, paramPower, 0.0f);

        auto block = Signals::impulse (2, 512, 10, 0.75f);
        juce::MidiBuffer midi;
        if (hostBypass)
            p.processBlockBypassed (block, midi);
        else
            p.processBlock (block, midi);

        for (int c = 0; c < 2; ++c)
        {
            EXPECT_EQ (block.getSample (c, 10), 0.0f) << (hostBypass ? "bypass" : "power off");
            EXPECT_EQ (block.getSample (c, 10 + latency), 0.75f) << (hostBypass ? "bypass" : "power off");
        }
    }
}

TEST (Processor, LatencyFollowsSizzleGritAtPrepareAndOnChange)
{
    KestruneMorvekAudioProcessor p;
    prepare (p, Set::stereo(), Set::stereo(), 44100.0);
    EXPECT_EQ (p.getLatencySamples(), 0);

    // Sizzle at 40 gives 220 samples at 44.1 kHz and 239 at 48 kHz; the figure is recomputed on a
    // parameter change and again in prepareToPlay.
    setParameter (p, paramSizzle, 40.0f);
    EXPECT_EQ (p.getLatencySamples(), 220);

    p.prepareToPlay (48000.0, 512);
    EXPECT_EQ (p.getLatencySamples(), 239);

    // Latency falls to 0 whenever Sizzle adds none: Magnitude at 0, mode 1, or the stage switched
    // off. It returns when Magnitude comes back.
    setParameter (p, paramMagnitude, 0.0f);
    EXPECT_EQ (p.getLatencySamples(), 0) << "Magnitude 0 silences Sizzle";
    setParameter (p, paramMagnitude, 100.0f);
    EXPECT_EQ (p.getLatencySamples(), 239);

    setParameter (p, paramSizzleMode, 1.0f);
    EXPECT_EQ (p.getLatencySamples(), 0) << "Crush";
    setParameter (p, paramSizzleMode, 0.0f);
    setParameter (p, paramSizzleBypass, 0.0f);
    EXPECT_EQ (p.getLatencySamples(), 0) << "Sizzle off";
}

TEST (Processor, LatencyIsToldInStepsOfEightOnlyInArdourOnAProcessorWithAvx512)
{
    struct Case { const char* hostPath; bool avx512; int step; };
    const Case cases[] = {
        { "/usr/lib/ardour7/ardour-7.3.0~ds0", true, 8 },
        { "/usr/lib/ardour7/luasession", true, 8 },
        { "/opt/Ardour-8.12.0/lib/ardour-8.12.0", true, 8 },
        { "/usr/lib/ardour7/ardour-7.3.0~ds0", false, 1 },
        { "/opt/REAPER/reaper", true, 1 },
        { "/opt/bitwig-studio/bitwig-studio", true, 1 },
        { "", true, 1 },
    };

    // hostLatencyStep gives 8 only for the first three cases, install paths of one host on a
    // processor with AVX-512. The same host without AVX-512, other hosts and an empty path get 1.
    for (const auto& c : cases)
        EXPECT_EQ (KestruneMorvekAudioProcessor::hostLatencyStep (c.hostPath, c.avx512), c.step)
            << c.hostPath << (c.avx512 ? " with" : " without") << " AVX-512";
}

TEST (Processor, InStepsOfEightTheGritLatencyIsRoundedUpAndTheBypassDelaysByTheRoundedFigure)
{
    struct ArdourOnAvx512 : KestruneMorvekAudioProcessor
    {
        // latencyStep is set directly, so the rounding is tested without depending on the machine
        // or the host.
        ArdourOnAvx512() { latencyStep = 8; }
    };

    struct Case { double rate; int exact, told; };
    // The exact latency is rounded up to the next multiple of 8: 220 to 224, 239 to 240 and 479 to
    // 480.
    for (const auto& c : { Case { 44100.0, 220, 224 }, Case { 48000.0, 239, 240 }, Case { 96000.0, 479, 480 } })
    {
        ArdourOnAvx512 p;
        prepare (p, Set::stereo(), Set::stereo(), c.rate, 512);
        setParameter (p, paramSizzle, 60.0f);
        ASSERT_EQ (p.getChain().getLatencySamples(), c.exact);
        EXPECT_EQ (p.getLatencySamples(), c.told) << c.rate;

        // the host compensates the figure it is told, so the switched-off path must match it
        setParameter (p, paramPower, 0.0f);
        auto block = Signals::impulse (2, 512, 10, 0.75f);
        juce::MidiBuffer midi;
        p.processBlock (block, midi);
        // With Power off, the impulse at 10 comes out at 10 plus the rounded figure, not the exact
        // one.
        EXPECT_EQ (block.getSample (0, 10 + c.told), 0.75f) << c.rate;
        EXPECT_EQ (block.getSample (1, 10 + c.told), 0.75f) << c.rate;

        setParameter (p, paramPower, 1.0f);
        setParameter (p, paramSizzleMode, 1.0f);
        EXPECT_EQ (p.getLatencySamples(), 0) << "Crush, " << c.rate;
    }
}

// The host compensates the figure it is told, so the processing must be late by exactly that
// much too, not by its own latency: otherwise the track sits a few samples early against the
// others, and a copy of it mixed back in combs. So a processor told in eights must be the
// exact one behind a delay of the difference, on either path and across "Power" switching
// between them (no stale sample from either path's history).
TEST (Processor, InStepsOfEightTheOutputIsTheExactProcessorsLateByTheDifference)
{
    struct ArdourOnAvx512 : KestruneMorvekAudioProcessor
    {
        ArdourOnAvx512() { latencyStep = 8; }
    };

    // Under the pattern below, Power changes at every second block boundary, seven times across
    // the 16 blocks, so each path takes over from the other's history repeatedly.
    constexpr int blockSize = 256, blocks = 16;

    // "Power" on for two blocks, off for two, and so on
    const auto render = [] (KestruneMorvekAudioProcessor& p, const juce::AudioBuffer<float>& in)
    {
        juce::AudioBuffer<float> out (2, blockSize * blocks);
        juce::MidiBuffer midi;

        for (int b = 0; b < blocks; ++b)
        {
            setParameter (p, paramPower, (b / 2) % 2 == 0 ? 1.0f : 0.0f);
            juce::AudioBuffer<float> block (2, blockSize);
            for (int c = 0; c < 2; ++c)
                block.copyFrom (c, 0, in, c, b * blockSize, blockSize);
            p.processBlock (block, midi);
            for (int c = 0; c < 2; ++c)
                out.copyFrom (c, b * blockSize, block, c, 0, blockSize);
        }
        return out;
    };

    struct Case { double rate; int sizzleMode; int difference; };
    // The difference is the told latency minus the exact one: 224 - 220 = 4 at 44.1 kHz, 240 - 239
    // = 1 at 48 kHz and 480 - 479 = 1 at 96 kHz. It is 0 with Crush, whose latency is 0.
    for (const auto& c : { Case { 44100.0, 0, 4 }, Case { 48000.0, 0, 1 }, Case { 96000.0, 0, 1 }, Case { 48000.0, 1, 0 } })
    {
        SCOPED_TRACE (juce::String (c.rate) + (c.sizzleMode == 0 ? " Hz, Grit" : " Hz, Crush"));
        KestruneMorvekAudioProcessor exact;
        ArdourOnAvx512 rounded;

        // Both processors get the same settings and Grit seed, so they differ only in the latency
        // step.
        for (KestruneMorvekAudioProcessor* p : { &exact, (KestruneMorvekAudioProcessor*) &rounded })
        {
            prepare (*p, Set::stereo(), Set::stereo(), c.rate, blockSize);
            setParameter (*p, paramSizzle, 60.0f);
            setParameter (*p, paramSizzleMode, (float) c.sizzleMode);
            p->getChain().sizzle.setGritSeed (1);   // Grit's noise, the same in both
        }

        ASSERT_EQ (rounded.getLatencySamples() - exact.getLatencySamples(), c.difference);

        // The exact processor is fed the input shifted later by the difference, with zeros in
        // front, so its output is what the rounded one must equal sample for sample.
        const auto in = Signals::noise (2, blockSize * blocks, 0.5f);
        juce::AudioBuffer<float> late (2, blockSize * blocks);
        late.clear();
        for (int ch = 0; ch < 2; ++ch)
            late.copyFrom (ch, c.difference, in, ch, 0, blockSize * blocks - c.difference);

        const auto expected = render (exact, late);
        const auto got = render (rounded, in);

        // Every sample is compared, and the count of mismatches must be 0, not merely small.
        int differing = 0;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize * blocks; ++i)
                differing += got.getSample (ch, i) != expected.getSample (ch, i) ? 1 : 0;
        EXPECT_EQ (differing, 0);
    }
}

TEST (Processor, LatencyChangedOnAnotherThreadReachesTheHostFromTheMessageThread)
{
    KestruneMorvekAudioProcessor p;
    prepare (p, Set::stereo(), Set::stereo());

    // The change is made on another thread, so the host is not told at once; the new figure
    // appears only after the message thread runs.
    std::thread audio ([&] { setParameter (p, paramSizzle, 50.0f); });
    audio.join();
    EXPECT_EQ (p.getLatencySamples(), 0) << "not yet: telling the host allocates";

    pumpMessagesUntil ([&] { return p.getLatencySamples() != 0; });
    EXPECT_EQ (p.getLatencySamples(), 220);
}

TEST (Processor, ProcessBlockAllocatesNothingAfterPrepare)
{
    for (auto in : { Set::mono(), Set::stereo() })
    {
        KestruneMorvekAudioProcessor p;
        prepare (p, in, Set::stereo(), 48000.0, 512);
        setParameter (p, paramMix, 50.0f);
        setParameter (p, paramIn, 6.0f);

        auto block = Signals::noise (2, 512, 0.5f);
        juce::MidiBuffer midi;

        // The counter covers eight processed blocks and one bypassed block, for mono and for
        // stereo input, all after prepare.
        ScopedAllocationCounter counter;
        for (int i = 0; i < 8; ++i)
            p.processBlock (block, midi);
        p.processBlockBypassed (block, midi);
        EXPECT_EQ (counter.getCount(), 0u);
    }
}

TEST (Processor, EveryStageUpInEveryModeAndOrderAllocatesNothingWhileProcessing)
{
    KestruneMorvekAudioProcessor p;
    prepare (p, Set::stereo(), Set::stereo(), 48000.0, 512);
    // All six amount parameters at 70, Width at 90 with its high-pass, and Mix at 60 keep every
    // stage working while modes and order change.
    for (auto* amount : { &paramPunch, &paramBoost, &paramBody, &paramHeat, &paramSizzle, &paramClip })
        setParameter (p, *amount, 70.0f);
    setParameter (p, paramWidth, 90.0f);
    setParameter (p, paramWidthUseHighPass, 1.0f);
    setParameter (p, paramMix, 60.0f);

    auto block = Signals::noise (2, 512, 0.5f);
    juce::MidiBuffer midi;

    for (int order = 0; order < 2; ++order)
    {
        // Four mode steps per order. Sizzle mode cycles 0, 1, 2, 0 and Clip mode 0, 1, 0, 1, while
        // the Boost frequency and high-pass corner change at each step.
        for (int mode = 0; mode < 4; ++mode)
        {
            setParameter (p, paramUseAlternateSignalPath, (float) order);
            setParameter (p, paramHeatMode, (float) mode);
            setParameter (p, paramBoostMode, (float) mode);
            setParameter (p, paramSizzleMode, (float) (mode % 3));
            setParameter (p, paramClipMode, (float) (mode % 2));
            setParameter (p, paramBoostFrequency, 25.0f * (float) mode);   // a glide with filter rebuilds
            setParameter (p, paramFilterHpf, 40.0f + 100.0f * (float) mode);

            // The counter starts after the settings are made, so only the four processed blocks
            // are counted.
            ScopedAllocationCounter counter;
            for (int i = 0; i < 4; ++i)
                p.processBlock (block, midi);
            EXPECT_EQ (counter.getCount(), 0u) << "order " << order << ", mode " << mode;
        }
    }
}

TEST (Processor, ABlockLongerThanPreparedMatchesTheSameAudioInPreparedBlocks)
{
    KestruneMorvekAudioProcessor whole, sliced;
    for (auto* p : { &whole, &sliced })
    {
        prepare (*p, Set::stereo(), Set::stereo(), 44100.0, 64);
        setParameter (*p, paramOut, -3.0f);
        setParameter (*p, paramMix, 70.0f);
    }

    // 1000 samples is fifteen prepared blocks of 64 plus 40. Processing it whole must give the
    // same bits as feeding it in 64-sample pieces.
    auto big = Signals::noise (2, 1000, 0.5f);
    auto pieces = big;
    process (whole, big);

    ProcessorDriving::processInPieces (sliced, pieces, 64);

    EXPECT_TRUE (Signals::bitIdentical (big, pieces));
}
