// The two stage orders: the chain's output against stages of its own, run one after the other
// in each order with the dry copy kept in time the way the chain keeps it.

#include <gtest/gtest.h>

#include "dsp/chain/MorvekProcessor.h"
#include "support/Signals.h"

#include <functional>

namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;
    constexpr juce::int64 gritSeed = 11;

    /** The nine stages and the mix, outside any chain. */
    struct LooseStages
    {
        MorvekFilterProcessor filter;
        MorvekEQProcessor eq;
        MorvekPunchProcessor punch;
        MorvekBoostProcessor boost;
        MorvekBodyProcessor body;
        MorvekHeatProcessor heat;
        MorvekSizzleProcessor sizzle;
        MorvekWidthProcessor width;
        MorvekClipProcessor clip;
        QBX::MixProcessor mix;
    };

    /** Every stage on and doing something, with the same settings for a chain's stages and loose ones. */
    template <typename Stages>
    void configure (Stages& s)
    {
        s.heat.setMode (2);
        s.heat.setAmount (70.0f);
        s.body.setAmount (60.0f);
        s.boost.setMode (1);
        s.boost.setFrequency (30.0f);
        s.boost.setAmount (70.0f);
        s.sizzle.setMode (0);                  // "Grit", which delays the dry copy too
        s.sizzle.setAmount (70.0f);
        s.sizzle.setGritSeed (gritSeed);
        s.punch.setShaperAmount (0.7f * 4.5f);
        s.width.setWidth (80.0f, 1.0f);
        s.width.setUseHighPass (false);
        s.width.updateCrossover();
        s.filter.setHighPassFrequency (40.0f);
        s.filter.setLowPassFrequency (16000.0f);
        s.filter.setTilt (60.0f);
        s.eq.setLowShelfGain (QBX::decibelsToGain (3.0f));
        s.eq.setMidPeakGain (QBX::decibelsToGain (4.0f));
        s.eq.setHighShelfGain (QBX::decibelsToGain (-2.0f));
        s.eq.updateFilters();
        s.clip.setMode (0);
        s.clip.setDriveDecibels (8.0f);
    }

    /** Noise over a low tone, with a burst every 512 samples for the level-following stages. */
    juce::AudioBuffer<float> input()
    {
        juce::AudioBuffer<float> b (2, 8 * blockSize);
        juce::Random random (5);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < b.getNumSamples(); ++i)
            {
                const double burst = std::exp (-(double) (i % 512) / 60.0);
                const double tone = 0.4 * std::sin (juce::MathConstants<double>::twoPi * (70.0 + 20.0 * c) * i / rate);
                b.setSample (c, i, (float) (tone + (0.1 + 0.6 * burst) * (2.0 * random.nextDouble() - 1.0)));
            }
        return b;
    }

    juce::AudioBuffer<float> throughChain (int order)
    {
        MorvekProcessor chain;
        configure (chain);
        chain.setSignalPath (order);
        chain.setMix (60.0f);
        chain.prepare ({ rate, (juce::uint32) blockSize, 2 });

        auto b = input();
        for (int start = 0; start < b.getNumSamples(); start += blockSize)
        {
            juce::AudioBuffer<float> view (b.getArrayOfWritePointers(), 2, start, blockSize);
            Signals::Channels wet (view);
            chain.processWithEnableRamp (wet.get(), wet.get(), blockSize, 2, 2);
        }
        return b;
    }

    using Step = std::function<void (float** wet, float** dry)>;

    /** Runs a stage on the wet signal; a stage that delays its signal delays the dry copy as well. */
    Step stage (juce::QBXProcessorBase& s, bool delaysItsSignal)
    {
        return [&s, delaysItsSignal] (float** wet, float** dry)
        {
            s.processWithEnableRamp (wet, wet, blockSize, 2, 2);
            if (delaysItsSignal)
                s.processDryPath (dry, dry, blockSize, 2, 2);
        };
    }

    /** The character stages of an order, written out as the product's two orders are:
        "Mode 1" Heat, Body, Boost, Sizzle, Punch, Width; "Mode 2" Body, Boost, Punch, Heat, Sizzle, Width. */
    std::vector<Step> characterStages (LooseStages& s, int order)
    {
        if (order == 0)
            return { stage (s.heat, true), stage (s.body, false), stage (s.boost, false),
                     stage (s.sizzle, true), stage (s.punch, true), stage (s.width, false) };

        return { stage (s.body, false), stage (s.boost, false), stage (s.punch, true),
                 stage (s.heat, true), stage (s.sizzle, true), stage (s.width, false) };
    }

    juce::AudioBuffer<float> throughLooseStages (int order)
    {
        LooseStages s;
        configure (s);
        s.mix.setTarget (0.6f);
        const juce::dsp::ProcessSpec spec { rate, (juce::uint32) blockSize, 2 };
        for (juce::QBXProcessorBase* m : std::initializer_list<juce::QBXProcessorBase*> { &s.mix, &s.filter, &s.eq, &s.punch, &s.boost,
                                                                                          &s.body, &s.heat, &s.sizzle, &s.width, &s.clip })
            m->prepare (spec);

        auto steps = characterStages (s, order);
        steps.push_back (stage (s.filter, false));
        steps.push_back (stage (s.eq, false));
        steps.push_back (stage (s.clip, true));

        auto b = input();
        juce::AudioBuffer<float> dry (2, blockSize);
        Signals::Channels dryChannels (dry);

        for (int start = 0; start < b.getNumSamples(); start += blockSize)
        {
            juce::AudioBuffer<float> view (b.getArrayOfWritePointers(), 2, start, blockSize);
            Signals::Channels wet (view);
            for (int c = 0; c < 2; ++c)
                dry.copyFrom (c, 0, view, c, 0, blockSize);

            for (auto& step : steps)
                step (wet.get(), dryChannels.get());

            s.mix.processWithEnableRamp (dryChannels.get(), wet.get(), blockSize, 2, 2);
        }
        return b;
    }
}

TEST (StageOrder, EachOrderRunsItsStagesInTurnAndTheOtherOrderSoundsDifferent)
{
    for (int order : { 0, 1 })
    {
        const auto chain = throughChain (order);
        ASSERT_TRUE (Signals::allFinite (chain));
        EXPECT_GT (chain.getMagnitude (0, chain.getNumSamples()), 0.1f);

        EXPECT_TRUE (Signals::bitIdentical (chain, throughLooseStages (order))) << "Mode " << order + 1;
        EXPECT_FALSE (Signals::bitIdentical (chain, throughLooseStages (1 - order))) << "Mode " << order + 1;
    }
}
