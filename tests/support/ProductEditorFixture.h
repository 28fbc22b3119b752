#pragma once

// The product's editor over the product's processor, without a host: a processor whose two
// levels a test can set, the settings file the editor reads and writes, and a record of every
// control's state so a test can see which controls a change moved.

#include "MessageLoop.h"

#include "processor/KestruneMorvekAudioProcessor.h"
#include "EditorTestAccess.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

/** The processor with the levels its audio path would leave for the editor. */
struct LevelledProcessor : KestruneMorvekAudioProcessor
{
    void setLevels (float in, float out)
    {
        inputLevel.store (in);
        outputLevel.store (out);
    }
};

namespace ProductEditorFixture
{
    inline juce::File settingsFile() { return PluginSettings::getDefaultSettingsFile(); }

    inline void writeSettings (const juce::String& text)
    {
        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (settingsFile().replaceWithText (text));
    }

    /** The "gui" element of the settings file as written, or null. */
    inline std::unique_ptr<juce::XmlElement> savedSettings()
    {
        return juce::parseXML (settingsFile());
    }

    inline juce::RangedAudioParameter& parameter (KestruneMorvekAudioProcessor& p, const juce::String& id)
    {
        return *p.getParameterTree().getParameter (id);
    }

    /** Sets a parameter in its own units as the host does: normalised, host and listeners told. */
    inline void setParameter (KestruneMorvekAudioProcessor& p, const juce::String& id, float value)
    {
        auto& parameter = ProductEditorFixture::parameter (p, id);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    }

    inline float value (KestruneMorvekAudioProcessor& p, const juce::String& id)
    {
        return p.getParameterTree().getRawParameterValue (id)->load();
    }

    /** Every component below the root, depth first. */
    inline void collect (juce::Component& root, std::vector<juce::Component*>& into)
    {
        for (auto* child : root.getChildren())
        {
            into.push_back (child);
            collect (*child, into);
        }
    }

    /** What each control below the root shows of a value: a slider its value (and both thumbs
        of a two-value slider), a button its toggle state, a combo box its selected id. */
    using ControlStates = std::map<juce::Component*, std::vector<double>>;

    inline ControlStates controlStates (juce::Component& root)
    {
        std::vector<juce::Component*> all;
        collect (root, all);
        ControlStates states;

        for (auto* c : all)
        {
            if (auto* slider = dynamic_cast<juce::Slider*> (c))
            {
                if (slider->isTwoValue())
                    states[c] = { slider->getMinValue(), slider->getMaxValue() };
                else
                    states[c] = { slider->getValue() };
            }
            else if (auto* button = dynamic_cast<juce::Button*> (c))
            {
                states[c] = { button->getToggleState() ? 1.0 : 0.0 };
            }
            else if (auto* box = dynamic_cast<juce::ComboBox*> (c))
            {
                states[c] = { (double) box->getSelectedId() };
            }
        }

        return states;
    }

    /** The controls whose state differs between two records. */
    inline std::vector<juce::Component*> changedControls (const ControlStates& before, const ControlStates& after)
    {
        std::vector<juce::Component*> changed;

        for (const auto& [component, state] : after)
        {
            const auto found = before.find (component);
            if (found == before.end() || found->second != state)
                changed.push_back (component);
        }

        return changed;
    }

    /** The arcs' values, in the editor's arc order. */
    inline std::vector<float> arcValues (KestruneMorvekAudioProcessorEditor& editor)
    {
        std::vector<float> values;
        for (auto* arc : EditorParts (editor).knobArcs.all())
            values.push_back (arc->value);
        return values;
    }
}

/** Each test starts without a settings file and leaves none behind. */
struct ProductEditorTest : ::testing::Test
{
    void SetUp() override    { ProductEditorFixture::settingsFile().deleteFile(); }
    void TearDown() override { ProductEditorFixture::settingsFile().deleteFile(); }

    std::unique_ptr<KestruneMorvekAudioProcessorEditor> openEditor()
    {
        return std::make_unique<KestruneMorvekAudioProcessorEditor> (processor, processor.getParameterTree());
    }

    LevelledProcessor processor;
};
