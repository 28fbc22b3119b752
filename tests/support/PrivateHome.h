#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

/** A temporary home folder for the life of the object, with the XDG folders and the
    temporary folder under it, so nothing a test run writes lands in the real one, and test
    processes running side by side never share a folder. Removed with everything in it. */
class PrivateHome
{
public:
    explicit PrivateHome (const juce::String& prefix)
        : folder (juce::File::createTempFile (prefix))
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_DATA_HOME", folder.getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CACHE_HOME", folder.getChildFile (".cache").getFullPathName().toRawUTF8(), 1);
        folder.getChildFile ("tmp").createDirectory();
        setenv ("TMPDIR", folder.getChildFile ("tmp").getFullPathName().toRawUTF8(), 1);
    }

    ~PrivateHome() { folder.deleteRecursively(); }

    const juce::File& getFolder() const noexcept { return folder; }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (PrivateHome)
};
