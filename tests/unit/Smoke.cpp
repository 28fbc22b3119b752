/*
 * Checks that the audio processor constructs and reports its display name.
 */
#include <gtest/gtest.h>
#include "processor/KestruneMorvekAudioProcessor.h"

TEST (Smoke, ProcessorConstructs)
{
    KestruneMorvekAudioProcessor p;
    EXPECT_EQ (p.getName(), "Kestrune Morvek");
}
