/*
 * Provides the plug-in's shared plumbing: bus layouts, the host-bypassed path, latency reporting,
 * and state and preset saving and loading. Latency is rounded up to the host's step and stored. It
 * reaches the host on the message thread, either at once or through a 50 ms timer that picks up
 * values reported from other threads. The state is the parameter tree plus one extra PARAM child,
 * keyed by the additional-data ID, holding scene, view, input mode, preset flag and file paths.
 * Subclasses extend it through saveStateToTree, loadStateFromTree and presetAboutToLoad.
 */
#include "QBXAudioProcessorBase.h"
#include "ProductInfo.h"
#include "SafeXml.h"
#include "StateKeys.h"
#include "StoredPath.h"

#include <cmath>

namespace
{
    // How often a latency change made off the message thread reaches the host.
    constexpr int latencyPollMilliseconds = 50;

    /** True when a stored value is all number, finite, and the value a parameter holds. */
    bool storesValue (const juce::var& stored, float current)
    {
        // For example, a stored "0.5" for a parameter at 0.5 passes. An empty text, "0.5abc", or a
        // number that differs once rounded to float fails.
        const auto text = stored.toString().trim();
        auto position = text.getCharPointer();
        const double value = juce::CharacterFunctions::readDoubleValue (position);
        // position must reach the end of the text, so trailing characters make the value fail. The
        // comparison is done in float because that is the type the parameter holds.
        return text.isNotEmpty() && position.isEmpty() && std::isfinite (value) && (float) value == current;
    }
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
      parameters (*this, &undoManager),
      latencyStep (hostLatencyStep (juce::PluginHostType::getHostPath(), juce::SystemStats::hasAVX512F()))
{
    presetManager = juce::createPresetManagerModel (this);
    presetManager->setCurrentPresetFile (presetManager->getDefaultPresetFile());
    midiMappingModel = createMidiMappingModel();
    liveModel = std::make_unique<juce::LiveModel> (juce::File(), ProductInfo::productName, ProductInfo::makerName);

    liveModel->addListener (this);

    // The message thread is recorded when the processor is constructed on it. Otherwise
    // timerCallback records it when it first runs.
    if (juce::MessageManager::existsAndIsCurrentThread())
        messageThread.store (juce::Thread::getCurrentThreadId());

    // This gives the bypass path memory before the first prepareToPlay, sized to the latency
    // already reported.
    prepareBypassDelay (0);
    startTimer (latencyPollMilliseconds);
}

QBXAudioProcessorBase::~QBXAudioProcessorBase()
{
    // The timer is stopped first, so timerCallback cannot run while the object is being torn down.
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

    // For example, mono in/stereo out is accepted, stereo in/mono out is refused, and any output
    // other than mono or stereo is refused.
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

    // A mono input going to a stereo output is copied to the right channel so bypass plays on both
    // sides. The copy is skipped when the buffer is flagged as cleared.
    if (numOuts == 2 && numIns == 1 && numSamples > 0 && ! buffer.hasBeenCleared())
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);

    // Even when the host bypasses the plug-in, the audio is delayed by the reported latency so the
    // host's compensation keeps the track aligned.
    if (numSamples > 0 && numOuts > 0)
        applyBypassDelay (buffer.getArrayOfWritePointers(), numOuts, numSamples, getReportedLatency());
}

//==============================================================================
void QBXAudioProcessorBase::prepareBypassDelay (int maximumLatency)
{
    // The delay gets room for the larger of two values: the new maximum rounded to the host step,
    // or the latency the host was last told. A delay the host already expects therefore still
    // fits.
    bypassDelay.prepare (maxChannels, juce::jmax (toHostLatency (maximumLatency), getReportedLatency()));
    // The pad only ever makes up a rounding remainder, which is at most step - 1.
    hostLatencyPad.prepare (maxChannels, latencyStep - 1);
}

void QBXAudioProcessorBase::applyBypassDelay (float* const* channels, int numChannels, int numSamples, int latency)
{
    // Keeps the pad's history current while bypassed, so padToHostLatency resumes from recent
    // samples.
    if (latencyStep > 1)
        hostLatencyPad.push (channels, numChannels, numSamples);

    // A latency of zero only records the block and leaves it unchanged.
    if (latency > 0)
        bypassDelay.delay (channels, numChannels, numSamples, latency);
    else
        bypassDelay.push (channels, numChannels, numSamples);
}

void QBXAudioProcessorBase::rememberForBypass (float* const* channels, int numChannels, int numSamples)
{
    bypassDelay.push (channels, numChannels, numSamples);
}

void QBXAudioProcessorBase::padToHostLatency (float* const* channels, int numChannels, int numSamples, int exactLatency)
{
    // in steps of one there is never anything to make up
    if (latencyStep > 1)
        hostLatencyPad.delay (channels, numChannels, numSamples, toHostLatency (exactLatency) - exactLatency);
}

