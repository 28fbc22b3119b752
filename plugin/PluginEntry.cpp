// Where the plug-in formats come in: the processor the host creates, and the editor it asks
// that processor for. Here rather than beside the processor, so that the processor code never
// includes the user interface; part of the shared code, so the tests, the stress test and the
// real-time check that link it get the editor as the plug-in does.

#include "processor/KestruneMorvekAudioProcessor.h"
#include "ui/product/KestruneMorvekAudioProcessorEditor.h"

juce::AudioProcessorEditor* KestruneMorvekAudioProcessor::createEditor()
{
    return new KestruneMorvekAudioProcessorEditor (*this, getParameterTree());
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KestruneMorvekAudioProcessor();
}
