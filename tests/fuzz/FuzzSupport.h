#pragma once

// Shared set-up of the fuzz targets: JUCE's message system and a private home folder, so
// the processor's timers work and no preset lands in a real folder.

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>

namespace MorvekFuzz
{
    inline void initialise()
    {
        static const auto home = []
        {
            auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("morvek-fuzz-home", "", false);
            folder.createDirectory();
            setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
            setenv ("XDG_DATA_HOME", folder.getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);
            setenv ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
            return folder;
        }();

        // Never destroyed: at exit JUCE's shutdown would run after its own list of objects to
        // delete at shutdown (a function-local static made later) is gone.
        static auto* juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
        juce::ignoreUnused (home, juceInitialiser);
    }

    [[noreturn]] inline void fail (const char* what)
    {
        std::fprintf (stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}
