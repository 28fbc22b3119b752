/*
 * Tests CookbookBiquad's filter designs, its per-sample processing and its guards at extreme rates
 * and values. For the types JUCE also offers, coefficients are compared with JUCE's designs; for
 * the others, the magnitude response is read at the frequencies that define each type. Processing
 * is checked against a JUCE IIR filter running the same design, and the tests also cover what
 * setters, sample-rate changes and state writes do to the coefficients and the stored state. The
 * `designed` helper always builds a filter and then calls design, so each test starts from a
 * designed filter.
 */
#include <gtest/gtest.h>
#include "dsp/CookbookBiquad.h"
#include "support/Extremes.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <complex>

namespace
{
    double magnitudeAt (const CookbookBiquad::Coefficients& c, double frequency, double sampleRate)
    {
        // Evaluates the transfer function at z^-1 = e^(-j 2π f / rate), with a0 taken as 1. At f =
        // 0 this gives (b0 + b1 + b2) / (1 + a1 + a2).
        const auto z1 = std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency / sampleRate);
        const auto z2 = z1 * z1;
        return std::abs ((c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2));
    }

    CookbookBiquad designed (int type, double frequency, double gain, double q, double rate)
    {
        // The constructor's frequency, gain and Q are replaced by the design call that follows.
        CookbookBiquad f (100.0, 1.0, 0.707);
        f.design (frequency, gain, q, type, rate);
        return f;
    }

    void expectSameCoefficients (const CookbookBiquad::Coefficients& c, const juce::dsp::IIR::Coefficients<double>& j)
    {
        // The first five stored values are read as b0, b1, b2, a1 and a2, in that order, to match
        // the names in this filter's Coefficients.
        const auto* r = j.coefficients.begin();
        EXPECT_NEAR (c.b0, r[0], 1.0e-12);
        EXPECT_NEAR (c.b1, r[1], 1.0e-12);
        EXPECT_NEAR (c.b2, r[2], 1.0e-12);
        EXPECT_NEAR (c.a1, r[3], 1.0e-12);
        EXPECT_NEAR (c.a2, r[4], 1.0e-12);
    }
}

TEST (CookbookBiquad, OutputsSilenceUntilDesigned)
{
    CookbookBiquad f (1000.0, 2.0, 0.707);
    for (double x : { 1.0, -0.5, 0.25, 3.0 })
        EXPECT_EQ (f.processSample (x), 0.0);
}

TEST (CookbookBiquad, DesignsMatchJuceCoefficientsForTheSharedTypes)
{
    using J = juce::dsp::IIR::Coefficients<double>;
    const double rate = 48000.0;

    struct Case { int type; double f, gain, q; J::Ptr expected; };
    // Gain here is a linear amplitude. JUCE's peak and shelf factories take Q before gain, while
    // design takes gain before Q, so each pair of rows passes the same values in different orders.
    const Case cases[] = {
        { CookbookBiquad::lowPass,   1000.0, 1.0, 0.707,  J::makeLowPass (rate, 1000.0, 0.707) },
        { CookbookBiquad::highPass,  210.0,  1.0, 1.0,    J::makeHighPass (rate, 210.0, 1.0) },
        { CookbookBiquad::bandPass,  3000.0, 1.0, 2.0,    J::makeBandPass (rate, 3000.0, 2.0) },
        { CookbookBiquad::notch,     50.0,   1.0, 5.0,    J::makeNotch (rate, 50.0, 5.0) },
        { CookbookBiquad::allPass,   870.0,  1.0, 1.0,    J::makeAllPass (rate, 870.0, 1.0) },
        { CookbookBiquad::peak,      2500.0, 4.0, 0.8,    J::makePeakFilter (rate, 2500.0, 0.8, 4.0) },
        { CookbookBiquad::lowShelf,  120.0,  0.501187, 0.5, J::makeLowShelf (rate, 120.0, 0.5, 0.501187) },
        { CookbookBiquad::highShelf, 8000.0, 3.0, 0.707,  J::makeHighShelf (rate, 8000.0, 0.707, 3.0) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type);
        expectSameCoefficients (designed (c.type, c.f, c.gain, c.q, rate).getCoefficients(), *c.expected);
    }
}

