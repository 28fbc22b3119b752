#pragma once

#include "QBXProcessorBase.h"

/** Runs a list of modules on the same block: the pre-modules, a first and a second
    module, then the post-modules. Each gets the same input and output pointers, so the
    list is meant for in-place blocks.

    The modules are not owned. Changing the list is not for use while it processes;
    setListEnabled may run on any thread. */
class ProcessorList : public juce::QBXProcessorBase
{
public:
    void processAll (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels);
    void processPre (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels);
    void processPost (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels);

    void setListEnabled (bool shouldBeEnabled) noexcept { listEnabled.store (shouldBeEnabled, std::memory_order_relaxed); }
    bool isListEnabled() const noexcept                 { return listEnabled.load (std::memory_order_relaxed); }

    void setFirstModule (juce::QBXProcessorBase* module) noexcept   { firstModule = module; }
    void setSecondModule (juce::QBXProcessorBase* module) noexcept  { secondModule = module; }
    void addPreModule (juce::QBXProcessorBase* module)              { preModules.add (module); }
    void addPostModule (juce::QBXProcessorBase* module)             { postModules.add (module); }

private:
    static void runEach (const juce::Array<juce::QBXProcessorBase*>& modules, float** input, float** output,
                         int numSamples, int numInputChannels, int numOutputChannels);

    std::atomic<bool> listEnabled { true };
    juce::QBXProcessorBase* firstModule = nullptr;
    juce::QBXProcessorBase* secondModule = nullptr;
    juce::Array<juce::QBXProcessorBase*> preModules, postModules;
};
