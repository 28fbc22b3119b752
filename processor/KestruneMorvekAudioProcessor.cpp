/*
 * Connects the host to the effect chain. It builds the parameters from the shared table and routes
 * every change into the chain. Each block is copied into a two-channel work buffer, cleared of
 * non-finite samples, run through either the chain or the bypass delay, and copied back. Latency
 * is reported through the base class after prepare and whenever a parameter moves it, except in
 * the host isAbletonLive() detects, where it is reported only in prepareToPlay. Peak levels from
 * the chain are taken only while the chain is enabled.
 */
#include "KestruneMorvekAudioProcessor.h"
#include "ParameterIDs.h"
#include "ParameterTable.h"

#include <cmath>
#include <cstring>

namespace
{
    /** std::isfinite by the exponent bits: the same answer, in a form the compiler vectorises. */
    bool isFinite (float x) noexcept
    {
        juce::uint32 bits;
        std::memcpy (&bits, &x, sizeof bits);
        // All exponent bits set means Inf or NaN. Every other pattern, including zero and
        // denormals, is finite.
        return (bits & 0x7f800000u) != 0x7f800000u;
    }
}

KestruneMorvekAudioProcessor::KestruneMorvekAudioProcessor()
    : hostIsLive (juce::PluginHostType().isAbletonLive()),
      work (MorvekProcessor::maxChannels, lastBlockSize)
{
    registerParameters();
    presetManager->fileExtension = "kestrune";
    presetManager->setCurrentPresetFile (presetManager->getDefaultPresetFile());

    // Reports the chain's starting latency before any prepareToPlay. From the message thread it
    // reaches the host at once; otherwise the base timer delivers it.
    reportLatencyUnlessLive();
}

KestruneMorvekAudioProcessor::~KestruneMorvekAudioProcessor() = default;

juce::String KestruneMorvekAudioProcessor::getPresetKey()
{
    return productKey;
}

void KestruneMorvekAudioProcessor::registerParameters()
{
    // The lambda reads the Boost stage's mode each time a frequency text is needed, so the Hz
    // shown follows the current mode.
    const auto boostMode = [this] { return chain.boost.getMode(); };

    // The children go into the tree before it becomes the state, so the state lists them in
    // creation order; the tree would otherwise add them sorted by ID.
    juce::ValueTree state (productKey);

    for (const auto& info : getParameterTable())
    {
        auto* parameter = parameters.createAndAddParameter (createParameter (info, boostMode));
        // Each child stores the parameter's default in real units, not the 0..1 normalised value.
        // For example, "Filter - LPF" stores 20000.
        state.appendChild (juce::ValueTree ("PARAM", { { "id", info.id }, { "value", parameter->convertFrom0to1 (parameter->getDefaultValue()) } }),
                           nullptr);
    }

    parameters.state = state;

    // Listening starts only now, so building the tree dispatches nothing.
    for (const auto& info : getParameterTable())
        parameters.addParameterListener (info.id, this);
}

void KestruneMorvekAudioProcessor::reportLatencyUnlessLive()
{
    if (! isAbletonLive())
        reportLatency (chain.getLatencySamples());
}

void KestruneMorvekAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    QBXAudioProcessorBase::parameterChanged (parameterID, newValue);

    // Latency is sampled before and after the change, so the host is told only when the change
    // actually moved it.
    const int latencyBefore = chain.getLatencySamples();
    dispatch (parameterID, newValue);

    // Sizzle's amount, switch and mode and "Magnitude" all move the grit latency the host compensates.
    if (chain.getLatencySamples() != latencyBefore)
        reportLatencyUnlessLive();
}

