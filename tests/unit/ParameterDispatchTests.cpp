// Each parameter's dispatch onto the chain.

#include <gtest/gtest.h>

#include "processor/KestruneMorvekAudioProcessor.h"
#include "processor/ParameterIDs.h"
#include "processor/ParameterTable.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorDriving.h"

#include <thread>

namespace
{
    using ProcessorDriving::setParameter;
}

// Every parameter in the table, moved to one end of its range, must mark the preset as changed.
TEST (ParameterDispatch, EveryChangeMarksThePresetChanged)
{
    KestruneMorvekAudioProcessor p;
    for (const auto& info : getParameterTable())
    {
        p.getPresetManager().setPresetChanged (false);
        auto* parameter = p.getParameterTree().getParameter (info.id);
        // The parameter goes to 0 when it sits above the middle and to 1 otherwise, so each call
        // is a real change.
        parameter->setValueNotifyingHost (parameter->getValue() > 0.5f ? 0.0f : 1.0f);
        EXPECT_TRUE (p.getPresetManager().isPresetChanged()) << info.id;
    }

    p.getPresetManager().setPresetChanged (false);
    // An id that names no parameter still marks the preset changed.
    p.parameterChanged ("notAParameter", 1.0f);
    EXPECT_TRUE (p.getPresetManager().isPresetChanged());
}

TEST (ParameterDispatch, EachParameterReachesItsPlaceInTheChain)
{
    KestruneMorvekAudioProcessor p;
    auto& chain = p.getChain();

    struct Case { const juce::String& id; float value; std::function<bool()> arrived; };
    // The cases run in order against one processor, and later ones rely on earlier ones. Magnitude
    // 40 comes before the amounts scaled by it: punch 100 x 0.4 x 4.5 / 100 = 1.8, boost 80 x 0.4
    // = 32, body 50 x 0.4 = 20, heat 10, sizzle 4, clip 4.8 dB. The four Width crossover cases
    // only pass in the order given.
    const Case cases[] = {
        { paramPower, 0, [&] { return ! chain.isEnabled(); } },
        { paramIn, -7, [&] { return chain.inputGain.getTargetGain() == QBX::decibelsToGain (-7.0f); } },
        { paramOut, 5, [&] { return chain.outputGain.getTargetGain() == QBX::decibelsToGain (5.0f); } },
        { paramMix, 30, [&] { return chain.mix.getTarget() == 0.3f; } },
        { paramInvertPolarity, 1, [&] { return chain.getInvertPolarity(); } },
        { paramUseAlternateSignalPath, 1, [&] { return chain.getSignalPath() == 1; } },
        { paramMagnitude, 40, [&] { return chain.getMagnitude() == 0.4f && p.getMagnitudePercent() == 40.0f; } },
        { paramPunch, 100, [&] { return chain.punch.getShaperAmount() == 100.0f * 0.4f * 4.5f / 100.0f; } },
        { paramPunchBypass, 0, [&] { return ! chain.punch.isEnabled(); } },
        { paramBoost, 80, [&] { return chain.boost.getAmount() == 80.0f * 0.4f; } },
        { paramBoostFrequency, 37.5f, [&] { return chain.boost.getFrequencyValue() == 37.5f; } },
        { paramBoostBypass, 0, [&] { return ! chain.boost.isEnabled(); } },
        { paramBoostMode, 3, [&] { return chain.boost.getMode() == 3; } },
        { paramBody, 50, [&] { return chain.body.getAmount() == 20.0f; } },
        { paramBodyBypass, 0, [&] { return ! chain.body.isEnabled(); } },
        { paramHeat, 25, [&] { return chain.heat.getAmount() == 10.0f; } },
        { paramHeatBypass, 0, [&] { return ! chain.heat.isEnabled(); } },
        { paramHeatMode, 2, [&] { return chain.heat.getMode() == 2; } },
        { paramSizzle, 10, [&] { return chain.sizzle.getAmount() == 4.0f; } },
        { paramSizzleBypass, 0, [&] { return ! chain.sizzle.isEnabled(); } },
        { paramSizzleMode, 2, [&] { return chain.sizzle.getMode() == 2; } },
        { paramWidth, 80, [&] { return chain.width.getWidth() == 80.0f && chain.width.getMagnitude() == 0.4f; } },
        { paramWidthBypass, 0, [&] { return ! chain.width.isEnabled(); } },
        // the crossover follows "Width - Frequency" only while "Width - High Pass" is on
        { paramWidthFrequency, 250, [&] { return chain.width.getCrossoverFrequency() == 60.0f; } },
        { paramWidthUseHighPass, 1, [&] { return chain.width.getCrossoverFrequency() == 250.0f; } },
        { paramWidthFrequency, 400, [&] { return chain.width.getCrossoverFrequency() == 400.0f; } },
        { paramWidthUseHighPass, 0, [&] { return chain.width.getCrossoverFrequency() == 60.0f; } },
        { paramClip, 100, [&] { return chain.clip.getDriveDecibels() == 100.0f * 0.4f * 12.0f / 100.0f; } },
        { paramClipMode, 0, [&] { return chain.clip.getMode() == 0; } },
        { paramClipBypass, 0, [&] { return ! chain.clip.isEnabled(); } },
        { paramFilterBypass, 0, [&] { return ! chain.filter.isEnabled(); } },
        { paramFilterHpf, 120, [&] { return chain.filter.getHighPassTarget() == 120.0f; } },
        { paramFilterLpf, 9000, [&] { return chain.filter.getLowPassTarget() == 9000.0f; } },
        { paramFilterTilt, 62.5f, [&] { return chain.filter.getTilt() == 62.5f; } },
        { paramEQBypass, 0, [&] { return ! chain.eq.isEnabled(); } },
        { paramEQLowShelfGain, -6, [&] { return chain.eq.getLowShelfGain() == QBX::decibelsToGain (-6.0f); } },
        { paramEQHighShelfGain, 3, [&] { return chain.eq.getHighShelfGain() == QBX::decibelsToGain (3.0f); } },
        { paramEQLowMidPeakGain, -25, [&] { return chain.eq.getMidPeakGain() == QBX::decibelsToGain (-25.0f); } },
        { paramEQLowShelfFreq, 120, [&] { return chain.eq.getLowShelfFrequency() == 120.0f; } },
        { paramEQLowMidPeakFreq, 700, [&] { return chain.eq.getMidPeakFrequency() == 700.0f; } },
        { paramEQHighShelfFreq, 9000, [&] { return chain.eq.getHighShelfFrequency() == 9000.0f; } },
    };

    for (const auto& c : cases)
    {
        // Each case sets its parameter by plain value through the driving helper, then checks the
        // chain member it should reach.
        setParameter (p, c.id, c.value);
        EXPECT_TRUE (c.arrived()) << c.id;
    }
}

