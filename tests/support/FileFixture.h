#pragma once

// Files that the model tests read: text written as given, and presets of the state fixture.

#include <gtest/gtest.h>

#include "support/StateFixture.h"

inline void writeText (const juce::File& file, const juce::String& text)
{
    ASSERT_TRUE (file.replaceWithText (text, false, false, "\r\n"));
}

/** A preset of the fixture processor with "gain" at the given value. */
inline juce::File writePreset (const juce::File& file, float gain)
{
    StateFixtureProcessor writer;
    writer.set ("gain", gain);
    EXPECT_TRUE (writer.getPresetManager().savePresetAs (file));
    return file;
}
