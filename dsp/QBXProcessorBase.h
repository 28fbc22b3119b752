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

/** Base of every audio module and of the effect chain. What every module keeps to:

    Running. Owners run a module only through processWithEnableRamp (input, output,
    numSamples, numInputChannels, numOutputChannels). It processes channels 0 to
    numOutputChannels - 1, and those are the channels whose pointers are handed over;
    numInputChannels only says whether the source was mono (1) or stereo (2), which the
    widener reads. It never hands process() more samples than the prepared maximum block:
    a longer block is run in slices of that size, so process() may rely on the buffers
    prepare sized.

    Aliasing. input and output may be the same channel array, and owners pass the same one:
    every module works in place. The one module that needs a separate input is the mix
    (QBX::MixProcessor), whose input is the dry signal and whose output is the processed
    signal it blends into. processDryPath gets the chain's dry copy as both input and output
    and delays it in place by exactly what process() delays the signal by.

    Preparing. Owners prepare a module only through prepare (spec), before the first block
    and whenever the rate or the block size changes, with the same spec for every member. A
    module with buffers or members overrides prepare: it starts with prepareToPlay (spec's
    rate and block size), the base part (rate, slice length, enable ramp, crossfade scratch),
    then sizes its own buffers for spec.maximumBlockSize and prepares its members with the
    same spec. prepareToPlay is that first step, not a second way in: a module that needs
    only the rate may override it instead, and prepare reaches it.

    Threads. Setters (settings, setEnabled, setBpm) may be called from any thread while the
    audio thread runs processWithEnableRamp, so settings are handed over as atomics.
    prepare, reset, process and processDryPath belong to the thread that runs the audio. */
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
