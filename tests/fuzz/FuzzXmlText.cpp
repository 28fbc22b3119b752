// The bounded XML reader on its own: every text it accepts parses within the nesting cap, and
// JUCE's writing of it is accepted again.

#include "FuzzChecks.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    MorvekFuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (auto* broken = MorvekFuzz::checkXmlText (data, size))
        MorvekFuzz::fail (broken);

    return 0;
}