TEST (CookbookBiquad, ResponsesHaveTheirDefiningGains)
{
    const double rate = 44100.0, f = 1000.0;
    struct Case { int type; double gain, q, at, expected; };
    // At 44.1 kHz, 22050 Hz is half the rate, where shelves reach their full gain. A Q of 1/√2
    // puts the low-pass at √0.5 at its corner. A constant-skirt band-pass peaks at Q, here 3,
    // whereas the other band-pass peaks at 1.
    const Case cases[] = {
        { CookbookBiquad::lowPass,               1.0,  0.7071067811865476, 0.0,     1.0 },
        { CookbookBiquad::lowPass,               1.0,  0.7071067811865476, f,       std::sqrt (0.5) },
        { CookbookBiquad::highPass,              1.0,  0.7071067811865476, 22050.0, 1.0 },
        { CookbookBiquad::lowShelf,              0.25, 0.5,  0.0,     0.25 },
        { CookbookBiquad::lowShelf,              0.25, 0.5,  22050.0, 1.0 },
        { CookbookBiquad::highShelf,             4.0,  0.5,  22050.0, 4.0 },
        { CookbookBiquad::highShelf,             4.0,  0.5,  0.0,     1.0 },
        { CookbookBiquad::bandPassConstantSkirt, 1.0,  3.0,  f,       3.0 },
        { CookbookBiquad::bandPass,              1.0,  3.0,  f,       1.0 },
        { CookbookBiquad::notch,                 1.0,  3.0,  f,       0.0 },
        { CookbookBiquad::peak,                  0.5,  1.0,  f,       0.5 },
        { CookbookBiquad::peak,                  0.5,  1.0,  0.0,     1.0 },
        { CookbookBiquad::allPass,               1.0,  1.0,  300.0,   1.0 },
        { CookbookBiquad::allPass,               1.0,  1.0,  9000.0,  1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type << " at " << c.at << " Hz");
        EXPECT_NEAR (magnitudeAt (designed (c.type, f, c.gain, c.q, rate).getCoefficients(), c.at, rate), c.expected, 1.0e-9);
    }
}

TEST (CookbookBiquad, RunsTheDifferenceEquationOfItsDesign)
{
    auto f = designed (CookbookBiquad::peak, 700.0, 2.0, 1.3, 44100.0);
    juce::dsp::IIR::Filter<double> reference (juce::dsp::IIR::Coefficients<double>::makePeakFilter (44100.0, 700.0, 1.3, 2.0));
    // A fixed seed makes the 2000 inputs in [-1, 1) the same on every run.
    juce::Random random (7);

    for (int i = 0; i < 2000; ++i)
    {
        const double x = 2.0 * random.nextDouble() - 1.0;
        const double y = f.processSample (x);
        ASSERT_NEAR (y, reference.processSample (x), 1.0e-9) << "sample " << i;
        // getLastOutput must return the value processSample just produced.
        ASSERT_EQ (f.getLastOutput(), y);
    }
}

TEST (CookbookBiquad, NeverDesignsAtOrAboveHalfTheRate)
{
    for (double rate : Extremes::sampleRates)
    {
        SCOPED_TRACE (rate);
        // a corner past half the rate is held just below it
        const auto limited = designed (CookbookBiquad::lowPass, 0.499 * rate, 1.0, 0.707, rate).getCoefficients();
        const auto high = designed (CookbookBiquad::lowPass, 0.6 * rate, 1.0, 0.707, rate).getCoefficients();
        // Coefficients equal to those of the 0.499-rate design show that 0.6 x rate is held at the
        // same corner.
        EXPECT_EQ (high.b0, limited.b0);
        EXPECT_EQ (high.a1, limited.a1);
        EXPECT_EQ (high.a2, limited.a2);

        // a fixed 20 kHz corner stays a stable filter that still passes DC at every rate
        const auto c = designed (CookbookBiquad::lowPass, 20000.0, 1.0, 0.707, rate).getCoefficients();
        // |a2| < 1 and |a1| < 1 + a2 are the conditions for a second-order denominator's poles to
        // lie inside the unit circle.
        EXPECT_LT (std::abs (c.a2), 1.0);
        EXPECT_LT (std::abs (c.a1), 1.0 + c.a2);
        EXPECT_NEAR (magnitudeAt (c, 0.0, rate), 1.0, 1.0e-9);
    }

    // where 20 kHz is below half the rate nothing changes
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        const auto c = designed (CookbookBiquad::lowPass, 20000.0, 1.0, 0.7071067811865476, rate).getCoefficients();
        // A Q of 1/√2 gives √0.5 at the corner, so an unchanged 20 kHz corner reads as exactly
        // that.
        EXPECT_NEAR (magnitudeAt (c, 20000.0, rate), std::sqrt (0.5), 1.0e-9);
    }
}

