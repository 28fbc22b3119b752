#include <gtest/gtest.h>

#include "dsp/FilterFrequencyLimit.h"

TEST (FilterFrequencyLimit, HoldsDesignsBelowHalfTheSampleRate)
{
    struct Case { double frequency, rate; bool unchanged; };
    const Case cases[] = {
        { 12000.0, 44100.0, true },  { 10000.0, 44100.0, true }, { 10000.0, 22050.0, true },
        { 12000.0, 96000.0, true },  { 12000.0, 22050.0, false }, { 11025.0, 22050.0, false },
        { 10000.0, 16000.0, false },
    };

    for (const auto& c : cases)
    {
        const double f = QBX::limitBelowNyquist (c.frequency, c.rate);
        if (c.unchanged)
            EXPECT_EQ (f, c.frequency) << c.frequency << " Hz at " << c.rate;
        else
        {
            EXPECT_LT (f, 0.5 * c.rate) << c.frequency << " Hz at " << c.rate;
            EXPECT_GT (f, 0.45 * c.rate) << c.frequency << " Hz at " << c.rate;
        }
    }
}
