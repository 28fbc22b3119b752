#include "AppFolders.h"

#if JUCE_WINDOWS
 #include <shlobj.h>
#endif

namespace QBX
{

#if JUCE_WINDOWS

juce::File getAppFolder (AppFolder folder)
{
    const int csidl = folder == AppFolder::commonAppData ? CSIDL_COMMON_APPDATA
                    : folder == AppFolder::appData       ? CSIDL_APPDATA
                                                             : CSIDL_PROGRAM_FILES;
    WCHAR path[MAX_PATH + 256] = {};

    if (SHGetSpecialFolderPathW (nullptr, path, csidl, FALSE))
        return juce::File (juce::String (path));

    return {};
}

#else

namespace
{
    juce::File xdgFolder (const char* variable, const char* fallbackBelowHome)
    {
        // XDG paths must be absolute to count; anything else falls back to the home folder
        const juce::String fromEnvironment (juce::SystemStats::getEnvironmentVariable (variable, {}));
        if (juce::File::isAbsolutePath (fromEnvironment))
            return juce::File (fromEnvironment);

        const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
        if (home.getFullPathName().isNotEmpty() && home != juce::File ("/"))
            return home.getChildFile (fallbackBelowHome);

        // never an empty base: children of an empty path would land at the file-system root
        return juce::File::getSpecialLocation (juce::File::tempDirectory);
    }
}

juce::File getAppFolder (AppFolder folder)
{
    switch (folder)
    {
        case AppFolder::commonAppData: return xdgFolder ("XDG_DATA_HOME", ".local/share");
        case AppFolder::appData:       return xdgFolder ("XDG_CONFIG_HOME", ".config");
        case AppFolder::programFiles:  return xdgFolder ("XDG_DATA_HOME", ".local/share");
    }

    return {};
}

#endif

} // namespace QBX