int QBXAudioProcessorBase::hostLatencyStep (const juce::String& hostPath, bool hasAvx512)
{
    // A step above 1 applies only to hosts matched by the path check on CPUs with AVX-512. Every
    // other case reports exact latencies.
    return hasAvx512 && hostPath.containsIgnoreCase ("ardour") ? 8 : 1;
}

int QBXAudioProcessorBase::toHostLatency (int samples) const noexcept
{
    // Rounds up to a multiple of the step. With a step of 8, values 1 to 8 give 8, 9 gives 16, and
    // 0 stays 0.
    return (samples + latencyStep - 1) / latencyStep * latencyStep;
}

void QBXAudioProcessorBase::reportLatency (int samples)
{
    samples = toHostLatency (samples);

    // Only the message thread calls the host directly. Clearing pendingLatency first drops any
    // older queued value, so it cannot overwrite this one later.
    if (juce::Thread::getCurrentThreadId() == messageThread.load())
    {
        pendingLatency.store (-1);
        deliverLatency (samples);
    }
    else
    {
        // From any other thread the value waits for timerCallback, and a later report replaces an
        // earlier one.
        pendingLatency.store (samples);
    }
}

void QBXAudioProcessorBase::deliverLatency (int samples)
{
    // reportedLatency is the value the audio path aligns to, and it is updated together with the
    // host's value.
    reportedLatency.store (samples);
    setLatencySamples (samples);
}

void QBXAudioProcessorBase::timerCallback()
{
    // The message-thread ID is refreshed on every tick, because the timer runs on that thread.
    messageThread.store (juce::Thread::getCurrentThreadId());

    // exchange takes and clears the value in one step. A report arriving at the same time is
    // therefore delivered either now or on the next tick, and is never lost.
    const int pending = pendingLatency.exchange (-1);

    if (pending >= 0)
        deliverLatency (pending);
}

//==============================================================================
void QBXAudioProcessorBase::parameterChanged (const juce::String&, float)
{
    // Any parameter change marks the current preset as edited.
    presetManager->setPresetChanged (true);
}

//==============================================================================
juce::ValueTree QBXAudioProcessorBase::getOrCreateAdditionalData (juce::ValueTree tree)
{
    // The existing extra child is reused when present, so repeated saves never add a second one.
    auto data = tree.getChildWithProperty ("id", StateKeys::additionalData);

    if (! data.isValid())
    {
        data = juce::ValueTree ("PARAM");
        data.setProperty ("id", StateKeys::additionalData, nullptr);
        tree.appendChild (data, nullptr);
    }

    return data;
}

juce::ValueTree QBXAudioProcessorBase::copyStateWithEveryValue()
{
    auto state = parameters.copyState();

    if (! state.isValid())
        return state;

    // A child's value is rewritten only when it is missing, is not a plain finite number, or
    // differs from the parameter's current value. Each parameter found in the copy therefore ends
    // up holding its current value.
    for (auto* parameter : getParameters())
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto* value = ranged != nullptr ? parameters.getRawParameterValue (ranged->paramID) : nullptr;
        auto child = value != nullptr ? state.getChildWithProperty ("id", ranged->paramID) : juce::ValueTree();

        if (! child.isValid())
            continue;

        const float current = value->load();
        const auto* stored = child.getPropertyPointer ("value");

        if (stored == nullptr || ! storesValue (*stored, current))
            child.setProperty ("value", current, nullptr);
    }

    return state;
}

void QBXAudioProcessorBase::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = copyStateWithEveryValue();

    if (! state.isValid())
        return;

    auto data = getOrCreateAdditionalData (state);
    data.setProperty (StateKeys::paramScene, liveModel->activeScene, nullptr);
    data.setProperty (StateKeys::paramSceneGroup, liveModel->activeGroup, nullptr);
    data.setProperty (StateKeys::guiLastView, guiLastView, nullptr);
    data.setProperty (StateKeys::inputMode, inputMode, nullptr);
    data.setProperty (StateKeys::presetChanged, presetManager->isPresetChanged() ? StateKeys::changed : StateKeys::notChanged, nullptr);
    data.setProperty (StateKeys::lastLiveSetFile, liveModel->getLiveSetFile().getFullPathName(), nullptr);
    data.setProperty (StateKeys::lastMidiMappingsFile, midiMappingModel->getMappingsFile().getFullPathName(), nullptr);
    saveStateToTree (data);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);

    saveLiveSetAndMappings();
}

void QBXAudioProcessorBase::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = QBX::SafeXml::parseBinaryBlock (data, sizeInBytes);

    // a broken block, or the state of something else, changes nothing at all
    if (xml == nullptr || ! parameters.state.isValid()
        || ! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return;

    // With no preset file, the preset path and changed flag stay as they came in the block.
    installState (*xml, nullptr);
    // The extra data is read back from the tree just installed, so it matches the restored
    // parameters.
    loadStateFromTree (getOrCreateAdditionalData (parameters.state));
}

