/*
 * Tests the resonant boost. An amount from 0 to 100 maps linearly to a low-shelf cut of 0 to −60
 * dB and a Q of 0.707 to 5 (at 50: −30 dB and 2.8535). Sine probes then show the cut below the
 * frequency and the peak at it, the network follows the set frequency, and no allocation happens
 * after prepare.
 */
#include <gtest/gtest.h>
#include "dsp/HalvornSpecialProcessor.h"
#include "support/AllocationCounter.h"
#include "support/Response.h"

namespace
{
    double gainAt (float amount, double probeHz, float centreHz = 100.0f)
    {
        // A fresh processor for each probe, so no filter state carries over between probes.
        QBX::HalvornSpecialProcessor reso;
        reso.prepare (Response::spec (44100.0));
        reso.setFrequency (centreHz);
        reso.setAmount (amount);
        return Response::sineGainDb (reso, probeHz, 44100.0);
    }
}

TEST (ResonantBoost, AmountMapsToShelfAndResonance)
{
    struct Case { float amount; float shelfDb; float q; };
    for (const auto& c : { Case { 0.0f, 0.0f, 0.707f }, Case { 50.0f, -30.0f, 2.8535f }, Case { 100.0f, -60.0f, 5.0f } })
    {
        QBX::HalvornSpecialProcessor reso;
        reso.setAmount (c.amount);
        EXPECT_NEAR (juce::Decibels::gainToDecibels (reso.getLowShelfGain()), c.shelfDb, 1.0e-3) << c.amount;
        EXPECT_NEAR (reso.getResonanceQ(), c.q, 1.0e-5) << c.amount;
    }
}

TEST (ResonantBoost, FullAmountCutsTheLowsAndRingsAtTheFrequency)
{
    // the -60 dB shelf sits on the band below the frequency, the Q 5 high-pass on the band above
    EXPECT_LT (gainAt (100.0f, 20.0), -30.0);
    EXPECT_GT (gainAt (100.0f, 100.0), 15.0);
    EXPECT_NEAR (gainAt (100.0f, 5000.0), 0.0, 0.5);

    // at amount 0 nothing is cut or rings: the lows and highs come back at about their level
    EXPECT_NEAR (gainAt (0.0f, 20.0), 0.0, 1.5);
    EXPECT_NEAR (gainAt (0.0f, 100.0), 0.0, 1.5);
    EXPECT_NEAR (gainAt (0.0f, 5000.0), 0.0, 0.5);
}

TEST (ResonantBoost, TheNetworkFollowsTheFrequency)
{
    EXPECT_GT (gainAt (100.0f, 250.0, 250.0f), 15.0);
    // With the centre moved to 60 Hz, a 250 Hz probe is off the peak and must stay under 8 dB.
    EXPECT_LT (gainAt (100.0f, 250.0, 60.0f), 8.0);
}

TEST (ResonantBoost, ProcessAllocatesNothingAfterPrepare)
{
    QBX::HalvornSpecialProcessor reso;
    reso.prepare (Response::spec (48000.0, 256));
    reso.setAmount (70.0f);
    auto buffer = Signals::noise (2, 256);
    Signals::Channels ch (buffer);

    ScopedAllocationCounter counter;
    for (int i = 0; i < 8; ++i)
    {
        // The frequency moves from 40 to 180 Hz and the filters are updated on each block, so
        // recalculating coefficients inside the counted scope must not allocate either.
        reso.setFrequency (40.0f + 20.0f * (float) i);
        reso.updateFilters();
        reso.processWithEnableRamp (ch.get(), ch.get(), 256, 2, 2);
    }
    EXPECT_EQ (counter.getCount(), 0u);
    EXPECT_TRUE (Signals::allFinite (buffer));
}
