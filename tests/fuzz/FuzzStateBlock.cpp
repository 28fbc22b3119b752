// Host state blocks: whatever a host hands back, the processor must survive it and still save
// a state that it can read again.

#include "FuzzChecks.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    MorvekFuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto& processor = *new KestruneMorvekAudioProcessor(); // lives until exit, as JUCE does

    if (auto* broken = MorvekFuzz::checkStateBlock (processor, data, size))
        MorvekFuzz::fail (broken);

    return 0;
}