void KestruneMorvekAudioProcessor::dispatch (const juce::String& id, float v)
{
    using A = MorvekProcessor::Amount;
    // v arrives in real units: a switch is 0 or 1 and a choice is its index. For example, "Clip -
    // Mode" set to "Hard" arrives as 1.0.
    const bool on = (v != 0.0f);
    const int index = (int) v;

    // Each ID maps to chain setters. A few branches also call updateCrossover, updateFilters or
    // resetGrit right after the setter. Magnitude is also stored in the atomic that
    // getMagnitudePercent reads.
    if      (id == paramPower)                  chain.setEnabled (on);
    else if (id == paramIn)                     chain.inputGain.setGainDecibels (v);
    else if (id == paramOut)                    chain.outputGain.setGainDecibels (v);
    else if (id == paramMix)                    chain.setMix (v);
    else if (id == paramInvertPolarity)         chain.setInvertPolarity (on);
    else if (id == paramUseAlternateSignalPath) chain.setSignalPath (index);
    else if (id == paramMagnitude)              { magnitudePercent = v; chain.setMagnitude (v); }
    else if (id == paramPunch)                  chain.setAmount (A::punch, v);
    else if (id == paramPunchBypass)            chain.punch.setEnabled (on);
    else if (id == paramBoost)                  chain.setAmount (A::boost, v);
    else if (id == paramBoostFrequency)         chain.boost.setFrequency (v);
    else if (id == paramBoostBypass)            chain.boost.setEnabled (on);
    else if (id == paramBoostMode)              chain.boost.setMode (index);
    else if (id == paramBody)                   chain.setAmount (A::body, v);
    else if (id == paramBodyBypass)             chain.body.setEnabled (on);
    else if (id == paramHeat)                   chain.setAmount (A::heat, v);
    else if (id == paramHeatBypass)             chain.heat.setEnabled (on);
    else if (id == paramHeatMode)               chain.heat.setMode (index);
    else if (id == paramSizzle)                 chain.setAmount (A::sizzle, v);
    else if (id == paramSizzleBypass)           chain.sizzle.setEnabled (on);
    else if (id == paramSizzleMode)             { chain.sizzle.setMode (index); chain.sizzle.resetGrit(); }
    else if (id == paramWidth)                  chain.setAmount (A::width, v);
    else if (id == paramWidthUseHighPass)       { chain.width.setUseHighPass (on); chain.width.updateCrossover(); }
    else if (id == paramWidthBypass)            chain.width.setEnabled (on);
    else if (id == paramWidthFrequency)         { chain.width.setHighPassFrequency (v); chain.width.updateCrossover(); }
    else if (id == paramClip)                   chain.setAmount (A::clip, v);
    else if (id == paramClipMode)               chain.clip.setMode (index);
    else if (id == paramClipBypass)             chain.clip.setEnabled (on);
    else if (id == paramFilterBypass)           chain.filter.setEnabled (on);
    else if (id == paramFilterHpf)              chain.setHighPassFrequency (v);
    else if (id == paramFilterLpf)              chain.setLowPassFrequency (v);
    else if (id == paramFilterTilt)             chain.filter.setTilt (v);
    else if (id == paramEQBypass)               chain.eq.setEnabled (on);
    else if (id == paramEQLowShelfGain)         chain.setLowShelfGain (v);
    else if (id == paramEQHighShelfGain)        chain.setHighShelfGain (v);
    else if (id == paramEQLowMidPeakGain)       chain.setMidPeakGain (v);
    else if (id == paramEQLowShelfFreq)         { chain.eq.setLowShelfFrequency (v); chain.eq.updateFilters(); }
    else if (id == paramEQLowMidPeakFreq)       { chain.eq.setMidPeakFrequency (v); chain.eq.updateFilters(); }
    else if (id == paramEQHighShelfFreq)        { chain.eq.setHighShelfFrequency (v); chain.eq.updateFilters(); }
}

void KestruneMorvekAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    QBXAudioProcessorBase::prepareToPlay (sampleRate, samplesPerBlock);

    // The chain is always prepared for maxChannels, whatever the bus layout, because processSlice
    // always feeds it the work buffer. A negative block size becomes 0.
    chain.prepare ({ sampleRate, (juce::uint32) juce::jmax (0, samplesPerBlock), (juce::uint32) MorvekProcessor::maxChannels });
    // The buffer has at least one sample, so processBlock's slice length is never zero and its
    // loop always advances.
    work.setSize (MorvekProcessor::maxChannels, juce::jmax (1, samplesPerBlock), false, false, true);

    // The bypass history is sized from the largest latency the chain can have at this rate, so a
    // later parameter change never asks for a longer delay than the memory taken here.
    prepareBypassDelay (MorvekProcessor::maximumLatencyAt (sampleRate) + 1);
    // This call is made unconditionally, including in the host isAbletonLive() detects, because
    // that host takes latency at prepare time.
    reportLatency (chain.getLatencySamples());
}

