#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>

namespace juce
{

/** A linear ramp as every module smooths its values. */
using LinearRamp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

/** Ramp length in steps for a time given in single precision: the product is taken
    in double precision, so 0.01 s at 44100 Hz is 440 steps, not 441. */
int rampLengthInSamples (float seconds, double sampleRate) noexcept;

/** Base of every audio module and of the effect chain.

    Setters may be called from any thread while the audio thread runs
    processWithEnableRamp, so the switch a module is read by is an atomic. Scratch
    memory for the enable crossfade is sized in prepareToPlay; a block longer than
    the prepared maximum is run in slices of that maximum so nothing is written
    past the scratch. */
class QBXProcessorBase
{
public:
    QBXProcessorBase();
    virtual ~QBXProcessorBase() = default;

    virtual void prepareToPlay (double newSampleRate, int newMaximumBlockSize);
    virtual void prepare (const juce::dsp::ProcessSpec& spec);
    /** Takes a new slice length, but never one longer than the block the buffers were sized for
        in the last prepare (64 samples before any): a larger value would let a block write past
        them, so it is held at that size. */
    virtual void setMaximumBlockSize (int newMaximumBlockSize);
    virtual void reset() {}
    virtual void processContextWithEnableRamp (const juce::dsp::ProcessContextNonReplacing<float>& context);
    virtual void setBpm (double newBpm);
    virtual void setEnabled (bool shouldBeEnabled);
    virtual void setEnabledSmoothly (bool shouldBeEnabled);
    virtual void processDryPath (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels);
    virtual void processContext (const juce::dsp::ProcessContextNonReplacing<float>& context);
    virtual void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels);
    virtual void processSamples (float** channels, int numSamples, int numInputChannels, int numChannels);
    virtual void processSample (float& sample, int channel);
    virtual void fadeOutFinished() {}

    /** The block entry every owner calls. */
    void processWithEnableRamp (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels);

    bool isPrepared() const noexcept            { return prepared; }
    double getSampleRate() const noexcept       { return sampleRate; }
    int getMaximumBlockSize() const noexcept    { return maximumBlockSize; }
    bool isEnabled() const noexcept             { return enabled.load (std::memory_order_relaxed); }
    double getBpm() const noexcept              { return bpm.load (std::memory_order_relaxed); }
    bool isEnableRampRunning() const noexcept   { return enableRamp.isSmoothing(); }

    /** True when processWithEnableRamp would hand a block of up to the prepared size straight
        to process(), with no crossfade: an owner may then run the module's work itself. */
    bool runsPlainly() const noexcept           { return isEnabled() && ! isEnableRampRunning(); }

    /** The largest number of channels the module can crossfade; channels beyond it pass unprocessed. */
    static constexpr int maxRampChannels = 2;

protected:
    bool prepared = false;
    double sampleRate = 44100.0;
    double inverseSampleRate = 1.0 / 44100.0;
    int maximumBlockSize = 64;
    std::atomic<bool> enabled { true };
    std::atomic<double> bpm { 120.0 };
    float fadeInTime = 0.01f;
    float fadeOutTime = 0.01f;
    LinearRamp enableRamp { 1.0f };

private:
    // the block length every buffer of this module was last sized for
    int sizedBlockSize = maximumBlockSize;

    void processSlice (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels);
    void processRampedSlice (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels);
    void takeRampGains (int numSamples, float& g0, float& g1);

    // Holds the unprocessed block while a ramp crossfades; the processed block lives in
    // the output itself, so one buffer is enough.
    juce::AudioBuffer<float> rampDry;

    JUCE_DECLARE_NON_COPYABLE (QBXProcessorBase)
};

} // namespace juce
