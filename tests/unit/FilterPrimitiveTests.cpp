/*
 * Checks the single-sample filter primitives against closed-form results and JUCE's IIR classes:
 * CookbookBiquad's designs and difference equation, OnePoleFilter's coefficient and state
 * handling, FeedbackDelay's line length and echoes, and PeakHoldEnvelope's attack, hold, release
 * and gate. Helpers build a designed biquad, evaluate its transfer function on the unit circle,
 * and compare its five coefficients with JUCE's normalised array. Several tests sweep one shared
 * list of sample rates to confirm that designs are held below half the rate. Each primitive is
 * also driven into the subnormal range to confirm that outputs and state flush to exact zero.
 */
#include <gtest/gtest.h>
#include "dsp/CookbookBiquad.h"
#include "dsp/FeedbackDelay.h"
#include "dsp/OnePoleFilter.h"
#include "dsp/PeakHoldEnvelope.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <complex>
#include <limits>

namespace
{
    // 2π to full double precision, used to turn a frequency into radians per sample.
    constexpr double twoPi = 6.283185307179586476925286766559;
    // A thousand times the smallest subnormal is still subnormal, so feeding it in tests the flush
    // on input.
    constexpr double subnormal = std::numeric_limits<double>::denorm_min() * 1000.0;
    // At the lower rates in this list, a 12 kHz or 20 kHz corner lies above half the rate, which
    // exercises the frequency limit.
    const double sampleRates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

    // Evaluates |H| at z^-1 = e^(−jω), with ω = 2π·frequency/rate and a0 taken as 1. At frequency
    // 0, z1 is 1 and the result is |(b0+b1+b2)/(1+a1+a2)|; at half the rate, z1 is −1.
    double magnitudeAt (const CookbookBiquad::Coefficients& c, double frequency, double sampleRate)
    {
        const auto z1 = std::polar (1.0, -twoPi * frequency / sampleRate);
        const auto z2 = z1 * z1;
        return std::abs ((c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2));
    }

    // design takes frequency, gain, Q, type and rate in that order; the JUCE factories below take
    // the rate first and put the gain last.
    CookbookBiquad designed (int type, double frequency, double gain, double q, double rate)
    {
        CookbookBiquad f (100.0, 1.0, 0.707);
        f.design (frequency, gain, q, type, rate);
        return f;
    }

    // JUCE stores a biquad as b0, b1, b2, a1, a2 already divided by a0, the same layout as
    // CookbookBiquad::Coefficients, so the five values are compared index by index.
    void expectSameCoefficients (const CookbookBiquad::Coefficients& c, const juce::dsp::IIR::Coefficients<double>& j)
    {
        const auto* r = j.coefficients.begin();
        EXPECT_NEAR (c.b0, r[0], 1.0e-12);
        EXPECT_NEAR (c.b1, r[1], 1.0e-12);
        EXPECT_NEAR (c.b2, r[2], 1.0e-12);
        EXPECT_NEAR (c.a1, r[3], 1.0e-12);
        EXPECT_NEAR (c.a2, r[4], 1.0e-12);
    }
}

//==============================================================================
TEST (CookbookBiquad, OutputsSilenceUntilDesigned)
{
    // A filter that has only been constructed returns 0 for every input, including a large one.
    CookbookBiquad f (1000.0, 2.0, 0.707);
    for (double x : { 1.0, -0.5, 0.25, 3.0 })
        EXPECT_EQ (f.processSample (x), 0.0);
}

TEST (CookbookBiquad, DesignsMatchJuceCoefficientsForTheSharedTypes)
{
    using J = juce::dsp::IIR::Coefficients<double>;
    const double rate = 48000.0;

    struct Case { int type; double f, gain, q; J::Ptr expected; };
    // Gains here are linear factors; JUCE's peak and shelf factories take the gain after Q, while
    // the biquad takes it before Q.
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
        // Each case is designed at 48000 and must match JUCE to within 1e-12.
        expectSameCoefficients (designed (c.type, c.f, c.gain, c.q, rate).getCoefficients(), *c.expected);
    }
}

