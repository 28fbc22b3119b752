#pragma once

#include "BypassDelay.h"
#include "QBXMidiMapping.h"
#include "models/LiveModel.h"
#include "models/MidiMappingModel.h"
#include "models/PresetManagerModel.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The plug-in processor base: bus rules, the host-bypass path, the program interface,
    the parameter tree and the preset, MIDI-mapping and live-set models. */
class QBXAudioProcessorBase : public juce::AudioProcessor,
                              public juce::AudioProcessorValueTreeState::Listener,
                              public juce::PreseteableProcessor,
                              public juce::LiveModel::Listener,
                              private juce::Timer
{
public:
    QBXAudioProcessorBase();
    explicit QBXAudioProcessorBase (const BusesProperties& buses);
    ~QBXAudioProcessorBase() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    using juce::AudioProcessor::processBlockBypassed;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void liveSceneChanged (int sceneIndex, int groupIndex) override;

    /** Completes a pending MIDI learn and runs the actions of the mappings that the messages
        match. Runs on the message thread: it changes the mapping list, the learn fields and the
        live set's browsed indexes, which the message thread also uses, and it allocates. Nothing
        calls it while the processor accepts no MIDI. */
    virtual void handleMidiInput (juce::MidiBuffer& midi);

    //==============================================================================
    /** Hook of the state save: a product may add keys to the copy's additional data. */
    virtual void saveStateToTree (juce::ValueTree& additionalData);

    /** Applies the non-parameter keys of a restored state (a missing key reads as empty or 0).
        A stored preset path is kept as text, but becomes the current preset only when it is an
        absolute path here that names a valid preset file. */
    virtual void loadStateFromTree (juce::ValueTree additionalData);

    /** Hook called with the new state before a preset replaces the parameter tree. */
    virtual void presetAboutToLoad (juce::ValueTree newState);

    /** Records a preset as loaded and unchanged. */
    virtual void applyPresetInfo (juce::String presetPath, juce::ValueTree additionalData);

    virtual void setInputMode (int mode) { inputMode = mode; }

    /** Waits for the next suitable MIDI message to fill in the template's message kind and
        number and append it to the mappings. Arming again replaces the template. */
    void armMidiLearn (juce::QBXMidiMapping templateMapping);
    void cancelMidiLearn() noexcept                           { midiLearnArmed = false; }
    bool isMidiLearnArmed() const noexcept                    { return midiLearnArmed; }
    const juce::QBXMidiMapping& getMidiLearnMapping() const   { return midiLearnMapping; }

    /** The first child of tree whose `id` is "additional_data", appended when missing. */
    static juce::ValueTree getOrCreateAdditionalData (juce::ValueTree tree);

    //==============================================================================
    void loadPresetXml (juce::File presetFile, bool onlyInfo) override;
    void loadPresetDocument (const juce::File& presetFile, const juce::XmlElement& document) override;
    std::unique_ptr<juce::XmlElement> buildPresetXml() override;

    juce::String getCurrentPresetPath() const   { return currentPresetPath; }
    int getGuiLastView() const noexcept         { return guiLastView; }
    void setGuiLastView (int view) noexcept     { guiLastView = view; }
    int getInputMode() const noexcept           { return inputMode; }

    /** Hooks of the editor's input calibration overlay and tempo box; nothing happens here. */
    virtual void onInputCalibrationCancelled() {}
    virtual void onTempoChanged (double bpm) { juce::ignoreUnused (bpm); }

    /** The live-set and MIDI-mapping feature switches (the editor menu shows their sections). */
    bool isLiveSetsEnabled() const noexcept     { return liveSetsEnabled; }
    bool isMidiMappingsEnabled() const noexcept { return midiMappingsEnabled; }

    /** Whether the editor is showing; the editor writes it as it is shown, hidden and closed.
        Message thread only. */
    bool isEditorVisible() const noexcept       { return editorVisible; }
    void setEditorVisible (bool visible) noexcept { editorVisible = visible; }

    /** Hands the host a new latency, rounded up to the host's latency step. Safe from any
        thread: off the message thread the report is left to a message-thread timer, as telling
        the host allocates. */
    void reportLatency (int samples);

    /** The steps, in samples, in which a host is told of latency: 8 in Ardour (a host whose
        program lives in a path that names it, its headless session tool included) on a
        processor with AVX-512, 1 everywhere else.

        There Ardour 7 copies audio with its own AVX-512 routine, which writes four samples
        past the end of a copy that starts 32 bytes past a 64-byte boundary and whose length is
        four off a multiple of eight. Its latency-compensation delay lines copy up to the end
        of their ring buffers, so once a latency change leaves a line's write position four off
        a multiple of eight, a wrap can damage the heap, and Ardour aborts soon after. The
        lines' positions move by the latency changes, so latencies in whole eights keep them
        on whole eights. */
    static int hostLatencyStep (const juce::String& hostPath, bool hasAvx512);

    /** samples rounded up to a whole number of latency steps. */
    int toHostLatency (int samples) const noexcept;

    /** The latency last handed to the host; the bypass path delays by exactly this much. */
    int getReportedLatency() const noexcept { return reportedLatency.load (std::memory_order_relaxed); }

    float getInputLevel() const noexcept     { return inputLevel.load (std::memory_order_relaxed); }
    float getOutputLevel() const noexcept    { return outputLevel.load (std::memory_order_relaxed); }

    juce::AudioProcessorValueTreeState& getParameterTree() noexcept { return parameters; }
    juce::PresetManagerModel& getPresetManager() noexcept           { return *presetManager; }
    MidiMappingModel& getMidiMappingModel() noexcept                { return *midiMappingModel; }
    juce::LiveModel& getLiveModel() noexcept                        { return *liveModel; }

    /** The channel count the bypass history keeps: the widest accepted layout. */
    static constexpr int maxChannels = 2;

protected:
    /** Sizes the bypass delay for the largest latency expected at this rate, and the delay
        that makes up a latency rounded up for the host. */
    void prepareBypassDelay (int maximumLatency);

    /** While bypassed or switched off, the block is replaced by the input of getReportedLatency()
        samples ago; every other block only feeds that history. Both run on the audio thread. */
    void applyBypassDelay (float* const* channels, int numChannels, int numSamples, int latency);
    void rememberForBypass (float* const* channels, int numChannels, int numSamples);

    /** Delays the block that goes into the processing by what the host is told beyond the
        processing's own latency (see toHostLatency), so that the processed path is late by
        exactly the figure the host compensates. The bypass path feeds the same history, so a
        switch between the two paths reads no stale samples. Audio thread. */
    void padToHostLatency (float* const* channels, int numChannels, int numSamples, int exactLatency);

    /** The live-set action of a mapping: select a scene later on the message thread, or step
        the browsed group. */
    void handleLiveAction (juce::QBXMidiMapping& mapping);

    /** The restore's part in the live set and the mappings: reads the files that the state
        names and selects its scene without loading a preset. Nothing is written. */
    void restoreLiveSetAndMappings (const juce::ValueTree& additionalData);

    /** The save's part: writes the live-set and mapping files, each only while its feature
        is switched on. */
    void saveLiveSetAndMappings();

    juce::String currentPresetPath;
    std::atomic<float> inputLevel { 0.0f };
    std::atomic<float> outputLevel { 0.0f };
    bool editorVisible = false;
    double lastSampleRate = 44100.0;
    int lastBlockSize = 1024;
    bool midiLearnArmed = false;
    juce::QBXMidiMapping midiLearnMapping;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState parameters;
    std::unique_ptr<juce::PresetManagerModel> presetManager;
    std::unique_ptr<MidiMappingModel> midiMappingModel;
    std::unique_ptr<juce::LiveModel> liveModel;
    int guiLastView = -1;
    int inputMode = 1;
    bool liveSetsEnabled = false;
    bool midiMappingsEnabled = false;

    /** This host's latency step (hostLatencyStep), fixed at construction; read by
        reportLatency on any thread. */
    int latencyStep;

private:
    static BusesProperties stereoInAndOut();

    /** Makes a document the parameter tree's state under the tree's lock: typed with the
        product key whatever the letter case of its root tag, with its additional data present
        (and, for a preset, already holding the preset's path), and with non-finite parameter
        values dropped so that those parameters take their defaults. */
    void installState (const juce::XmlElement& document, const juce::File* presetFile);

    /** A copy of the parameter tree for a state or a preset, holding every parameter's current
        value. The tree writes a value only once the parameter moves, so after a restore that
        left a parameter where it was (or took its default in place of a value that was no
        number) the copy would otherwise carry no value, or the text it was handed. */
    juce::ValueTree copyStateWithEveryValue();
    void timerCallback() override;
    void deliverLatency (int samples);

    std::atomic<int> reportedLatency { 0 };
    std::atomic<int> pendingLatency { -1 };

    // Asking JUCE which thread is the message thread takes a lock, which a report from the
    // audio thread must not; the timer, which always runs there, keeps this up to date.
    std::atomic<juce::Thread::ThreadID> messageThread { nullptr };

    BypassDelay bypassDelay;
    BypassDelay hostLatencyPad;   // at most latencyStep - 1 samples

    /** Sets a parameter from a mapping: normalised value, host and listeners told. */
    void applyMappedValue (const juce::QBXMidiMapping& mapping, float normalisedValue);

    // Calls posted to the message thread hold a weak reference, so none of them runs after
    // the processor is gone. Declared last so that it is cleared before any member goes.
    JUCE_DECLARE_WEAK_REFERENCEABLE (QBXAudioProcessorBase)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXAudioProcessorBase)
};
