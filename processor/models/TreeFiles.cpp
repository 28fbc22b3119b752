/*
 * Finds, checks and writes the one XML file that holds a model's value tree, and keeps the
 * caller's current-file record up to date.
 */
#include "TreeFiles.h"
#include "../SafeXml.h"

namespace QBX::TreeFiles
{

juce::ValueTree read (const juce::File& file, const juce::String& extension, juce::File& currentFile)
{
    if (! file.existsAsFile() || ! file.hasFileExtension (extension))
        return {};

    // Set before parsing, so a file that fails to parse still becomes current and chooseFileToSave
    // will keep it.
    currentFile = file;

    if (const auto document = SafeXml::parseFile (file))
        return juce::ValueTree::fromXml (*document);

    return {};
}

bool chooseFileToSave (juce::File& currentFile, const juce::File& defaultFile, const juce::String& extension)
{
    // An empty file name means no file has been made current yet.
    if (currentFile.getFileName().isEmpty())
        currentFile = defaultFile;

    return currentFile.hasFileExtension (extension);
}

bool write (const juce::ValueTree& tree, const juce::File& file)
{
    const auto document = tree.createXml();
    // The && order means a null document from an invalid tree fails before file.create makes the
    // file or its missing folders.
    return document != nullptr && file.create().wasOk() && document->writeTo (file);
}

} // namespace QBX::TreeFiles