TEST (CookbookBiquad, ResponsesHaveTheirDefiningGains)
{
    const double rate = 44100.0, f = 1000.0;
    struct Case { int type; double gain, q, at, expected; };
    // Each row pins one textbook value. A Q of 1/√2 puts a low-pass at √0.5 at its corner. Shelves
    // reach their gain at the shelved end and 1 at the other. The constant-skirt band-pass peaks
    // at Q (3) and the plain band-pass at 1. The notch is 0 at its centre, the peak is the gain at
    // its centre and 1 at DC, and the all-pass is 1 everywhere. The shelf rows also show that the
    // gain argument is the linear shelf level: a low shelf with gain 0.25 gives 0.25 at DC.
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
    // JUCE's makePeakFilter takes the gain after Q, so these two lines describe the same design.
    auto f = designed (CookbookBiquad::peak, 700.0, 2.0, 1.3, 44100.0);
    juce::dsp::IIR::Filter<double> reference (juce::dsp::IIR::Coefficients<double>::makePeakFilter (44100.0, 700.0, 1.3, 2.0));
    // A fixed seed keeps the 2000 input samples identical on every run.
    juce::Random random (7);

    for (int i = 0; i < 2000; ++i)
    {
        const double x = 2.0 * random.nextDouble() - 1.0;
        const double y = f.processSample (x);
        ASSERT_NEAR (y, reference.processSample (x), 1.0e-9) << "sample " << i;
        // getLastOutput must hold exactly the value that was just returned.
        ASSERT_EQ (f.getLastOutput(), y);
    }
}

TEST (CookbookBiquad, NeverDesignsAtOrAboveHalfTheRate)
{
    for (double rate : sampleRates)
    {
        SCOPED_TRACE (rate);
        // a corner past half the rate is held just below it
        const auto limited = designed (CookbookBiquad::lowPass, 0.499 * rate, 1.0, 0.707, rate).getCoefficients();
        // 0.6 × rate must give exactly the same coefficients as 0.499 × rate, since both end up
        // designed at the held frequency.
        const auto high = designed (CookbookBiquad::lowPass, 0.6 * rate, 1.0, 0.707, rate).getCoefficients();
        EXPECT_EQ (high.b0, limited.b0);
        EXPECT_EQ (high.a1, limited.a1);
        EXPECT_EQ (high.a2, limited.a2);

        // a fixed 20 kHz corner stays a stable filter that still passes DC at every rate
        const auto c = designed (CookbookBiquad::lowPass, 20000.0, 1.0, 0.707, rate).getCoefficients();
        // |a2| < 1 and |a1| < 1 + a2 form the stability triangle for a second-order denominator.
        // At 22050 and 32000 the 20 kHz corner lies above half the rate and is held.
        EXPECT_LT (std::abs (c.a2), 1.0);
        EXPECT_LT (std::abs (c.a1), 1.0 + c.a2);
        EXPECT_NEAR (magnitudeAt (c, 0.0, rate), 1.0, 1.0e-9);
    }

    // where 20 kHz is below half the rate nothing changes
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        // A Q of 1/√2 makes the corner exactly √0.5, so any shift of the design frequency would
        // show up here.
        const auto c = designed (CookbookBiquad::lowPass, 20000.0, 1.0, 0.7071067811865476, rate).getCoefficients();
        EXPECT_NEAR (magnitudeAt (c, 20000.0, rate), std::sqrt (0.5), 1.0e-9);
    }
}

TEST (CookbookBiquad, SetFrequencyLimitsFirstAndSettersKeepTheRestOfTheDesign)
{
    auto f = designed (CookbookBiquad::highShelf, 1000.0, 2.0, 0.5, 44100.0);

    // setFrequency holds to 0.49 × rate, tighter than design's 0.499, and stores the held value:
    // 0.495 × 44100 = 21829.5 becomes 21609.
    f.setFrequency (0.495 * 44100.0);
    EXPECT_DOUBLE_EQ (f.getFrequency(), 0.49 * 44100.0);
    const auto expected = designed (CookbookBiquad::highShelf, 0.49 * 44100.0, 2.0, 0.5, 44100.0).getCoefficients();
    EXPECT_EQ (f.getCoefficients().b0, expected.b0);
    EXPECT_EQ (f.getCoefficients().a1, expected.a1);

    // setGain keeps the type, frequency and Q; the high shelf's level at half the rate then
    // follows the new gain.
    f.setGain (0.5);
    EXPECT_EQ (f.getType(), CookbookBiquad::highShelf);
    EXPECT_NEAR (magnitudeAt (f.getCoefficients(), 22050.0, 44100.0), 0.5, 1.0e-3);
}

