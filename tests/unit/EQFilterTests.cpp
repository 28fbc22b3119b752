/*
 * Tests the EQ filter's biquad designs and its on/off switching. It covers the fast sine, cosine
 * and tangent approximations, each design's gain at known frequencies, finite coefficients on
 * degenerate inputs, linear fades when toggling, a 500-sample ramp of settings, and no allocation
 * while switching or ramping. magnitudeAt evaluates the transfer function on the unit circle from
 * the stored coefficients, so response checks read the design directly rather than through audio.
 * FilterPair and ToggledBlock build a fully filtered copy of each block, against which the fades
 * are compared.
 */
#include <gtest/gtest.h>

#include "dsp/EQFilter.h"
#include "support/AllocationCounter.h"
#include "support/Signals.h"

#include <complex>

namespace
{
// This is the rate the unprepared designs are checked at; the degenerate-input test also expects
// 48000 as the fallback when the rate is zero.
constexpr double designRate = 48000.0;

double magnitudeAt (const juce::Biquad& f, double hz, double rate = designRate)
{
    // z1 is e^(-jω) at the probe frequency. For 12 kHz at 48 kHz, ω is π/2, so z1 is -j and z2 is
    // -1.
    const auto z1 = std::polar (1.0, -juce::MathConstants<double>::twoPi * hz / rate);
    const auto z2 = z1 * z1;
    const auto num = (double) f.getB (0) + (double) f.getB (1) * z1 + (double) f.getB (2) * z2;
    // a0 is taken as 1, so the A terms are read as already normalised by a0.
    const auto den = 1.0 + (double) f.getA (1) * z1 + (double) f.getA (2) * z2;
    return std::abs (num / den);
}

TEST (PadeApproximants, FollowTheLibraryFunctionsOverTheRangeTheDesignsUse)
{
    // Steps of 0.01 up to just under π cover every normalised angle a design at or below Nyquist
    // uses; negative angles check that sine is odd.
    for (float w = 0.0f; w <= 3.1415926f; w += 0.01f)
    {
        EXPECT_NEAR (juce::padeSin (w), std::sin (w), 2e-4) << w;
        EXPECT_NEAR (juce::padeCos (w), std::cos (w), 2e-4) << w;
        EXPECT_NEAR (juce::padeSin (-w), -std::sin (w), 2e-4) << w;
    }
    // The designs take the tangent of half the angle.
    for (float x = 0.01f; x <= 1.5f; x += 0.01f)
        EXPECT_NEAR (juce::padeTan (x) / std::tan (x), 1.0, 1e-4) << x;
}

TEST (EQFilterDesigns, PeakWithUnityGainIsExactlyFlat)
{
    juce::EQFilter f;
    for (float hz : { 30.0f, 1000.0f, 15000.0f })
        for (float q : { 0.3f, 0.707f, 8.0f })
        {
            // At unity gain the numerator equals the denominator, so b0 is 1 and b1 and b2 equal
            // a1 and a2 exactly.
            f.setPeak (hz, q, 1.0f);
            EXPECT_EQ (f.getB (0), 1.0f);
            EXPECT_EQ (f.getB (1), f.getA (1));
            EXPECT_EQ (f.getB (2), f.getA (2));
        }
}

TEST (EQFilterDesigns, PeakBoostAndCutMirrorAroundUnity)
{
    juce::EQFilter boost, cut;
    boost.setPeak (1000.0f, 1.5f, 2.0f);
    cut.setPeak (1000.0f, 1.5f, 0.5f);

    EXPECT_NEAR (magnitudeAt (boost, 1000.0), 2.0, 1e-3);
    EXPECT_NEAR (magnitudeAt (cut, 1000.0), 0.5, 1e-3);
    // A boost of 2 and a cut of 0.5 at the same frequency and Q multiply to 1 at every probe, so
    // each is the other's inverse across the spectrum.
    for (double hz : { 20.0, 300.0, 800.0, 1000.0, 1300.0, 5000.0, 20000.0 })
        EXPECT_NEAR (magnitudeAt (boost, hz) * magnitudeAt (cut, hz), 1.0, 1e-4) << hz;
}

// One design probed at one frequency, with the magnitude expected there and its tolerance; name
// becomes the generated test's name.
struct ResponseCase
{
    const char* name;
    juce::EQFilter::Design design;
    float frequency, q, gain;
    double probeHz, expected, tolerance;
};

class EQFilterResponse : public ::testing::TestWithParam<ResponseCase> {};

TEST_P (EQFilterResponse, MatchesTheKnownGainOfTheDesign)
{
    const auto& c = GetParam();
    juce::EQFilter f;
    // makeCoefficientFunction returns a callable for the chosen design, which sets the
    // coefficients from frequency, Q and gain.
    f.makeCoefficientFunction (c.design) (c.frequency, c.q, c.gain);
    EXPECT_NEAR (magnitudeAt (f, c.probeHz), c.expected, c.tolerance);
}

using D = juce::EQFilter::Design;

// Probes at 0 and 24000 Hz check DC and Nyquist at the 48 kHz design rate.
INSTANTIATE_TEST_SUITE_P (Cases, EQFilterResponse, ::testing::Values (
    // Prewarped at the corner, a second-order low- or high-pass has gain Q there.
    ResponseCase { "lowPassCornerIsQ",        D::lowPass,   2000.0f, 0.707f, 9.0f, 2000.0, 0.707, 1e-3 },
    ResponseCase { "lowPassResonantCorner",   D::lowPass,   5000.0f, 4.0f,   9.0f, 5000.0, 4.0,   4e-3 },
    ResponseCase { "lowPassPassesDC",         D::lowPass,   2000.0f, 0.707f, 9.0f, 0.0,    1.0,   1e-5 },
    ResponseCase { "lowPassStopsNyquist",     D::lowPass,   2000.0f, 0.707f, 9.0f, 24000.0, 0.0,  1e-4 },
    ResponseCase { "highPassCornerIsQ",       D::highPass,  200.0f,  2.0f,   9.0f, 200.0,  2.0,   2e-3 },
    ResponseCase { "highPassStopsDC",         D::highPass,  200.0f,  2.0f,   9.0f, 0.0,    0.0,   1e-5 },
    ResponseCase { "highPassPassesNyquist",   D::highPass,  200.0f,  2.0f,   9.0f, 24000.0, 1.0,  1e-4 },
    ResponseCase { "notchRemovesCentre",      D::notch,     1000.0f, 2.0f,   9.0f, 1000.0, 0.0,   1e-3 },
    ResponseCase { "notchPassesDC",           D::notch,     1000.0f, 2.0f,   9.0f, 0.0,    1.0,   1e-5 },
    ResponseCase { "lowShelfDCIsGain",        D::lowShelf,  300.0f,  0.707f, 4.0f, 0.0,    4.0,   1e-3 },
    ResponseCase { "lowShelfLeavesNyquist",   D::lowShelf,  300.0f,  0.707f, 4.0f, 24000.0, 1.0,  1e-3 },
    ResponseCase { "lowShelfCutAtDC",         D::lowShelf,  300.0f,  0.707f, 0.25f, 0.0,   0.25,  1e-3 },
    ResponseCase { "highShelfLeavesDC",       D::highShelf, 4000.0f, 0.707f, 4.0f, 0.0,    1.0,   1e-3 },
    ResponseCase { "highShelfNyquistIsGain",  D::highShelf, 4000.0f, 0.707f, 4.0f, 24000.0, 4.0,  1e-3 },
    ResponseCase { "peakCentreIsGain",        D::peak,      250.0f,  0.5f,   3.0f, 250.0,  3.0,   2e-3 },
    ResponseCase { "peakFarAwayIsFlat",       D::peak,      250.0f,  4.0f,   3.0f, 20000.0, 1.0,  2e-3 }),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

// Inputs at or below zero, including a zero sample rate, each run through all six designs.
struct DegenerateCase { const char* name; float frequency, q, gain; double rate; };

class EQFilterDegenerateInputs : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P (EQFilterDegenerateInputs, KeepTheCoefficientsFiniteForEveryDesign)
{
    const auto& c = GetParam();
    for (auto design : { D::peak, D::notch, D::lowShelf, D::highShelf, D::lowPass, D::highPass })
    {
        juce::EQFilter f;
        f.prepare (c.rate);
        f.prepare (c.rate);   // the second prepare designs at the rate the first one stored
        // A valid low-pass is designed first, so each design under test starts from finite
        // coefficients and any non-finite value comes from its own inputs.
        f.makeCoefficientFunction (D::lowPass) (1000.0f, 0.707f, 1.0f);

        f.makeCoefficientFunction (design) (c.frequency, c.q, c.gain);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_TRUE (std::isfinite (f.getB (i))) << c.name << " design " << (int) design;
            EXPECT_TRUE (std::isfinite (f.getA (i))) << c.name << " design " << (int) design;
        }
        // With a zero rate the filter falls back to 48000 Hz; otherwise the stored rate is the one
        // passed to prepare.
        EXPECT_EQ (f.getDesignSampleRate(), c.rate > 0.0 ? (float) c.rate : 48000.0f);
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, EQFilterDegenerateInputs, ::testing::Values (
    DegenerateCase { "allDefaults",     0.0f,    0.0f,  0.0f, 48000.0 },
    DegenerateCase { "zeroFrequency",   0.0f,    0.7f,  2.0f, 48000.0 },
    DegenerateCase { "zeroQ",           1000.0f, 0.0f,  2.0f, 48000.0 },
    DegenerateCase { "zeroGain",        1000.0f, 0.7f,  0.0f, 48000.0 },
    DegenerateCase { "negativeGain",    1000.0f, 0.7f, -1.0f, 48000.0 },
    DegenerateCase { "zeroRate",        1000.0f, 0.7f,  2.0f, 0.0 }),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

TEST (EQFilter, DefaultFilterSwitchedOnPassesAudioUnchangedAndFinite)
{
    juce::EQFilter f;
    f.prepare (44100.0);
    // A default filter switched on fades in over its first block; its design is flat, so the fade
    // changes samples only by rounding.
    f.requestToggle();
    auto block = Signals::noise (1, 64);
    const auto input = block;
    f.process (block.getWritePointer (0), 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_NEAR (block.getSample (0, i), input.getSample (0, i), 1e-6f) << i;   // the fade in only rounds

    block = input;
    f.process (block.getWritePointer (0), 64);
    // After the fade block the filter is active and passes a second block bit for bit.
    EXPECT_TRUE (f.isActive());
    EXPECT_TRUE (Signals::bitIdentical (block, input));
}

/** Checks that each sample i of n is (i / n) of `to` plus the rest of `from`. */
void expectLinearFade (const juce::AudioBuffer<float>& out, const juce::AudioBuffer<float>& from, const juce::AudioBuffer<float>& to)
{
    const auto n = out.getNumSamples();
    for (int i = 0; i < n; ++i)
    {
        // The weight for sample i is i / n, so sample 0 is all from and the last sample is (n - 1)
        // / n of to; with n = 64, sample 32 is half of each.
        const auto w = (float) i / (float) n;
        EXPECT_FLOAT_EQ (out.getSample (0, i), w * to.getSample (0, i) + (1.0f - w) * from.getSample (0, i)) << i;
    }
}

/** A filter with settled settings and an identical twin that is already on, giving the
    fully filtered version of any block. */
struct FilterPair
{
    FilterPair()
    {
        for (auto* f : { &subject, &reference })
        {
            f->setFrequency (800.0f);
            f->setQ (0.9f);
            f->setGain (4.0f);
            f->prepare (48000.0);
        }
        // Switching the reference on and running eight silent samples completes its fade and
        // leaves its state at zero, matching the subject, which has not processed anything yet.
        reference.requestToggle();
        float silence[8] {};
        reference.process (silence, 8);
    }

    juce::EQFilter subject, reference;
};

/** One block through a filter that is on and the same block through a filter asked to switch. */
struct ToggledBlock
{
    ToggledBlock (juce::EQFilter& alwaysOn, juce::EQFilter& toggled, int n, juce::int64 seed)
        : block (Signals::noise (1, n, 1.0f, seed)), filtered (block), out (block)
    {
        // The always-on filter gives the fully filtered version; the toggled filter should fade
        // between the dry block and that version.
        alwaysOn.process (filtered.getWritePointer (0), n);
        toggled.requestToggle();
        toggled.process (out.getWritePointer (0), n);
    }

    juce::AudioBuffer<float> block, filtered, out;
};

TEST (EQFilter, SwitchingOnFadesFromDryToFilteredOverOneBlock)
{
    FilterPair pair;
    const ToggledBlock run (pair.reference, pair.subject, 64, 1);

    EXPECT_TRUE (pair.subject.isActive());
    // Sample 0 has weight 0, so it must equal the dry input exactly.
    EXPECT_EQ (run.out.getSample (0, 0), run.block.getSample (0, 0));
    expectLinearFade (run.out, run.block, run.filtered);
    // This guards against a filter that leaves the signal unchanged, which would make the fade
    // check pass trivially.
    EXPECT_NE (run.filtered.getSample (0, 63), run.block.getSample (0, 63));
}

TEST (EQFilter, SwitchingOffFadesToDryThenLeavesBlocksUntouched)
{
    FilterPair withFade, withoutFade;
    // withoutFade.reference stays on to give the filtered version, while withFade.reference is the
    // one switched off.
    const ToggledBlock run (withoutFade.reference, withFade.reference, 32, 7);

    EXPECT_FALSE (withFade.reference.isActive());
    expectLinearFade (run.out, run.filtered, run.block);

    auto after = Signals::noise (1, 32, 1.0f, 9);
    const auto untouched = after;
    withFade.reference.process (after.getWritePointer (0), 32);
    // Once off, the filter leaves a new block bit identical.
    EXPECT_TRUE (Signals::bitIdentical (after, untouched));
}

TEST (EQFilter, SettingsRampOverFiveHundredSamplesWhileOn)
{
    FilterPair pair;
    auto& f = pair.reference;
    // Moving from 800 to 1800 Hz ramps over 500 samples, so after 250 samples the current
    // frequency is halfway, at 1300 Hz.
    f.setFrequency (1800.0f);

    float block[250] {};
    f.process (block, 250);
    EXPECT_NEAR (f.getCurrentFrequency(), 1300.0f, 0.1f);

    f.process (block, 250);
    // After 500 samples the ramp reaches its target exactly, and the coefficients match a fresh
    // design at 1800 Hz.
    EXPECT_EQ (f.getCurrentFrequency(), 1800.0f);

    juce::EQFilter designed;
    designed.setPeak (1800.0f, 0.9f, 4.0f);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ (f.getB (i), designed.getB (i));
        EXPECT_FLOAT_EQ (f.getA (i), designed.getA (i));
    }
}

TEST (EQFilter, PrepareDesignsWithThePreviousRateAndKeepsTheNewOneForLater)
{
    juce::EQFilter f, at48k;
    f.setFrequency (3000.0f);
    f.setQ (1.0f);
    f.setGain (2.0f);
    at48k.setPeak (3000.0f, 1.0f, 2.0f);

    // The first prepare at 96 kHz stores the rate, but the coefficients still match a design made
    // at the default 48 kHz.
    f.prepare (96000.0);
    EXPECT_EQ (f.getDesignSampleRate(), 96000.0f);
    EXPECT_EQ (f.getB (0), at48k.getB (0));
    EXPECT_EQ (f.getA (2), at48k.getA (2));

    // A second prepare designs at the stored 96 kHz, giving a gain of 2 at 3 kHz at that rate.
    f.prepare (96000.0);
    EXPECT_NEAR (magnitudeAt (f, 3000.0, 96000.0), 2.0, 2e-3);
    EXPECT_NE (f.getB (0), at48k.getB (0));
}

TEST (EQFilter, SwitchingAndRampingAllocateNothing)
{
    juce::EQFilter eq;
    eq.setFrequency (1000.0f);
    eq.setQ (0.7f);
    eq.setGain (2.0f);
    eq.prepare (48000.0);

    auto block = Signals::noise (2, 256);
    Signals::Channels ch (block);

    // Only the toggles, frequency change and process calls are counted; the buffer and channel
    // pointers are made before the counter starts.
    ScopedAllocationCounter counter;
    eq.requestToggle();
    eq.process (ch.get()[0], 256);      // switching on
    eq.setFrequency (3000.0f);
    eq.process (ch.get()[0], 256);      // on, with the frequency ramping
    eq.requestToggle();
    eq.process (ch.get()[0], 256);      // switching off
    EXPECT_EQ (counter.getCount(), 0u);
}
}
