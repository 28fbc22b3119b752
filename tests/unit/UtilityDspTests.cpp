/*
 * Tests three utility DSP parts. The second-order filter is built from a 48 kHz design plus its
 * analog prototype; the tests check that it keeps the design at 48 kHz, redesigns it with a
 * prewarped bilinear transform at other rates, and ignores unusable rates. The level follower
 * looks up its smoothing factor from attack or release tables indexed by the input, and eases
 * towards a ceiling above the level. The processor list is checked for the order of its pre,
 * first, second and post modules and for which entry points its enable flag affects.
 */
#include <gtest/gtest.h>

#include "dsp/LevelFollower.h"
#include "dsp/ProcessorList.h"
#include "dsp/SecondOrderIIRFilter.h"
#include "support/Signals.h"

#include <cmath>
#include <limits>

namespace
{
// The loudness-weighting high shelf: published coefficients at 48 kHz and the analog
// prototype they come from.
const SecondOrderIIRFilter::Coefficients shelfAt48k { 1.53512485958697, -2.69169618940638, 1.19839281085285,
                                                     -1.69065929318241, 0.73248077421585 };
constexpr double shelfF0 = 1681.974450955533, shelfQ = 0.7071752369554196;
// S2 is converted from decibels with 10^(dB / 20) and S1 is a power of it; the design gives gain
// S0 = 1 at DC and S2 at Nyquist.
const double shelfS2 = std::pow (10.0, 3.999843853973347 / 20.0);
const double shelfS1 = std::pow (shelfS2, 0.4996667741545416);
constexpr double shelfS0 = 1.0;

// Every test builds a fresh filter, so no coefficient state is carried over between tests.
SecondOrderIIRFilter makeShelf() { return { shelfAt48k, shelfF0, shelfQ, shelfS2, shelfS1, shelfS0 }; }

TEST (SecondOrderIIRFilter, At48kTakesTheDesignUnchanged)
{
    auto f = makeShelf();
    // Preparing at another rate first shows that returning to 48 kHz restores the design exactly,
    // not a recomputed near copy.
    f.prepare (96000.0, 2);
    f.prepare (48000.0, 2);
    EXPECT_EQ (f.getCoefficients(), shelfAt48k);
}

TEST (SecondOrderIIRFilter, RedesignReproducesThePublishedDesignAt48k)
{
    // 48000.0001 Hz takes the redesign path at practically the design rate.
    auto f = makeShelf();
    f.prepare (48000.0001, 1);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR (f.getCoefficients()[i], shelfAt48k[i], 1e-8) << i;
}

TEST (SecondOrderIIRFilter, At96kPrewarpsWithHalfTheAngle)
{
    auto f = makeShelf();
    f.prepare (96000.0, 2);

    // The prewarp angle is π·f0 / 96000, half of what it is at 48 kHz.
    const auto c = std::tan (juce::MathConstants<double>::pi * shelfF0 / 48000.0 / 2.0);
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
    // At Nyquist z = −1, so the response is (b0 − b1 + b2) / (1 − a1 + a2).
    EXPECT_NEAR ((k[0] - k[1] + k[2]) / (1.0 - k[3] + k[4]), shelfS2, 1e-3);
}

TEST (SecondOrderIIRFilter, UnusableRatesKeepTheCoefficientsInUse)
{
    // Zero, negative and NaN rates all leave the coefficients at the design.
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
    // A negative channel count leaves no channels rather than failing.
    f.prepare (44100.0, -1);
    EXPECT_EQ (f.getNumChannels(), 0);
}

// ---------------------------------------------------------------------------------------------

juce::Array<double> ramp (int size, double start)
{
    juce::Array<double> table;
    for (int i = 0; i < size; ++i)
        table.add (start + 0.01 * i);
    return table;
}

struct FollowerCase
{
    const char* name;
    int resolution, tableLength, tableSize;
    double startLevel, input, expectedK;
};

class LevelFollowerLookups : public ::testing::TestWithParam<FollowerCase> {};

TEST_P (LevelFollowerLookups, PickTheLimitedEntryOrZero)
{
    const auto& c = GetParam();
    LevelFollower f;
    // Attack entries start at 0.5 and release entries at 0.7. For rising input 0.05 at resolution
    // 100 the index is 5, giving attack 0.55; falling from 0.9 gives release 0.75.
    f.setTables (c.resolution, c.tableLength, ramp (c.tableSize, 0.5), ramp (c.tableSize, 0.7));
    f.setLevel (c.startLevel);

    // With the ceiling below the level, the result is just the smoothed level (1 − k)·input +
    // k·level.
    const auto result = f.process (c.input, -1.0);   // a ceiling below the level returns the level
    // E.g. risingUsesAttack: 0.45 × 0.05 + 0.55 × 0 = 0.0225.
    const auto expected = (1.0 - c.expectedK) * c.input + c.expectedK * c.startLevel;

    if (std::isnan (c.input))
    {
        EXPECT_TRUE (std::isnan (result));
        return;
    }
    EXPECT_DOUBLE_EQ (result, expected);
    EXPECT_EQ (f.getLevel(), result);
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Input 0.5 indexes 50 and is limited to 9, giving 0.59. Input −0.5 falls from 0 and takes release
// entry 0, giving 0.70. A 4-entry table read at 5, or a table length of 0, gives k = 0.
INSTANTIATE_TEST_SUITE_P (Cases, LevelFollowerLookups, ::testing::Values (
    FollowerCase { "risingUsesAttack",          100, 10, 10, 0.0,  0.05,  0.55 },
    FollowerCase { "fallingUsesRelease",        100, 10, 10, 0.9,  0.05,  0.75 },
    FollowerCase { "indexLimitedToTableLength", 100, 10, 10, 0.0,  0.5,   0.59 },
    FollowerCase { "hugeInputLimited",          100, 10, 10, 0.0,  1e300, 0.59 },
    FollowerCase { "negativeInputUsesFirst",    100, 10, 10, 0.0, -0.5,   0.70 },
    FollowerCase { "entryBeyondTableIsZero",    100, 10,  4, 0.0,  0.05,  0.0 },
    FollowerCase { "emptyTableLengthIsZero",    100,  0, 10, 0.0,  0.05,  0.0 },
    FollowerCase { "emptyLengthFallingIsZero",  100,  0, 10, 0.5, -0.05,  0.0 },
    FollowerCase { "nanInputDoesNotIndex",      100, 10, 10, 0.0,  nan,   0.0 }),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

TEST (LevelFollower, CeilingAboveTheLevelIsEasedTowardsIt)
{
    LevelFollower f;
    // Zero tables make k = 0, so the smoothed level equals the input before the ceiling is
    // applied.
    f.setTables (10, 4, { 0.0, 0.0, 0.0, 0.0 }, { 0.0, 0.0, 0.0, 0.0 });
    for (double gap : { 0.5, 6.0, 24.0, 100.0 })
    {
        f.setLevel (0.0);
        const auto result = f.process (0.2, 0.2 + gap);       // k = 0, so the level becomes 0.2
        // The overshoot towards the ceiling is gap² / (gap + 24), e.g. gap 6 gives 36 / 30 = 1.2,
        // so the result is 1.4, between 0.2 and 6.2.
        EXPECT_NEAR (result, 0.2 + gap * gap / (gap + 24.0), 1e-12) << gap;
        EXPECT_GT (result, 0.2);
        EXPECT_LT (result, 0.2 + gap);
    }
}

// ---------------------------------------------------------------------------------------------

/** Applies y = x * scale + offset in place and notes that it ran. */
class AffineModule : public juce::QBXProcessorBase
{
public:
    AffineModule (float scaleToUse, float offsetToUse) : scale (scaleToUse), offset (offsetToUse) {}
    // The channel argument is ignored; each sample is changed in place.
    void processSample (float& sample, int) override { sample = sample * scale + offset; }

private:
    float scale, offset;
};

struct ListFixture
{
    // Two pre modules in the order added, then first, second and one post module; the list holds
    // pointers to these members, which live as long as the fixture.
    ListFixture()
    {
        list.addPreModule (&pre1);
        list.addPreModule (&pre2);
        list.setFirstModule (&first);
        list.setSecondModule (&second);
        list.addPostModule (&post);
    }

    // Takes any of the list's entry points by member pointer. Every sample starts at 1.0 and the
    // modules act per sample, so all outputs must match; the check compares the end of channel 0
    // with the start of channel 1.
    float run (void (ProcessorList::*entry) (float**, float**, int, int, int))
    {
        auto block = Signals::step (2, 16, 0, 1.0f);
        Signals::Channels ch (block);
        (list.*entry) (ch.get(), ch.get(), 16, 2, 2);
        EXPECT_EQ (block.getSample (0, 15), block.getSample (1, 0));
        return block.getSample (0, 0);
    }

    // Each step is order dependent, so the result tells the order.
    AffineModule pre1 { 2.0f, 0.0f }, pre2 { 1.0f, 1.0f }, first { 3.0f, 0.0f }, second { 1.0f, -2.0f }, post { 10.0f, 0.0f };
    ProcessorList list;
};

TEST (ProcessorList, ProcessAllRunsPreFirstSecondPostInOrder)
{
    ListFixture f;
    // ((1 × 2 + 1) × 3 − 2) × 10 = 70.
    EXPECT_EQ (f.run (&ProcessorList::processAll), (((1.0f * 2.0f + 1.0f) * 3.0f) - 2.0f) * 10.0f);
}

TEST (ProcessorList, MissingFirstAndSecondModulesAreSkipped)
{
    ListFixture f;
    f.list.setFirstModule (nullptr);
    f.list.setSecondModule (nullptr);
    // With no first or second module, (1 × 2 + 1) × 10 = 30.
    EXPECT_EQ (f.run (&ProcessorList::processAll), (1.0f * 2.0f + 1.0f) * 10.0f);
}

TEST (ProcessorList, DisabledListSkipsProcessAllButNotThePartialRuns)
{
    ListFixture f;
    f.list.setListEnabled (false);
    // Each run starts from a fresh block of 1.0, so processPre gives 1 × 2 + 1 = 3 and processPost
    // gives 1 × 10 = 10 on their own.
    EXPECT_EQ (f.run (&ProcessorList::processAll), 1.0f);
    EXPECT_EQ (f.run (&ProcessorList::processPre), 3.0f);
    EXPECT_EQ (f.run (&ProcessorList::processPost), 10.0f);
}
} // namespace