TEST (CookbookBiquad, SampleRateChangeRedesignsAndClears)
{
    auto f = designed (CookbookBiquad::lowShelf, 120.0, 0.5, 0.5, 44100.0);
    for (int i = 0; i < 100; ++i)
        f.processSample (1.0);

    // Both filters now start from empty state with the 96000 design, so their impulse responses
    // match bit for bit over 50 samples.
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
    // The subnormal input comes out as exactly 0.0.
    EXPECT_EQ (f.processSample (subnormal), 0.0);

    // a decaying tail ends in exact zeros instead of a subnormal crawl
    f.processSample (1.0);
    double y = 1.0;
    // The loop stops at the first exact zero; the 200000-sample bound ends it if the tail never
    // reaches zero, and the final check then fails.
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
    // Every state is filled with 1, which the next line relies on: only then does a unity-DC
    // low-pass fed 1 return 1 straight away.
    f.setState (1.0);
    EXPECT_EQ (f.getLastOutput(), 1.0);
    // a settled low-pass fed its own DC level stays there
    EXPECT_NEAR (f.processSample (1.0), 1.0, 1.0e-12);
}

//==============================================================================
TEST (OnePoleFilter, StepResponseFollowsItsCoefficient)
{
    OnePoleFilter f (1000.0);
    // The default rate is 44100 here: b = 1 − e^(−2π·1000/44100) ≈ 0.1328, and a = 1 − b.
    EXPECT_NEAR (f.getB(), 1.0 - std::exp (-twoPi * 1000.0 / 44100.0), 1.0e-15);
    EXPECT_EQ (f.getA(), 1.0 - f.getB());

    // From zero state, y = b·x + a·y_prev gives y_n = 1 − a^n for a unit step: y_1 = b, y_2 = b +
    // a·b = 1 − a², and so on.
    for (int n = 1; n <= 200; ++n)
        ASSERT_NEAR (f.processSample (1.0), 1.0 - std::pow (f.getA(), n), 1.0e-12) << "sample " << n;
}

TEST (OnePoleFilter, RetimingAndInitClearTheState)
{
    OnePoleFilter f (1000.0);
    f.setStateValue (0.8);
    // A state equal to a constant input is a fixed point: b·0.8 + a·0.8 = 0.8.
    EXPECT_NEAR (f.processSample (0.8), 0.8, 1.0e-15);

    // Changing the rate recomputes b and zeroes the state.
    f.setSampleRate (48000);
    EXPECT_EQ (f.getState(), 0.0);
    EXPECT_NEAR (f.getB(), 1.0 - std::exp (-twoPi * 1000.0 / 48000.0), 1.0e-15);

    f.setStateValue (0.5);
    // init sets the frequency and the rate together and also zeroes the state.
    f.init (3.0, 96000);
    EXPECT_EQ (f.getState(), 0.0);
    EXPECT_EQ (f.getSampleRate(), 96000);
    EXPECT_NEAR (f.getB(), 1.0 - std::exp (-twoPi * 3.0 / 96000.0), 1.0e-15);

    f.setStateValue (0.5);
    f.clear();
    EXPECT_EQ (f.getState(), 0.0);
}

TEST (OnePoleFilter, FlushesSubnormalsToZero)
{
    OnePoleFilter f (1000.0);
    EXPECT_EQ (f.processSample (subnormal), 0.0);

    // 1e-308 is below the smallest normal double, so the state starts out subnormal; one step must
    // flush both the output and the state to 0.
    f.setStateValue (1.0e-308);
    EXPECT_EQ (f.processSample (0.0), 0.0);
    EXPECT_EQ (f.getState(), 0.0);
}

TEST (OnePoleFilter, NeverDesignedAtOrAboveHalfTheRate)
{
    for (double rate : sampleRates)
    {
        SCOPED_TRACE (rate);
        OnePoleFilter f (12000.0);
        f.setSampleRate ((int) rate);
        // The coefficient uses min(12000, 0.499 × rate), for example 11002.95 Hz at 22050, but
        // getFrequency still reports the 12000 that was asked for, unlike
        // CookbookBiquad::setFrequency.
        const double used = std::min (12000.0, 0.499 * rate);
        EXPECT_NEAR (f.getB(), 1.0 - std::exp (-twoPi * used / rate), 1.0e-15);
        EXPECT_EQ (f.getFrequency(), 12000.0);
    }
}

//==============================================================================
TEST (FeedbackDelay, ZeroDelayPassesTheInput)
{
    // A delay that has only been constructed passes its input straight through, whatever the
    // feedback.
    FeedbackDelay d (0.5);
    for (double x : { 0.3, -1.0, 7.0 })
        EXPECT_EQ (d.processSample (x), x);
}

