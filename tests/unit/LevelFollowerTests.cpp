/*
 * Checks how LevelFollower eases its level towards an input: each case sets attack and release
 * tables, a start level and an input, and expects (1 − k)·input + k·level. k comes from the attack
 * table when the input rises above the level and from the release table otherwise, at index input
 * × resolution, limited to tableLength − 1. An index past the table's size, or a zero tableLength,
 * gives k = 0.
 */
#include <gtest/gtest.h>

#include "dsp/LevelFollower.h"
#include "support/Signals.h"

#include <cmath>
#include <limits>

namespace
{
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
    f.setTables (c.resolution, c.tableLength, ramp (c.tableSize, 0.5), ramp (c.tableSize, 0.7));
    f.setLevel (c.startLevel);

    const auto result = f.process (c.input, -1.0);   // a ceiling below the level returns the level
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

// Worked example: rising from 0 to 0.05 at resolution 100 reads attack entry 5, which is 0.5 +
// 0.05 = 0.55; an input of 0.5 would read entry 50, limited to 9, giving 0.59.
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
    f.setTables (10, 4, { 0.0, 0.0, 0.0, 0.0 }, { 0.0, 0.0, 0.0, 0.0 });
    for (double gap : { 0.5, 6.0, 24.0, 100.0 })
    {
        f.setLevel (0.0);
        // With both tables zero the level first becomes the input, 0.2; a ceiling gap above that
        // adds gap²/(gap + 24), so a gap of 24 adds 576 / 48 = 12, always less than the gap.
        const auto result = f.process (0.2, 0.2 + gap);       // k = 0, so the level becomes 0.2
        EXPECT_NEAR (result, 0.2 + gap * gap / (gap + 24.0), 1e-12) << gap;
        EXPECT_GT (result, 0.2);
        EXPECT_LT (result, 0.2 + gap);
    }
}
}
