/*
 * Follows an input level with a one-pole smoother whose coefficient is looked up by the input's
 * size, from the attack table when rising and the release table otherwise. setTables must run
 * before process gives anything but an instant follow. With tableLength still 0, every index is
 * clamped to -1 and fails the bounds check, so k is 0.
 */
#include "LevelFollower.h"
#include "SoftApproach.h"

void LevelFollower::setTables (int newResolution, int newTableLength, juce::Array<double> attack, juce::Array<double> release)
{
    resolution = newResolution;
    tableLength = newTableLength;
    attackTable = std::move (attack);
    releaseTable = std::move (release);
}

int LevelFollower::tableIndex (double input) const noexcept
{
    // Limited in double before the conversion, so a huge or NaN input cannot overflow it.
    const auto scaled = resolution * input;
    // Non-positive and NaN inputs map to 0, since NaN > 0 is false; e.g. resolution 100 and input
    // 0.25 give index 25, and with tableLength 10 that becomes 9.
    const int index = scaled > 0.0 ? (scaled < (double) tableLength ? (int) scaled : tableLength - 1) : 0;
    return juce::jmin (index, tableLength - 1);
}

double LevelFollower::process (double input, double ceiling) noexcept
{
    const auto index = tableIndex (input);
    const auto& table = input > level ? attackTable : releaseTable;
    // An index outside the chosen table gives k = 0, so the level jumps straight to the input.
    const auto k = juce::isPositiveAndBelow (index, table.size()) ? table.getUnchecked (index) : 0.0;

    // k = 0 follows the input at once and k = 1 holds the level.
    level = (1.0 - k) * input + k * level;

    // Only the returned value is eased; the stored level stays the plain smoothed one.
    return ceiling > level ? QBX::softApproach (ceiling, level) : level;
}