TEST (CookbookBiquad, SetFrequencyLimitsFirstAndSettersKeepTheRestOfTheDesign)
{
    auto f = designed (CookbookBiquad::highShelf, 1000.0, 2.0, 0.5, 44100.0);

    f.setFrequency (0.495 * 44100.0);
    // The stored frequency is the held value of 0.49 x rate, not the 0.495 x rate asked for.
    EXPECT_DOUBLE_EQ (f.getFrequency(), 0.49 * 44100.0);
    const auto expected = designed (CookbookBiquad::highShelf, 0.49 * 44100.0, 2.0, 0.5, 44100.0).getCoefficients();
    EXPECT_EQ (f.getCoefficients().b0, expected.b0);
    EXPECT_EQ (f.getCoefficients().a1, expected.a1);

    f.setGain (0.5);
    EXPECT_EQ (f.getType(), CookbookBiquad::highShelf);
    // setGain keeps the type, frequency and Q and redesigns with the new gain, so the high shelf
    // reaches 0.5 at half the rate.
    EXPECT_NEAR (magnitudeAt (f.getCoefficients(), 22050.0, 44100.0), 0.5, 1.0e-3);
}

TEST (CookbookBiquad, SampleRateChangeRedesignsAndClears)
{
    auto f = designed (CookbookBiquad::lowShelf, 120.0, 0.5, 0.5, 44100.0);
    for (int i = 0; i < 100; ++i)
        f.processSample (1.0);

    // The state built up by the 100 samples above must be cleared, so the impulse response matches
    // a fresh filter designed at 96 kHz sample for sample.
    f.setSampleRate (96000);
    auto fresh = designed (CookbookBiquad::lowShelf, 120.0, 0.5, 0.5, 96000.0);

    for (int i = 0; i < 50; ++i)
    {
        const double x = i == 0 ? 1.0 : 0.0;
        ASSERT_EQ (f.processSample (x), fresh.processSample (x)) << "sample " << i;
    }
}

TEST (CookbookBiquad, FlushesSubnormalsToZero)
{
    auto f = designed (CookbookBiquad::lowPass, 1000.0, 1.0, 0.707, 44100.0);
    // A subnormal input yields exactly zero at once.
    EXPECT_EQ (f.processSample (Extremes::subnormal), 0.0);

    // a decaying tail ends in exact zeros instead of a subnormal crawl
    f.processSample (1.0);
    double y = 1.0;
    // The 200000-sample cap ends the loop if the output never reaches exact zero; the check after
    // the loop then fails.
    for (int i = 0; i < 200000 && y != 0.0; ++i)
    {
        y = f.processSample (0.0);
        ASSERT_NE (std::fpclassify (y), FP_SUBNORMAL) << "sample " << i;
    }
    EXPECT_EQ (y, 0.0);
}

TEST (CookbookBiquad, SetStateFillsEveryState)
{
    auto f = designed (CookbookBiquad::lowPass, 1000.0, 1.0, 0.707, 44100.0);
    f.setState (1.0);
    // The last output reads back as the value written into the state.
    EXPECT_EQ (f.getLastOutput(), 1.0);
    // a settled low-pass fed its own DC level stays there
    EXPECT_NEAR (f.processSample (1.0), 1.0, 1.0e-12);
}
