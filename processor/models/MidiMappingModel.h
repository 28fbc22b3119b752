#pragma once

#include "../QBXMidiMapping.h"
#include <juce_data_structures/juce_data_structures.h>

/** The list of MIDI mappings, read from and written to mapping files. */
class MidiMappingModel
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void midiMappingsChanged() = 0;
    };

    MidiMappingModel (juce::String product, juce::String maker);

    juce::File getMappingsFolder() const;
    juce::File getDefaultMappingsFile() const;

    /** The mapping file in use: the current file, or the default one while none has a name. */
    juce::File getMappingsFile() const;

    void addListener (Listener* listener)       { listeners.add (listener); }
    void removeListener (Listener* listener)    { listeners.remove (listener); }

    juce::String productName;
    juce::String makerName;
    juce::String fileExtension { "qbxmidi" };
    juce::File currentFile;
    juce::OwnedArray<juce::QBXMidiMapping> mappings;

private:
    juce::ListenerList<Listener> listeners;
};

std::unique_ptr<MidiMappingModel> createMidiMappingModel();
