// Preset and settings files: any content must load or be refused, and the processor must
// still build a readable preset afterwards.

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
    static const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                 .getNonexistentChildFile ("morvek-fuzz", ".kestrune", false);

    if (auto* broken = MorvekFuzz::checkPresetFile (processor, file, data, size))
        MorvekFuzz::fail (broken);

    return 0;
}
