#include <gtest/gtest.h>

#include "dsp/FilterFrequencyLimit.h"

TEST (FilterFrequencyLimit, HoldsDesignsJustBelowHalfTheSampleRate)
{
    // a design at or above 0.499 times the rate is held there; anything lower passes unchanged
    struct Case { double frequency, rate, designed; };
    const Case cases[] = {
        { 12000.0, 44100.0, 12000.0 },  { 10000.0, 44100.0, 10000.0 }, { 10000.0, 22050.0, 10000.0 },
        { 12000.0, 96000.0, 12000.0 },  { 11002.0, 22050.0, 11002.0 },
        { 12000.0, 22050.0, 11002.95 }, { 11025.0, 22050.0, 11002.95 }, { 10000.0, 16000.0, 7984.0 },
        { 30000.0, 44100.0, 22005.9 },  { 1.0e9, 192000.0, 95808.0 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (QBX::limitBelowNyquist (c.frequency, c.rate), c.designed, 1.0e-6) << c.frequency << " Hz at " << c.rate;
}
