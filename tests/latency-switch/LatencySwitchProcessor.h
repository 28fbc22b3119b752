#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Passes stereo audio through untouched and tells the host a latency of 0 or
    switchedLatency samples, as its one switch says, reporting it the way Kestrune Morvek
    does: at once when the switch moves on the message thread, otherwise through an atomic
    that a 50 ms timer on the message thread hands to the host (telling the host allocates).
    That report is a copy of the product's on purpose: it stays the way the host was told when
    the host's fault was found, whatever the product's own report becomes.

    Threads: the switch can move on any thread; processBlock runs on the audio thread and
    touches nothing; the timer, the editor and setLatencySamples belong to the message thread. */
class LatencySwitchProcessor final : public juce::AudioProcessor,
                                     private juce::AudioProcessorParameter::Listener,
                                     private juce::Timer
{
public:
    /** Sizzle's grit delay at 48 kHz, the latency change the test stands in for; the same
        number at every rate, as nothing here depends on it. The environment variable
        LATENCY_SWITCH_SAMPLES names another, to try how a host takes other figures. */
    static constexpr int defaultSwitchedLatency = 239;

    LatencySwitchProcessor();
    ~LatencySwitchProcessor() override;

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using AudioProcessor::processBlock;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    const juce::String getName() const override { return JucePlugin_Name; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int size) override;

private:
    void parameterValueChanged (int, float newValue) override;
    void parameterGestureChanged (int, bool) override {}
    void timerCallback() override;
    void reportLatency (int samples);

    const int switchedLatency;
    juce::AudioParameterBool* latencySwitch = nullptr;
    std::atomic<int> pendingLatency { -1 };

    // Asking JUCE which thread is the message thread takes a lock, which a change on the
    // audio thread must not; the timer, which always runs there, keeps this up to date.
    std::atomic<juce::Thread::ThreadID> messageThread { nullptr };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LatencySwitchProcessor)
};