TEST (FeedbackDelay, DelaysByItsLengthAndRepeatsWithFeedback)
{
    struct Case { int delay; double feedback; };
    // An impulse comes back at each multiple of the delay, scaled by feedback^(k−1) for the k-th
    // echo: with 70 samples and 0.5 feedback, it returns as 1 at n = 70, 0.5 at 140, 0.25 at 210
    // and 0.125 at 280.
    for (const auto c : { Case { 1, 0.0 }, Case { 374, 0.0 }, Case { 70, 0.5 }, Case { 1000, -0.25 } })
    {
        SCOPED_TRACE (testing::Message() << c.delay << " samples, feedback " << c.feedback);
        FeedbackDelay d (c.feedback);
        d.setDelay (c.delay);

        // 4·delay + 1 samples cover the impulse and four echoes.
        for (int n = 0; n < 4 * c.delay + 1; ++n)
        {
            const double y = d.processSample (n == 0 ? 1.0 : 0.0);
            const bool echo = n > 0 && n % c.delay == 0;
            // The expected echo is rounded to float precision before comparing, and the tolerance
            // is 1e-7.
            const double expected = echo ? (double) (float) std::pow (c.feedback, n / c.delay - 1) : 0.0;
            ASSERT_NEAR (y, expected, 1.0e-7) << "sample " << n;
        }
    }
}

TEST (FeedbackDelay, LengthIsLimitedToTheLineAndShortDelayIsSeventy)
{
    FeedbackDelay d (0.0);
    // Lengths are clamped to the range 0 to defaultSize.
    d.setDelay (-3);
    EXPECT_EQ (d.getDelay(), 0);
    d.setDelay (FeedbackDelay::defaultSize + 10);
    EXPECT_EQ (d.getDelay(), FeedbackDelay::defaultSize);

    // the longest delay still returns what went in a whole line earlier
    for (int n = 0; n <= FeedbackDelay::defaultSize; ++n)
    {
        // At length defaultSize the impulse reappears after exactly defaultSize samples, and not
        // before.
        const double y = d.processSample (n == 0 ? 1.0 : 0.0);
        if (n < FeedbackDelay::defaultSize)
            ASSERT_EQ (y, 0.0) << "sample " << n;
        else
            EXPECT_EQ (y, 1.0);
    }

    // setShortDelay sets a length of 70 and the given feedback in a single call.
    d.setShortDelay (0.3);
    EXPECT_EQ (d.getDelay(), 70);
    EXPECT_EQ (d.getFeedback(), 0.3);

    d.processSample (1.0);
    // After clear, 80 samples, more than the 70-sample delay, come out as zeros even though an
    // impulse went in just before.
    d.clear();
    for (int n = 0; n < 80; ++n)
        ASSERT_EQ (d.processSample (0.0), 0.0);
}

//==============================================================================
TEST (PeakHoldEnvelope, HoldsAPeakFor579SamplesAt44100)
{
    PeakHoldEnvelope e;
    // The expected hold counts equal the third argument × rate / 1000, truncated: 13.138125 × 44.1
    // = 579.39, which gives 579. An attack of 0 ms makes the first sample jump straight to its
    // level.
    e.init (0.0, 28.0035, 13.138125, -96.0);
    ASSERT_EQ (e.getHoldSamples(), 579);

    // The envelope takes the input's magnitude, so −0.5 reads as 0.5.
    EXPECT_EQ (e.processSample (-0.5), 0.5);
    for (int n = 1; n <= 579; ++n)
        ASSERT_NEAR (e.processSample (0.0), 0.5, 1.0e-12) << "sample " << n;

    // hold over: below the gate the envelope releases towards 0
    const double released = e.processSample (0.0);
    // Once the hold ends, release moves the envelope toward 0 by its coefficient: 0.5 − 0.5·c.
    EXPECT_NEAR (released, 0.5 * (1.0 - e.getReleaseCoefficient()), 1.0e-12);
    EXPECT_LT (released, 0.5);
}

