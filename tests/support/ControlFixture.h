#pragma once

// A small processor with a parameter tree of each kind of parameter a control binds to, and a
// record of what reaches the host: every value change and every begin and end of a change
// gesture, by parameter. For tests of controls and their attachments.

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

class ControlFixtureProcessor : public juce::AudioProcessor
{
public:
    ControlFixtureProcessor()
        : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
          tree (*this, nullptr, "controls", makeLayout())
    {
    }

    /** Value texts as a frequency knob shows them: "2.5k" from 1000 up. Reading a text takes
        the number it starts with, so "2.5k" reads as 2.5. */
    static juce::String frequencyText (float hz, int)
    {
        return hz >= 1000.0f ? juce::String (hz / 1000.0f, 1) + "k" : juce::String (juce::roundToInt (hz));
    }

    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
    {
        using namespace juce;
        AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<AudioParameterFloat> (ParameterID { "drive", 1 }, "Drive",
                                                           NormalisableRange<float> (0.0f, 100.0f, 0.1f), 25.0f));
        layout.add (std::make_unique<AudioParameterFloat> (ParameterID { "freq", 1 }, "Frequency",
                                                           NormalisableRange<float> (20.0f, 20000.0f, 1.0f), 1000.0f,
                                                           AudioParameterFloatAttributes()
                                                               .withStringFromValueFunction (frequencyText)
                                                               .withValueFromStringFunction ([] (const String& t)
                                                                                             { return t.getFloatValue(); })));
        layout.add (std::make_unique<AudioParameterChoice> (ParameterID { "mode", 1 }, "Mode",
                                                            StringArray { "A", "B", "C", "D" }, 0));
        layout.add (std::make_unique<AudioParameterBool> (ParameterID { "on", 1 }, "On", true));
        layout.add (std::make_unique<AudioParameterFloat> (ParameterID { "long", 1 },
                                                           "A parameter name that is much too long for a menu",
                                                           NormalisableRange<float> (0.0f, 1.0f), 0.5f));
        return layout;
    }

    const juce::String getName() const override                    { return "controls"; }
    void prepareToPlay (double, int) override                      {}
    void releaseResources() override                               {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override                   { return 0.0; }
    bool acceptsMidi() const override                              { return false; }
    bool producesMidi() const override                             { return false; }
    juce::AudioProcessorEditor* createEditor() override            { return nullptr; }
    bool hasEditor() const override                                { return false; }
    int getNumPrograms() override                                  { return 1; }
    int getCurrentProgram() override                               { return 0; }
    void setCurrentProgram (int) override                          {}
    const juce::String getProgramName (int) override               { return {}; }
    void changeProgramName (int, const juce::String&) override     {}
    void getStateInformation (juce::MemoryBlock&) override         {}
    void setStateInformation (const void*, int) override           {}

    /** The parameter's value in its own units. */
    float value (const juce::String& id) { return tree.getRawParameterValue (id)->load(); }

    juce::RangedAudioParameter& parameter (const juce::String& id) { return *tree.getParameter (id); }

    juce::AudioProcessorValueTreeState tree;
};

/** What the host hears of a processor's parameters: changes and change gestures, by ID. */
struct HostRecord : juce::AudioProcessorListener
{
    struct Counts
    {
        int changes = 0, begins = 0, ends = 0;
        bool changedOutsideGesture = false;
    };

    explicit HostRecord (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostRecord() override                                         { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        auto& c = counts[idOf (index)];
        ++c.changes;
        c.changedOutsideGesture |= c.begins == c.ends;
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { ++counts[idOf (index)].begins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override   { ++counts[idOf (index)].ends; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    /** The IDs of the parameters that changed. */
    juce::StringArray changedIDs() const
    {
        juce::StringArray ids;
        for (const auto& [id, c] : counts)
            if (c.changes > 0)
                ids.add (id);
        return ids;
    }

    /** One begin, one end and at least one change, every change inside the gesture, and no
        other parameter touched. */
    ::testing::AssertionResult onlyOneGestureOn (const juce::String& id) const  { return onlyInGestures (id, true); }

    /** As many begins as ends (at least one), at least one change, every change inside a
        gesture, and no other parameter touched. */
    ::testing::AssertionResult onlyInGesturesOn (const juce::String& id) const  { return onlyInGestures (id, false); }

    ::testing::AssertionResult onlyInGestures (const juce::String& id, bool exactlyOne) const
    {
        for (const auto& [other, c] : counts)
            if (other != id && (c.changes > 0 || c.begins > 0 || c.ends > 0))
                return ::testing::AssertionFailure() << "also touched " << other;

        const auto found = counts.find (id);
        if (found == counts.end())
            return ::testing::AssertionFailure() << id << " never reached the host";

        const auto& c = found->second;
        const bool gesturesRight = exactlyOne ? (c.begins == 1 && c.ends == 1) : (c.begins == c.ends && c.begins > 0);

        if (! gesturesRight || c.changes == 0 || c.changedOutsideGesture)
            return ::testing::AssertionFailure() << id << ": " << c.begins << " begins, " << c.ends << " ends, "
                                                 << c.changes << " changes"
                                                 << (c.changedOutsideGesture ? ", some outside the gesture" : "");
        return ::testing::AssertionSuccess();
    }

    void clear() { counts.clear(); }

    juce::String idOf (int index) const
    {
        if (auto* p = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]))
            return p->getParameterID();
        return juce::String (index);
    }

    juce::AudioProcessor& processor;
    std::map<juce::String, Counts> counts;
};
