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

    juce::String getFileWildcard() const { return "*." + fileExtension; }

    /** Appends the mappings of a mapping file to the list; nothing is removed. An existing
        file with the mapping extension becomes the current file even when it does not parse. */
    void loadMappings (juce::File file);

    /** Writes the list into the current file (the default file when there is none), but only
        when that file has the mapping extension. */
    void saveMappings();

    /** Writes the list into any file, creating missing folders; the current file stays. */
    bool writeToFile (juce::File file) const;

    juce::ValueTree toValueTree() const;

    /** Appends every mapping that the tree holds, posting one notification for each. */
    void fromValueTree (juce::ValueTree tree);

    /** Appends a copy of the mapping (without its learned velocity) and posts a notification. */
    void addMapping (const juce::QBXMidiMapping& mapping);

    /** The last mapping in the list that answers this kind of message with this number. */
    juce::QBXMidiMapping* findMapping (int signal, int number) const;

    void addListener (Listener* listener)       { listeners.add (listener); }
    void removeListener (Listener* listener)    { listeners.remove (listener); }

    juce::String productName;
    juce::String makerName;
    juce::String fileExtension { "qbxmidi" };
    juce::File currentFile;
    juce::OwnedArray<juce::QBXMidiMapping> mappings;

private:
    /** Tells the listeners on the message thread, later; the call is dropped if the model is
        gone by then. */
    void postChangeNotification();

    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MidiMappingModel)
    JUCE_DECLARE_NON_COPYABLE (MidiMappingModel)
};

std::unique_ptr<MidiMappingModel> createMidiMappingModel();
