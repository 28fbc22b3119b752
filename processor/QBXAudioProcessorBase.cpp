#include "QBXAudioProcessorBase.h"
#include "ProductInfo.h"

namespace
{
    // How often a latency change made off the message thread reaches the host.
    constexpr int latencyPollMilliseconds = 50;
}

QBXAudioProcessorBase::BusesProperties QBXAudioProcessorBase::stereoInAndOut()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

QBXAudioProcessorBase::QBXAudioProcessorBase()
    : QBXAudioProcessorBase (stereoInAndOut())
{
}

QBXAudioProcessorBase::QBXAudioProcessorBase (const BusesProperties& buses)
    : juce::AudioProcessor (buses),
      parameters (*this, &undoManager)
{
    presetManager = juce::createPresetManagerModel (this);
    presetManager->setCurrentPresetFile (presetManager->getDefaultPresetFile());
    midiMappingModel = createMidiMappingModel();
    liveModel = std::make_unique<juce::LiveModel> (juce::File(), ProductInfo::productName, ProductInfo::makerName);

    if (! liveModel->hasListener (this))
        liveModel->addListener (this);

    prepareBypassDelay (0);
    startTimer (latencyPollMilliseconds);
}

QBXAudioProcessorBase::~QBXAudioProcessorBase()
{
    stopTimer();
    liveModel->removeListener (this);
}

//==============================================================================
const juce::String QBXAudioProcessorBase::getName() const      { return ProductInfo::productName; }
double QBXAudioProcessorBase::getTailLengthSeconds() const     { return 0.0; }
bool QBXAudioProcessorBase::acceptsMidi() const                { return false; }
bool QBXAudioProcessorBase::producesMidi() const               { return false; }
bool QBXAudioProcessorBase::hasEditor() const                  { return true; }
int QBXAudioProcessorBase::getNumPrograms()                    { return 1; }
int QBXAudioProcessorBase::getCurrentProgram()                 { return 0; }
void QBXAudioProcessorBase::setCurrentProgram (int)            {}
void QBXAudioProcessorBase::changeProgramName (int, const juce::String&) {}

// VST3's conformance check refuses a program without a name.
const juce::String QBXAudioProcessorBase::getProgramName (int)  { return "Default"; }

void QBXAudioProcessorBase::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    lastSampleRate = sampleRate;
    lastBlockSize = maximumExpectedSamplesPerBlock;
}

bool QBXAudioProcessorBase::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainInput = layouts.getMainInputChannelSet();
    const auto mainOutput = layouts.getMainOutputChannelSet();
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    if (mainOutput != mono && mainOutput != stereo)
        return false;

    if (mainInput == mainOutput)
        return true;

    return mainInput == mono && mainOutput == stereo;
}

void QBXAudioProcessorBase::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numIns = getTotalNumInputChannels();
    const int numOuts = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());
    const int numSamples = buffer.getNumSamples();

    for (int c = numIns; c < numOuts; ++c)
        buffer.clear (c, 0, numSamples);

    if (numOuts == 2 && numIns == 1 && numSamples > 0 && ! buffer.hasBeenCleared())
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);

    if (numSamples > 0 && numOuts > 0)
        applyBypassDelay (buffer.getArrayOfWritePointers(), numOuts, numSamples);
}

//==============================================================================
void QBXAudioProcessorBase::prepareBypassDelay (int maximumLatency)
{
    bypassDelay.prepare (maxChannels, juce::jmax (maximumLatency, getReportedLatency()));
}

void QBXAudioProcessorBase::applyBypassDelay (float* const* channels, int numChannels, int numSamples)
{
    const int latency = getReportedLatency();

    if (latency > 0)
        bypassDelay.delay (channels, numChannels, numSamples, latency);
    else
        bypassDelay.push (channels, numChannels, numSamples);
}

void QBXAudioProcessorBase::rememberForBypass (float* const* channels, int numChannels, int numSamples)
{
    bypassDelay.push (channels, numChannels, numSamples);
}

void QBXAudioProcessorBase::reportLatency (int samples)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        pendingLatency.store (-1);
        deliverLatency (samples);
    }
    else
    {
        pendingLatency.store (samples);
    }
}

void QBXAudioProcessorBase::deliverLatency (int samples)
{
    reportedLatency.store (samples);
    setLatencySamples (samples);
}

void QBXAudioProcessorBase::timerCallback()
{
    const int pending = pendingLatency.exchange (-1);

    if (pending >= 0)
        deliverLatency (pending);
}

//==============================================================================
void QBXAudioProcessorBase::parameterChanged (const juce::String&, float)
{
    presetManager->setPresetChanged (true);
}

void QBXAudioProcessorBase::liveSceneChanged (int, int)
{
}

//==============================================================================
void QBXAudioProcessorBase::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = parameters.copyState();

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void QBXAudioProcessorBase::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        if (xml->hasTagName (parameters.state.getType()))
            parameters.replaceState (juce::ValueTree::fromXml (*xml));
}
