#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The file handling that the live-set and MIDI-mapping models share: each keeps its content
    as a value tree in one XML file of its own extension and remembers the file in use. */
namespace QBX::TreeFiles
{
    /** The tree of an existing file with the extension (letter case ignored), which then
        becomes the current file even when it does not parse; an invalid tree otherwise.
        Reading is bounded: only regular files, of limited size, of well-formed text. */
    juce::ValueTree read (const juce::File& file, const juce::String& extension, juce::File& currentFile);

    /** Makes the default file current when the current one has no name, and tells whether the
        current file has the extension, that is whether a save may write into it. */
    bool chooseFileToSave (juce::File& currentFile, const juce::File& defaultFile, const juce::String& extension);

    /** Writes the tree in JUCE's default XML text format, creating missing folders. */
    bool write (const juce::ValueTree& tree, const juce::File& file);
}
