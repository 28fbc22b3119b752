#pragma once

#include <juce_core/juce_core.h>

namespace QBX
{

/** Where the plug-in keeps its files. On Windows these are the shell's special folders;
    elsewhere they map onto writable per-user folders, so nothing ever lands in a
    system-wide or empty location. */
enum class AppFolder
{
    commonAppData, // presets, shared by all users on Windows
    appData,       // live sets, MIDI mappings and editor settings
    programFiles   // the manual
};

/** The folder, without creating it. On Windows an empty File when the shell cannot name one. */
juce::File getAppFolder (AppFolder folder);

/** A file or folder below a folder; an empty File when the folder itself is unknown (empty).
    JUCE would put a child of an empty path at the file-system root, so a folder the system
    cannot name must never be used as a base. */
inline juce::File childIfKnown (const juce::File& folder, const juce::String& relativePath)
{
    return folder.getFullPathName().isEmpty() ? juce::File() : folder.getChildFile (relativePath);
}

/** The maker's and product's own folder inside one of them, where each of the models keeps
    its files; empty when the system cannot name the folder. */
inline juce::File getProductFolder (AppFolder folder, const juce::String& maker, const juce::String& product)
{
    return childIfKnown (childIfKnown (getAppFolder (folder), maker), product);
}

} // namespace QBX