void QBXAudioProcessorBase::installState (const juce::XmlElement& document, const juce::File* presetFile)
{
    juce::ValueTree newState (parameters.state.getType());
    // The loaded document's tag is replaced by the tree's own type, so a root tag that differs
    // only in case still fits.
    newState.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (document), nullptr);

    for (auto child : newState)
    {
        const auto* value = child.getPropertyPointer ("value");

        // A value that is NaN or infinite is removed rather than handed to the parameter.
        if (value != nullptr && ! std::isfinite ((float) *value))
            child.removeProperty ("value", nullptr);
    }

    if (presetFile != nullptr)
        presetAboutToLoad (newState);

    // Everything the live tree needs is put in before the swap, so no other thread that
    // copies the tree under its lock ever meets it half changed.
    auto data = getOrCreateAdditionalData (newState);

    if (presetFile != nullptr)
    {
        data.setProperty (StateKeys::presetPath, presetFile->getFullPathName(), nullptr);
        data.setProperty (StateKeys::presetChanged, StateKeys::notChanged, nullptr);
    }

    parameters.replaceState (newState);
}

void QBXAudioProcessorBase::saveStateToTree (juce::ValueTree&)
{
}

void QBXAudioProcessorBase::loadStateFromTree (juce::ValueTree additionalData)
{
    currentPresetPath = additionalData[StateKeys::presetPath].toString();

    // A path stored on another machine or system stays text (the tree still carries it for
    // the next save); only an absolute path here that names a valid preset is used as a file.
    const auto presetFile = QBX::fileFromStoredPath (currentPresetPath);

    // An unusable path leaves the current preset file as it was.
    if (presetManager->isValidPresetFile (presetFile))
        presetManager->setCurrentPresetFile (presetFile);

    restoreLiveSetAndMappings (additionalData);
    // A missing property reads as 0 for both view and input mode.
    guiLastView = (int) additionalData[StateKeys::guiLastView];
    setInputMode ((int) additionalData[StateKeys::inputMode]);
    // The flag counts as changed only when it equals the changed marker exactly. A missing flag
    // reads as not changed.
    presetManager->setPresetChanged (additionalData[StateKeys::presetChanged].toString() == StateKeys::changed);
}

//==============================================================================
void QBXAudioProcessorBase::loadPresetXml (juce::File presetFile, bool onlyInfo)
{
    // An unreadable preset changes nothing.
    const auto document = presetManager->readPresetDocument (presetFile);

    if (document == nullptr)
        return;

    // onlyInfo records the file as the current, unchanged preset without touching any parameter
    // value.
    if (onlyInfo)
        applyPresetInfo (presetFile.getFullPathName(), getOrCreateAdditionalData (parameters.state));
    else
        loadPresetDocument (presetFile, *document);
}

void QBXAudioProcessorBase::loadPresetDocument (const juce::File& presetFile, const juce::XmlElement& document)
{
    if (! parameters.state.isValid())
        return;

    installState (document, &presetFile);
    // This runs after installState, so the path and flag are set on the live tree and
    // currentPresetPath and the manager agree with it.
    applyPresetInfo (presetFile.getFullPathName(), getOrCreateAdditionalData (parameters.state));
}

void QBXAudioProcessorBase::presetAboutToLoad (juce::ValueTree)
{
}

void QBXAudioProcessorBase::applyPresetInfo (juce::String presetPath, juce::ValueTree additionalData)
{
    additionalData.setProperty (StateKeys::presetPath, presetPath, nullptr);
    additionalData.setProperty (StateKeys::presetChanged, StateKeys::notChanged, nullptr);
    currentPresetPath = presetPath;
    presetManager->setPresetChanged (false);
}

std::unique_ptr<juce::XmlElement> QBXAudioProcessorBase::buildPresetXml()
{
    // the parameters' current values, flushed into a copy under the tree's lock
    auto state = copyStateWithEveryValue();

    if (! state.isValid())
        return {};

    getOrCreateAdditionalData (state);
    auto xml = state.createXml();

    if (xml == nullptr)
        return {};

    if (auto* data = xml->getChildByAttribute ("id", StateKeys::additionalData))
    {
        // Session-only fields are stripped, so a preset keeps parameter values and other
        // additional data but no paths, scenes, view or input mode from the saving session.
        for (const auto* key : { &StateKeys::presetPath, &StateKeys::presetChanged, &StateKeys::guiLastView,
                                 &StateKeys::inputMode, &StateKeys::paramSceneGroup, &StateKeys::paramScene,
                                 &StateKeys::lastLiveSetFile, &StateKeys::lastMidiMappingsFile })
            data->removeAttribute (*key);

        // Stamps the product version into the preset's additional data.
        data->setAttribute (StateKeys::presetVersion, ProductInfo::version);
    }

    return xml;
}
