#pragma once

// A processor on the real processor base with three parameters of the three kinds, so the
// state and preset code can be exercised without the product's chain.

#include "processor/QBXAudioProcessorBase.h"
#include "processor/StateKeys.h"


class StateFixtureProcessor : public QBXAudioProcessorBase
{
public:
    static inline const juce::StringArray ids { "active", "gain", "mode" };

    StateFixtureProcessor()
    {
        parameters.createAndAddParameter (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { "gain", 1 }, "Gain", juce::NormalisableRange<float> (-20.0f, 20.0f, 1.0f), 0.0f));
        parameters.createAndAddParameter (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "active", 1 }, "Active", true));
        parameters.createAndAddParameter (std::make_unique<juce::AudioParameterChoice> (
            juce::ParameterID { "mode", 1 }, "Mode", juce::StringArray { "A", "B", "C" }, 0));
        parameters.state = juce::ValueTree ("kestrune_morvek");

        for (const auto& id : ids)
            parameters.addParameterListener (id, this);

        presetManager->fileExtension = "kestrune";
        presetManager->setCurrentPresetFile (presetManager->getDefaultPresetFile());
    }

    ~StateFixtureProcessor() override
    {
        for (const auto& id : ids)
            parameters.removeParameterListener (id, this);
    }

    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    juce::String getPresetKey() override { return "kestrune_morvek"; }

    /** Sets a parameter in its own units, the way a host or a control does. */
    void set (const juce::String& id, float value)
    {
        auto* parameter = parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    float get (const juce::String& id) { return parameters.getRawParameterValue (id)->load(); }

    std::map<juce::String, float> values()
    {
        std::map<juce::String, float> result;
        for (const auto& id : ids)
            result[id] = get (id);
        return result;
    }

    juce::MemoryBlock save()
    {
        juce::MemoryBlock block;
        getStateInformation (block);
        return block;
    }

    void restore (const juce::MemoryBlock& block) { setStateInformation (block.getData(), (int) block.getSize()); }

    juce::ValueTree liveTree() { return parameters.state; }
};

/** A folder of its own below the test run's temporary home, removed afterwards. */
struct TempFolder
{
    TempFolder() : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("morvek", "", false))
    {
        folder.createDirectory();
    }

    ~TempFolder() { folder.deleteRecursively(); }

    juce::File operator/ (const juce::String& name) const { return folder.getChildFile (name); }

    juce::File folder;
};

/** The state block that JUCE's binary XML format makes of a text. */
inline juce::MemoryBlock makeStateBlock (const juce::String& xmlText)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    const auto utf8 = xmlText.toStdString();
    out.writeInt ((int) utf8.size());
    out.write (utf8.data(), utf8.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

inline juce::String fileText (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
}
