#pragma once

// Shared set-up of the fuzz targets: JUCE's message system and a private home folder, so
// the processor's timers work and no preset lands in a real folder.

#include "support/PrivateHome.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>

namespace MorvekFuzz
{
    inline void initialise()
    {
        static const PrivateHome home ("morvek-fuzz-home");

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