void KestruneMorvekAudioProcessor::releaseResources() {}

void KestruneMorvekAudioProcessor::reset()
{
    chain.reset();
}

void KestruneMorvekAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numIns = getTotalNumInputChannels();
    // numOuts is also capped at the chain's channel count, because only that many work channels
    // are copied back.
    const int numOuts = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels(), MorvekProcessor::maxChannels);
    const int numSamples = buffer.getNumSamples();

    // Outputs with no matching input are cleared so they never carry what the host left in them.
    // For example, a mono-in/stereo-out layout clears channel 1.
    for (int c = numIns; c < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++c)
        buffer.clear (c, 0, numSamples);

    if (numSamples == 0)
    {
        // nothing to copy back, but a running chain measures an empty block as silence
        if (chain.isEnabled())
            inputLevel = outputLevel = 0.0f;
        return;
    }

    // A block longer than announced runs in slices of the prepared size, so the work buffer
    // (and every buffer of the chain) is never written past its end.
    float blockInputLevel = 0.0f, blockOutputLevel = 0.0f;
    // For example, prepared for 512 samples and handed 1300, the block runs as slices of 512, 512
    // and 276.
    const int sliceLength = work.getNumSamples();

    for (int start = 0; start < numSamples; start += sliceLength)
    {
        processSlice (buffer, start, juce::jmin (sliceLength, numSamples - start), numIns, numOuts);
        // The levels are the maximum over all slices, so the editor sees the block's peak rather
        // than only the last slice.
        blockInputLevel = std::max (blockInputLevel, chain.getInputLevel());
        blockOutputLevel = std::max (blockOutputLevel, chain.getOutputLevel());
    }

    // While the chain is off, the last measured levels stay as they were and are not replaced by
    // the bypass path's.
    if (chain.isEnabled())
    {
        inputLevel = blockInputLevel;
        outputLevel = blockOutputLevel;
    }
}

void KestruneMorvekAudioProcessor::processSlice (juce::AudioBuffer<float>& buffer, int start, int numSamples, int numIns, int numOuts)
{
    // A mono input is duplicated into both work channels, so the chain always processes two.
    if (numIns == 1)
    {
        work.copyFrom (0, 0, buffer, 0, start, numSamples);
        work.copyFrom (1, 0, buffer, 0, start, numSamples);
    }
    else if (numIns == 2)
    {
        work.copyFrom (0, 0, buffer, 0, start, numSamples);
        work.copyFrom (1, 0, buffer, 1, start, numSamples);
    }
    else
    {
        work.clear (0, numSamples); // no accepted layout gets here; never run stale samples
    }

    float* channels[MorvekProcessor::maxChannels] = { work.getWritePointer (0), work.getWritePointer (1) };

    // One NaN or Inf from the host would settle in every filter and envelope state and keep the
    // track silent-or-broken for good; taken as silence it passes without a trace. Finite input
    // is untouched.
    for (auto* channel : channels)
        for (int i = 0; i < numSamples; ++i)
            channel[i] = isFinite (channel[i]) ? channel[i] : 0.0f;

    // read once: the message thread may deliver a new latency at any moment
    const int latency = getReportedLatency();

    // When the chain is off and there is a latency to match, the input is delayed by the reported
    // latency instead of running the chain. This keeps the track aligned with the host's
    // compensation.
    if (! chain.isEnabled() && latency > 0)
    {
        applyBypassDelay (channels, numOuts, numSamples, latency);
    }
    else
    {
        // The history is fed even while processing, so a switch to bypass plays recent input.
        rememberForBypass (channels, numOuts, numSamples);
        // This makes up the rounding difference between the exact latency and the host latency.
        // For example, exact 13 with a step of 8 is reported as 16, so 3 samples of delay are
        // added before the chain.
        padToHostLatency (channels, numOuts, numSamples, chain.getLatencySamples());
        // This branch is also reached when the chain is disabled but the reported latency is 0.
        chain.processWithEnableRamp (channels, channels, numSamples, numOuts, numOuts);
    }

    // With a mono output only work channel 0 is copied back, and the second processed channel is
    // dropped.
    if (numOuts > 0)
        buffer.copyFrom (0, start, work, 0, 0, numSamples);
    if (numOuts == 2)
        buffer.copyFrom (1, start, work, 1, 0, numSamples);
}
