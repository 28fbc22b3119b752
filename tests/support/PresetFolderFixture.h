#pragma once

// A preset folder of the fixture processor's model, emptied before and after each test (it
// lies below the test run's private home), with helpers that write preset files into it.

#include "support/StateFixture.h"

#include <gtest/gtest.h>

class PresetFolderTest : public ::testing::Test
{
protected:
    PresetFolderTest() : presets (model().getPresetsFolder())
    {
        presets.deleteRecursively();
        presets.createDirectory();
    }

    ~PresetFolderTest() override { presets.deleteRecursively(); }

    juce::PresetManagerModel& model() { return processor.getPresetManager(); }

    /** A preset of this product at a path below the preset folder, folders created. The
        root attributes go in as written, so `type="factory"` marks a factory preset. */
    juce::File writePresetAt (const juce::String& relativePath, float gain = 0.0f, const juce::String& rootAttributes = {})
    {
        return writePresetFile (presets.getChildFile (relativePath), gain, rootAttributes);
    }

    static juce::File writePresetFile (const juce::File& file, float gain = 0.0f, const juce::String& rootAttributes = {})
    {
        file.getParentDirectory().createDirectory();
        const auto text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<kestrune_morvek" + rootAttributes + ">\r\n"
                        + "  <PARAM id=\"gain\" value=\"" + juce::String (gain) + "\"/>\r\n"
                        + "</kestrune_morvek>\r\n";
        EXPECT_TRUE (file.replaceWithText (text, false, false, nullptr));
        return file;
    }

    StateFixtureProcessor processor;
    juce::File presets;
};
