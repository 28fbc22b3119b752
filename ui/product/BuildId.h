#pragma once

#include <juce_core/juce_core.h>

/** The build's identifier from the compiler's date ("Mmm dd yyyy") and time ("hh:mm:ss"):
    whole minutes since 1970 in local time, as lower-case hex. A text that does not parse
    gives "0". Any thread. */
juce::String makeBuildId (const char* dateText, const char* timeText);
