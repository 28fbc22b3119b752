#pragma once

#include <juce_core/juce_core.h>

namespace QBX
{

/** The file that a path read from a file or a saved state names. A path that is not absolute
    here (written on another system, or made up) names no file: JUCE would otherwise resolve
    it against whatever the host's working folder happens to be. */
inline juce::File fileFromStoredPath (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

} // namespace QBX