TEST (PeakHoldEnvelope, RetimingAtOtherRatesScalesTheHold)
{
    struct Case { int rate; int hold; };
    // Each count is 13.138125 × rate / 1000, truncated; for example, 22050 gives 289.70, so 289,
    // and 192000 gives 2522.52, so 2522.
    for (const auto c : { Case { 22050, 289 }, Case { 48000, 630 }, Case { 96000, 1261 }, Case { 192000, 2522 } })
    {
        PeakHoldEnvelope e;
        e.init (0.01, 28.0035, 13.138125, -96.0);
        // setSampleRate also sets the envelope to its second argument.
        e.setSampleRate (c.rate, 0.25);
        EXPECT_EQ (e.getHoldSamples(), c.hold) << c.rate;
        EXPECT_EQ (e.getEnvelope(), 0.25);
        // Coefficients are 1 − e^(−1000 / (rate·ms)), so they are recomputed for each new rate.
        EXPECT_NEAR (e.getAttackCoefficient(), 1.0 - std::exp (-1000.0 / (c.rate * 0.01)), 1.0e-15);
        EXPECT_NEAR (e.getReleaseCoefficient(), 1.0 - std::exp (-1000.0 / (c.rate * 28.0035)), 1.0e-15);
    }
}

TEST (PeakHoldEnvelope, AttackCoefficientAndInstantAttack)
{
    PeakHoldEnvelope e;
    e.init (0.01, 28.0035, 0.0, -96.0);
    // At 44100, 1 − e^(−1000/441) ≈ 1 − 0.1036 = 0.8964; starting from an envelope of 0, a first
    // sample of 1.0 gives exactly that value.
    EXPECT_NEAR (e.getAttackCoefficient(), 0.8964, 1.0e-4);
    EXPECT_NEAR (e.processSample (1.0), e.getAttackCoefficient(), 1.0e-15);

    // At 0.00005 ms the exponent is about −453, so the exponential is far below double resolution
    // next to 1 and the coefficient rounds to exactly 1.0.
    e.setAttackMs (0.00005);
    EXPECT_EQ (e.getAttackCoefficient(), 1.0);
}

TEST (PeakHoldEnvelope, GatesInputsBelowTheThreshold)
{
    PeakHoldEnvelope e;
    e.init (0.0, 0.0, 0.0, -96.0);
    // −96 dB is 10^(−96/20) = 10^−4.8 ≈ 1.585e-5, so 1e-5 falls below the gate and 2e-5 passes.
    EXPECT_NEAR (e.getThreshold(), std::pow (10.0, -4.8), 1.0e-18);

    struct Case { double x, expected; };
    for (const auto c : { Case { 1.0e-5, 0.0 }, Case { -1.0e-5, 0.0 }, Case { 2.0e-5, 2.0e-5 }, Case { -0.3, 0.3 } })
    {
        // Setting the envelope back to 0 before each case stops one case from holding over into
        // the next.
        e.setSampleRate (44100, 0.0);
        EXPECT_NEAR (e.processSample (c.x), c.expected, 1.0e-15) << c.x;
    }
}

TEST (PeakHoldEnvelope, ReinitReadsTheLinearThresholdAsDecibels)
{
    PeakHoldEnvelope e;
    // −20 dB sets a linear threshold of 0.1.
    e.init (0.0, 10.0, 0.0, -20.0);
    EXPECT_NEAR (e.getThreshold(), 0.1, 1.0e-15);

    // reinit takes the stored linear threshold as its decibel value: 0.1 becomes the dB setting,
    // and the new linear threshold is 10^(0.1/20) ≈ 1.0116.
    e.reinit (0.0, 10.0, 0.0);
    EXPECT_NEAR (e.getThresholdDb(), 0.1, 1.0e-15);
    EXPECT_NEAR (e.getThreshold(), std::pow (10.0, 0.1 / 20.0), 1.0e-15);
}

TEST (PeakHoldEnvelope, SubnormalsNeverReachTheOutput)
{
    PeakHoldEnvelope e;
    // −6140 dB gives a linear threshold of 1e-307, just above the smallest normal double, so the
    // subnormal input is gated while 1e-306 passes unchanged.
    e.init (0.0, 0.0, 0.0, -6140.0);
    EXPECT_EQ (e.processSample (subnormal), 0.0);
    EXPECT_EQ (e.processSample (1.0e-306), 1.0e-306);

    // an envelope releasing into the subnormal range reads as 0
    e.init (0.0, 100.0, 0.0, -6140.0);
    // Starting from 1e-300 with a 100 ms release, the envelope decays through the subnormal range.
    // Every output must be normal or exactly 0, and the loop ends at the first 0.
    e.processSample (1.0e-300);
    double y = 1.0;
    for (int n = 0; n < 1000000 && y != 0.0; ++n)
    {
        y = e.processSample (0.0);
        ASSERT_NE (std::fpclassify (y), FP_SUBNORMAL);
    }
    EXPECT_EQ (y, 0.0);
}
