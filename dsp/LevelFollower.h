#pragma once

#include <juce_core/juce_core.h>

/** A level that rises and falls with coefficients looked up by the input's size, then
    eased towards a ceiling above it. */
class LevelFollower
{
public:
    /** Input x selects table entry int (resolution x x), limited to the first tableLength
        entries; an entry beyond a table counts as 0 (the level jumps to the input).
        Allocates: not for the audio thread. */
    void setTables (int newResolution, int newTableLength, juce::Array<double> attack, juce::Array<double> release);

    double process (double input, double ceiling) noexcept;

    void setLevel (double newLevel) noexcept    { level = newLevel; }
    double getLevel() const noexcept            { return level; }

private:
    int tableIndex (double input) const noexcept;

    double level = 0.0;
    int resolution = 0;
    int tableLength = 0;
    juce::Array<double> attackTable, releaseTable;
};
