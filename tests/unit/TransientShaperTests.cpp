/*
 * Checks the model A transient shaper and the punch chain's shapers. The tests cover their default
 * settings and show that a positive sustain amount raises a quiet tail by the slow envelope's lead
 * over the fast one. They also check that mix zero returns the input bit for bit, and that the
 * saturator has a quarter gain and no DC at low level and stays bounded when driven hard. Each
 * test builds a fresh processor, sets its parameters before prepareToPlay, and passes a buffer
 * through Response::run in blocks. A last test sweeps the extreme sample rates with very loud
 * noise and checks only that every output sample stays finite.
 */
#include <gtest/gtest.h>
#include "dsp/TransientShaperModelAProcessor.h"
#include "dsp/chain/MorvekPunchProcessor.h"
#include "support/Extremes.h"
#include "support/Response.h"
#include "support/Signals.h"

TEST (TransientShaper, DefaultsAreTheGentleSaturatingShaper)
{
    const QBX::TransientShaperModelAProcessor s;
    EXPECT_EQ (s.getAmount(), 0.0f);
    EXPECT_EQ (s.getSustainAmount(), 0.0f);
    // EXPECT_EQ on floats is exact, so the coefficient defaults must equal these float literals
    // bit for bit.
    EXPECT_EQ (s.getFastCoefficient(), 0.9991f);
    EXPECT_EQ (s.getSlowCoefficient(), 0.99950004f);
    EXPECT_TRUE (s.getSaturate());
    EXPECT_EQ (s.getMix(), 1.0f);
    EXPECT_EQ (s.getDrive(), 1.0f);
    EXPECT_EQ (s.getBias(), 1.0f);

    // The shapers inside the punch chain are set up differently from a standalone shaper:
    // saturation off and both coefficients smaller.
    const MorvekPunchProcessor punch;
    for (const auto& shaper : punch.shapers)
    {
        EXPECT_FALSE (shaper.getSaturate());
        EXPECT_EQ (shaper.getFastCoefficient(), 0.8991f);
        EXPECT_EQ (shaper.getSlowCoefficient(), 0.9991f);
    }
}

TEST (TransientShaper, SustainAmountLiftsTheDecay)
{
    QBX::TransientShaperModelAProcessor s;
    // Saturation is off so the output is only the input times the envelope gain, which lets the
    // exact expectation below hold.
    s.setSaturate (false);
    s.setSustainAmount (2.0f);
    s.prepareToPlay (44100.0, 4096);

    // after a loud burst the slow envelope leads, so a quiet tail comes out louder
    auto b = Signals::step (1, 4096, 0, 0.8f);
    // Samples from 2000 on are overwritten with 0.1, so the loud step is followed by a quiet tail
    // of about 2096 samples.
    for (int i = 2000; i < 4096; ++i)
        b.setSample (0, i, 0.1f);
    Response::run (s, b, 4096);

    // The envelopes are read after the run, so this is their lead at the last sample; a lead of
    // 0.05 with sustain 2 would give 0.1 × (1 + 0.1) = 0.11.
    const float slowLead = s.getSlowEnvelope() - s.getFastEnvelope();
    ASSERT_GT (slowLead, 0.0f);
    EXPECT_NEAR (b.getSample (0, 4095), 0.1f * (1.0f + slowLead * 2.0f), 1.0e-5f);
}

TEST (TransientShaper, MixZeroPassesTheDrySignal)
{
    QBX::TransientShaperModelAProcessor s;
    // Heavy amount and drive make any leak of the wet path obvious when mix is zero.
    s.setAmount (4.0f);
    s.setDrive (4.0f);
    s.setMix (0.0f);
    s.prepareToPlay (44100.0, 1024);

    auto in = Signals::noise (1, 1024, 0.9f);
    auto out = in;
    Response::run (s, out, 1024);
    // Bit identity, not nearness: with mix 0 the dry sample must come back unchanged.
    EXPECT_TRUE (Signals::bitIdentical (in, out));
}

TEST (TransientShaper, SaturatorIsAQuarterGainAtLowLevelAndBoundedWhenDriven)
{
    QBX::TransientShaperModelAProcessor quiet;
    quiet.prepareToPlay (44100.0, 44100);
    auto low = Signals::sine (1, 44100, 1000.0, 44100.0, 0.01f);
    const auto in = low;
    Response::run (quiet, low, 44100);

    // around its bias the curve u / (|u| + 1) has slope 1/4; the DC it adds is blocked
    const float ratio = low.getRMSLevel (0, 22050, 22050) / in.getRMSLevel (0, 22050, 22050);
    EXPECT_NEAR (ratio, 0.25f, 0.01f);
    // Minimum plus maximum near zero means the output is centred, i.e. the DC the biased curve
    // adds is gone.
    EXPECT_NEAR (low.findMinMax (0, 22050, 22050).getStart() + low.findMinMax (0, 22050, 22050).getEnd(), 0.0f, 1.0e-3f);

    QBX::TransientShaperModelAProcessor hot;
    hot.setDrive (100.0f);
    hot.prepareToPlay (44100.0, 44100);
    auto loud = Signals::sine (1, 44100, 200.0, 44100.0, 1.0f);
    Response::run (hot, loud, 44100);
    EXPECT_TRUE (Signals::allFinite (loud));
    // Even with drive 100 the peak stays between 0.5 and 2.5.
    EXPECT_LT (loud.getMagnitude (0, 22050, 22050), 2.5f);
    EXPECT_GT (loud.getMagnitude (0, 22050, 22050), 0.5f);
}

TEST (TransientShaper, SaturatingShaperStaysFiniteAtEveryRate)
{
    for (double rate : Extremes::sampleRates)
    {
        SCOPED_TRACE (rate);
        QBX::TransientShaperModelAProcessor s;
        s.setAmount (4.5f);
        s.setSustainAmount (4.5f);
        s.setDrive (50.0f);
        s.prepareToPlay (rate, 512);

        // A quarter second of noise at each rate; its second half is raised to a level of about
        // 100 to push the envelopes and saturator to extremes.
        auto b = Signals::noise (1, (int) rate / 4, 1.0f);
        b.applyGain (0, b.getNumSamples() / 2, b.getNumSamples() / 2, 100.0f);
        // Blocks of 512 are shorter than the buffer, so the state is carried across many calls.
        Response::run (s, b, 512);
        EXPECT_TRUE (Signals::allFinite (b));
    }
}
