// Replays the inputs the fuzzers once crashed on (and their seeds) through the same checks.

#include "fuzz/FuzzChecks.h"
#include "support/StateFixture.h"

#include <gtest/gtest.h>

TEST (FuzzRegressions, KeptInputsPassEveryReader)
{
    // MORVEK_FUZZ_DIR gives the fuzz folder. Files in "regressions" are read only at its top
    // level, while "seeds" is searched recursively.
    const juce::File fuzzFolder (MORVEK_FUZZ_DIR);
    auto inputs = fuzzFolder.getChildFile ("regressions").findChildFiles (juce::File::findFiles, false, "*");
    inputs.addArray (fuzzFolder.getChildFile ("seeds").findChildFiles (juce::File::findFiles, true, "*"));
    // The assert keeps the test from passing with nothing checked when both folders are missing or
    // empty.
    ASSERT_FALSE (inputs.isEmpty());

    // One processor and one temp folder serve every input, so each input also meets whatever state
    // the one before it left behind.
    KestruneMorvekAudioProcessor processor;
    TempFolder temp;

    for (const auto& input : inputs)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (input.loadFileAsData (bytes)) << input.getFullPathName();
        const auto name = input.getFileName();

        // Each check gives nullptr when it passes and a C string otherwise. Comparing with nullptr
        // makes a failure print that text, followed by the file name.
        EXPECT_STREQ (MorvekFuzz::checkStateBlock (processor, bytes.getData(), bytes.getSize()), nullptr) << name;
        // Every input gets the same path inside temp.
        EXPECT_STREQ (MorvekFuzz::checkPresetFile (processor, temp / "input.kestrune", bytes.getData(), bytes.getSize()), nullptr) << name;
        EXPECT_STREQ (MorvekFuzz::checkXmlText (bytes.getData(), bytes.getSize()), nullptr) << name;
    }
}
