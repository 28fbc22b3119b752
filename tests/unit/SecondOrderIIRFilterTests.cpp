/*
 * Tests a biquad that is given coefficients designed at 48 kHz together with the analog prototype
 * they came from. Preparing at exactly 48 kHz keeps the given coefficients. Preparing at any other
 * valid rate redesigns them with a tangent-prewarped transform. Zero, negative or NaN rates leave
 * the coefficients in use. Each prepare also resizes the per-channel state and sets it to zero.
 */
#include <gtest/gtest.h>

#include "dsp/SecondOrderIIRFilter.h"
#include "support/Signals.h"

#include <cmath>

namespace
{
// The loudness-weighting high shelf: published coefficients at 48 kHz and the analog
// prototype they come from.
const SecondOrderIIRFilter::Coefficients shelfAt48k { 1.53512485958697, -2.69169618940638, 1.19839281085285,
                                                     -1.69065929318241, 0.73248077421585 };
// These are the prototype's corner frequency and Q, which are used only when redesigning.
constexpr double shelfF0 = 1681.974450955533, shelfQ = 0.7071752369554196;
// The high-frequency gain is given in decibels and converted here to a linear factor.
const double shelfS2 = std::pow (10.0, 3.999843853973347 / 20.0);
// The middle gain is the high gain raised to about one half, putting it near their geometric mean.
const double shelfS1 = std::pow (shelfS2, 0.4996667741545416);
constexpr double shelfS0 = 1.0;

// The published coefficients come first, then the prototype values in the order the constructor
// takes them.
SecondOrderIIRFilter makeShelf() { return { shelfAt48k, shelfF0, shelfQ, shelfS2, shelfS1, shelfS0 }; }

TEST (SecondOrderIIRFilter, At48kTakesTheDesignUnchanged)
{
    auto f = makeShelf();
    // Preparing at 96 kHz first changes the coefficients, so the 48 kHz check proves they are
    // restored and not merely left alone.
    f.prepare (96000.0, 2);
    f.prepare (48000.0, 2);
    EXPECT_EQ (f.getCoefficients(), shelfAt48k);
}

TEST (SecondOrderIIRFilter, RedesignReproducesThePublishedDesignAt48k)
{
    // 48000.0001 Hz takes the redesign path at practically the design rate.
    auto f = makeShelf();
    f.prepare (48000.0001, 1);
    // The tolerance allows for the prototype constants being rounded.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR (f.getCoefficients()[i], shelfAt48k[i], 1e-8) << i;
}

TEST (SecondOrderIIRFilter, At96kPrewarpsWithHalfTheAngle)
{
    auto f = makeShelf();
    f.prepare (96000.0, 2);

    // Halving pi·f0/48000 gives pi·f0/96000, the prewarped angle at the new rate, so c is about
    // 0.055.
    const auto c = std::tan (juce::MathConstants<double>::pi * shelfF0 / 48000.0 / 2.0);
    // Dividing by d makes the leading denominator coefficient one, which is why only five values
    // are stored.
    const auto d = 1.0 + c / shelfQ + c * c;
    const SecondOrderIIRFilter::Coefficients expected { (shelfS2 + shelfS1 * c / shelfQ + shelfS0 * c * c) / d,
                                                        2.0 * (shelfS0 * c * c - shelfS2) / d,
                                                        (shelfS2 - shelfS1 * c / shelfQ + shelfS0 * c * c) / d,
                                                        2.0 * (c * c - 1.0) / d,
                                                        (1.0 - c / shelfQ + c * c) / d };
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR (f.getCoefficients()[i], expected[i], 1e-12) << i;

    // The shelf keeps its gain at high frequencies: at Nyquist the response is S2.
    const auto& k = f.getCoefficients();
    // Setting z to −1 reduces the transfer function to this ratio of alternating sums.
    EXPECT_NEAR ((k[0] - k[1] + k[2]) / (1.0 - k[3] + k[4]), shelfS2, 1e-3);
}

TEST (SecondOrderIIRFilter, UnusableRatesKeepTheCoefficientsInUse)
{
    // None of these rates can be designed for.
    for (double rate : { 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN() })
    {
        auto f = makeShelf();
        f.prepare (rate, 2);
        EXPECT_EQ (f.getCoefficients(), shelfAt48k) << rate;
    }
}

TEST (SecondOrderIIRFilter, PrepareGivesEachChannelAZeroState)
{
    auto f = makeShelf();
    f.prepare (44100.0, 3);
    ASSERT_EQ (f.getNumChannels(), 3);
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_EQ (f.getState1 (c), 0.0);
        EXPECT_EQ (f.getState2 (c), 0.0);
    }
    // A negative channel count leaves zero channels.
    f.prepare (44100.0, -1);
    EXPECT_EQ (f.getNumChannels(), 0);
}
}
