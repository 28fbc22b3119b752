/*
 * Implements a pass-through plug-in whose one switch sets the reported latency to 0 or
 * switchedLatency samples. A switch change goes to reportLatency, which tells the host at once
 * when it runs on the recorded message thread. Otherwise it parks the figure in pendingLatency for
 * timerCallback to hand over on its next tick.
 */
#include "LatencySwitchProcessor.h"

namespace
{
    // How often a latency change made off the message thread reaches the host, as in
    // Kestrune Morvek.
    constexpr int latencyPollMilliseconds = 50;

    int switchedLatencyFromEnvironment()
    {
        const auto named = juce::SystemStats::getEnvironmentVariable ("LATENCY_SWITCH_SAMPLES", {});
        // Only a non-empty, all-digit value counts: "480" gives 480, while "" or "-5" falls back
        // to defaultSwitchedLatency.
        return named.containsOnly ("0123456789") && named.isNotEmpty() ? named.getIntValue()
                                                                       : LatencySwitchProcessor::defaultSwitchedLatency;
    }
}

LatencySwitchProcessor::LatencySwitchProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      switchedLatency (switchedLatencyFromEnvironment())
{
    auto parameter = std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "latency", 1 }, "Latency", false);
    latencySwitch = parameter.get();
    addParameter (parameter.release());
    latencySwitch->addListener (this);

    // Recorded here so a switch on the message thread before the first tick is reported at once;
    // otherwise messageThread stays null and every report waits for the timer.
    if (juce::MessageManager::existsAndIsCurrentThread())
        messageThread.store (juce::Thread::getCurrentThreadId());

    startTimer (latencyPollMilliseconds);
}

LatencySwitchProcessor::~LatencySwitchProcessor()
{
    stopTimer();
    latencySwitch->removeListener (this);
}

bool LatencySwitchProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

juce::AudioProcessorEditor* LatencySwitchProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void LatencySwitchProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    juce::MemoryOutputStream (destination, false).writeBool (latencySwitch->get());
}

void LatencySwitchProcessor::setStateInformation (const void* data, int size)
{
    // An empty state leaves the switch as it is; assigning it calls parameterValueChanged, so the
    // latency follows the restored switch.
    if (size > 0)
        *latencySwitch = juce::MemoryInputStream (data, (size_t) size, false).readBool();
}

void LatencySwitchProcessor::parameterValueChanged (int, float newValue)
{
    reportLatency (newValue >= 0.5f ? switchedLatency : 0);
}

void LatencySwitchProcessor::reportLatency (int samples)
{
    if (juce::Thread::getCurrentThreadId() == messageThread.load())
    {
        // Dropping any parked figure keeps an older off-thread report from overriding this one at
        // the next tick.
        pendingLatency.store (-1);
        setLatencySamples (samples);
    }
    else
    {
        pendingLatency.store (samples);
    }
}

void LatencySwitchProcessor::timerCallback()
{
    messageThread.store (juce::Thread::getCurrentThreadId());

    // Taking and clearing in one step keeps a figure parked meanwhile from being lost; -1 means
    // nothing waits.
    const int pending = pendingLatency.exchange (-1);

    if (pending >= 0)
        setLatencySamples (pending);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new LatencySwitchProcessor();
}
