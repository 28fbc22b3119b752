/*
 * Checks the dry/wet mixer behind processWithEnableRamp. At shares of 1 and 0 the output must
 * equal the wet or the dry input bit for bit. A change of share must glide to its new value over
 * 50 ms.
 */
#include <gtest/gtest.h>

#include "dsp/MixProcessor.h"
#include "support/Response.h"
#include "support/Signals.h"

TEST (MixProcessor, FullyWetAndFullyDryAreExact)
{
    auto dry = Signals::noise (2, 256, 1.0f, 7);
    auto wet = Signals::noise (2, 256, 1.0f, 8);

    // In this loop setTarget comes before prepare, and the output must still be exact from the
    // first sample.
    for (float share : { 1.0f, 0.0f })
    {
        QBX::MixProcessor mix;
        mix.setTarget (share);
        mix.prepare ({ 44100.0, 256, 2 });

        // out starts as a copy of the wet signal. The mixer reads the dry signal from in and
        // writes its result over out.
        auto out = wet;
        Signals::Channels in (dry), o (out);
        mix.processWithEnableRamp (in.get(), o.get(), 256, 2, 2);
        EXPECT_TRUE (Signals::bitIdentical (out, share == 1.0f ? wet : dry)) << share;
    }
}

TEST (MixProcessor, MovesToANewShareOver50Milliseconds)
{
    QBX::MixProcessor mix;
    mix.prepare ({ 48000.0, 4096, 2 });
    mix.setTarget (0.0f);

    auto dry = juce::AudioBuffer<float> (1, 4096);
    dry.clear();
    auto out = Signals::step (1, 4096);
    Signals::Channels in (dry), o (out);
    mix.processWithEnableRamp (in.get(), o.get(), 4096, 1, 1);

    // At 48 kHz a 50 ms glide is 2400 samples. The wet step must still show at sample 2398 and be
    // fully gone at 2399, the 2400th sample, when the share reaches 0 and only the silent dry
    // signal remains.
    EXPECT_GT (out.getSample (0, 2398), 0.0f);
    EXPECT_EQ (out.getSample (0, 2399), 0.0f);
}
