/*
 * Runs the listed modules one after another on the same input and output pointers, each through
 * processWithEnableRamp. The order is the pre-modules, then the first module, then the second
 * module, then the post-modules. When the list is disabled nothing runs and the output stays as it
 * came in.
 */
#include "ProcessorList.h"

void ProcessorList::runEach (const juce::Array<juce::QBXProcessorBase*>& modules, float** input, float** output,
                             int numSamples, int numInputChannels, int numOutputChannels)
{
    // Null entries are skipped; the rest run in the order they were added.
    for (auto* module : modules)
        if (module != nullptr)
            module->processWithEnableRamp (input, output, numSamples, numInputChannels, numOutputChannels);
}

void ProcessorList::processAll (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels)
{
    // Disabling skips every module, so the block passes through unchanged.
    if (! isListEnabled())
        return;

    processPre (input, output, numSamples, numInputChannels, numOutputChannels);

    // The first module always runs before the second, and an unset slot is skipped.
    for (auto* module : { firstModule, secondModule })
        if (module != nullptr)
            module->processWithEnableRamp (input, output, numSamples, numInputChannels, numOutputChannels);

    processPost (input, output, numSamples, numInputChannels, numOutputChannels);
}

void ProcessorList::processPre (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels)
{
    runEach (preModules, input, output, numSamples, numInputChannels, numOutputChannels);
}

void ProcessorList::processPost (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels)
{
    runEach (postModules, input, output, numSamples, numInputChannels, numOutputChannels);
}