TEST (ParameterDispatch, ANewInstanceKeepsTheChainsOwnSixteenHertzHighPassUntilTheParameterMoves)
{
    KestruneMorvekAudioProcessor p;
    // A new processor's filter high-pass target is the chain's own 16 Hz.
    EXPECT_EQ (p.getChain().filter.getHighPassTarget(), 16.0f);
    // Moving to 30 first makes the move to 20 a real change of the parameter, whatever its stored
    // value was; after it the target follows the parameter.
    setParameter (p, paramFilterHpf, 30.0f);
    setParameter (p, paramFilterHpf, 20.0f);
    EXPECT_EQ (p.getChain().filter.getHighPassTarget(), 20.0f);
}

TEST (ParameterDispatch, OnAnAudioThreadEveryRowRunsWithoutAllocating)
{
    KestruneMorvekAudioProcessor p;
    // The processor is prepared first, so the changes below reach a chain set up for 44100 Hz and
    // 512-sample blocks.
    p.prepareToPlay (44100.0, 512);

    // a latency change included: off the message thread it must be handed over, not reported
    std::size_t allocations = 1;
    // The calls run on a separate thread, as a host's audio thread would make them, rather than on
    // the message thread.
    std::thread audio ([&]
    {
        ScopedAllocationCounter counter;
        for (const auto& info : getParameterTable())
        {
            const auto range = p.getParameterTree().getParameterRange (info.id);
            // Each parameter is driven to 0.7 and then 0.2 of its range, so every dispatch row
            // runs at least once with a real change.
            p.parameterChanged (info.id, range.convertFrom0to1 (0.7f));
            p.parameterChanged (info.id, range.convertFrom0to1 (0.2f));
        }
        // These two calls come last; they leave the chain in the state whose latency is checked
        // after the join.
        p.parameterChanged (paramSizzleMode, 0.0f);
        p.parameterChanged (paramSizzle, 50.0f);
        allocations = counter.getCount();
    });
    audio.join();

    EXPECT_EQ (allocations, 0u);
    // The latency is read from the chain itself, where the change was left for handing over.
    EXPECT_EQ (p.getChain().getLatencySamples(), 220);
}
