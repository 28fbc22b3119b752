#pragma once

#include "QBXAudioProcessorBase.h"
#include "../dsp/chain/MorvekProcessor.h"

/** The plug-in: every host block runs through the effect chain in a two-channel work
    buffer, and the chain's peak levels are handed on to the editor. */
class KestruneMorvekAudioProcessor : public QBXAudioProcessorBase
{
public:
    KestruneMorvekAudioProcessor();
    ~KestruneMorvekAudioProcessor() override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void reset() override;

    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    /** The product's editor; defined with the plug-in's entry point (plugin/PluginEntry.cpp),
        so that the processor code does not include the user interface. */
    juce::AudioProcessorEditor* createEditor() override;
    juce::String getPresetKey() override;

    /** Writes a changed parameter into the chain. Runs on whichever thread made the change. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    MorvekProcessor& getChain() noexcept               { return chain; }
    float getMagnitudePercent() const noexcept          { return magnitudePercent.load (std::memory_order_relaxed); }

    /** Ableton Live is told of latency changes only when it prepares the plug-in. */
    bool isAbletonLive() const noexcept                 { return hostIsLive; }

private:
    void registerParameters();
    void dispatch (const juce::String& id, float v);
    void reportLatencyUnlessLive();
    void processSlice (juce::AudioBuffer<float>& buffer, int start, int numSamples, int numIns, int numOuts);

    std::atomic<float> magnitudePercent { 100.0f };
    MorvekProcessor chain;
    const bool hostIsLive;

    juce::AudioBuffer<float> work;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestruneMorvekAudioProcessor)
};
