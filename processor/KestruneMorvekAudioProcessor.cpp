#include "KestruneMorvekAudioProcessor.h"

KestruneMorvekAudioProcessor::KestruneMorvekAudioProcessor()
    : hostType (juce::PluginHostType().type),
      work (MorvekProcessor::maxChannels, lastBlockSize)
{
    presetManager->fileExtension = "kestrune";
    presetManager->setCurrentPresetFile (presetManager->getDefaultPresetFile());

    if (! isAbletonLive())
        reportLatency (chain.getLatencySamples());
}

KestruneMorvekAudioProcessor::~KestruneMorvekAudioProcessor() = default;

bool KestruneMorvekAudioProcessor::isAbletonLive() const noexcept
{
    using H = juce::PluginHostType;
    return hostType == H::AbletonLive6 || hostType == H::AbletonLive7 || hostType == H::AbletonLive8
        || hostType == H::AbletonLive9 || hostType == H::AbletonLive10 || hostType == H::AbletonLive11
        || hostType == H::AbletonLiveGeneric;
}

juce::String KestruneMorvekAudioProcessor::getPresetKey()
{
    return "kestrune_morvek";
}

void KestruneMorvekAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    lastSampleRate = sampleRate;
    lastBlockSize = samplesPerBlock;

    chain.prepare ({ sampleRate, (juce::uint32) juce::jmax (0, samplesPerBlock), (juce::uint32) MorvekProcessor::maxChannels });
    work.setSize (MorvekProcessor::maxChannels, juce::jmax (1, samplesPerBlock), false, false, true);

    // the largest latency the chain can report at this rate: Sizzle's grit delay
    prepareBypassDelay ((int) (sampleRate * 0.005f) + 1);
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
    const int numOuts = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels(), MorvekProcessor::maxChannels);
    const int numSamples = buffer.getNumSamples();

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
    const int sliceLength = work.getNumSamples();

    for (int start = 0; start < numSamples; start += sliceLength)
    {
        processSlice (buffer, start, juce::jmin (sliceLength, numSamples - start), numIns, numOuts);
        blockInputLevel = std::max (blockInputLevel, chain.getInputLevel());
        blockOutputLevel = std::max (blockOutputLevel, chain.getOutputLevel());
    }

    if (chain.isEnabled())
    {
        inputLevel = blockInputLevel;
        outputLevel = blockOutputLevel;
    }
}

void KestruneMorvekAudioProcessor::processSlice (juce::AudioBuffer<float>& buffer, int start, int numSamples, int numIns, int numOuts)
{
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

    if (! chain.isEnabled() && getReportedLatency() > 0)
    {
        applyBypassDelay (channels, numOuts, numSamples);
    }
    else
    {
        rememberForBypass (channels, numOuts, numSamples);
        chain.processWithEnableRamp (channels, channels, numSamples, numOuts, numOuts);
    }

    if (numOuts > 0)
        buffer.copyFrom (0, start, work, 0, 0, numSamples);
    if (numOuts == 2)
        buffer.copyFrom (1, start, work, 1, 0, numSamples);
}

juce::AudioProcessorEditor* KestruneMorvekAudioProcessor::createEditor()
{
    // hosts may open an editor at any time; until the product's own window exists they get JUCE's generic one
    return new juce::GenericAudioProcessorEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KestruneMorvekAudioProcessor();
}
