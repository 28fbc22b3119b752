// The processor base's MIDI input, MIDI learn and live-set handling.

#include "QBXAudioProcessorBase.h"
#include "StateKeys.h"
#include "StoredPath.h"

namespace
{
    // A controller or note value of 126 already reaches the top of a mapped parameter's range.
    constexpr float midiValueDivisor = 126.0f;

    float valueFor (const juce::QBXMidiMapping& mapping, int midiValue)
    {
        return mapping.custom_value == -1 ? (float) midiValue / midiValueDivisor
                                          : (float) mapping.custom_value;
    }
}

//==============================================================================
void QBXAudioProcessorBase::armMidiLearn (juce::QBXMidiMapping templateMapping)
{
    midiLearnArmed = true;
    midiLearnMapping = templateMapping;
}

void QBXAudioProcessorBase::handleMidiInput (juce::MidiBuffer& midi)
{
    using Mapping = juce::QBXMidiMapping;
    JUCE_ASSERT_MESSAGE_THREAD

    for (const auto metadata : midi)
    {
        const auto* bytes = metadata.data;
        const int size = metadata.numBytes;
        const int status = size > 0 ? bytes[0] & 0xf0 : 0;
        const int d1 = size > 1 ? bytes[1] : 0;
        const int d2 = size > 2 ? bytes[2] : 0;

        // a note-on of velocity 0 is a note-off; note-offs and all other messages do nothing
        const int signal = status == 0x90 && d2 != 0 ? Mapping::noteOn
                         : status == 0xb0            ? Mapping::controllerChange
                         : status == 0xc0            ? Mapping::programChange
                                                     : Mapping::noSignal;

        if (signal == Mapping::noSignal)
            continue;

        if (midiLearnArmed)
        {
            // only a live-set action can be learned from a program change; else it stays pending
            if (signal != Mapping::programChange || midiLearnMapping.type == Mapping::liveSetAction)
            {
                midiLearnMapping.signal = signal;
                midiLearnMapping.number = d1;

                if (signal == Mapping::noteOn)
                    midiLearnMapping.lastValue = d2;

                midiMappingModel->addMapping (midiLearnMapping);
                midiLearnArmed = false;
            }

            continue;
        }

        auto* mapping = midiMappingModel->findMapping (signal, d1);

        if (mapping == nullptr)
            continue;

        // program changes only drive the live set, and only notes load presets
        if (mapping->type == Mapping::liveSetAction)
            handleLiveAction (*mapping);
        else if (mapping->type == Mapping::setParameter && signal != Mapping::programChange)
            applyMappedValue (*mapping, valueFor (*mapping, d2));
        else if (mapping->type == Mapping::loadPreset && signal == Mapping::noteOn)
            juce::MessageManager::callAsync ([processor = juce::WeakReference<QBXAudioProcessorBase> (this), mapping]
            {
                // the path is read when the call runs; mappings live as long as the processor
                if (processor != nullptr)
                    processor->presetManager->loadPreset (QBX::fileFromStoredPath (mapping->data1), false);
            });
    }
}

void QBXAudioProcessorBase::applyMappedValue (const juce::QBXMidiMapping& mapping, float normalisedValue)
{
    // the parameter would clamp by itself, but the host is told the value as given, and a
    // normalised value outside 0 to 1 is not one that a host has to accept
    if (auto* parameter = parameters.getParameter (mapping.data1))
        parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalisedValue));
}

void QBXAudioProcessorBase::handleLiveAction (juce::QBXMidiMapping& mapping)
{
    auto& live = *liveModel;

    if (mapping.data1 == StateKeys::liveScene)
    {
        // the scene index and the browsed group are read when the call runs, not now
        juce::MessageManager::callAsync ([processor = juce::WeakReference<QBXAudioProcessorBase> (this), m = &mapping]
        {
            if (processor != nullptr)
            {
                auto& model = *processor->liveModel;
                model.selectScene (model.browsedGroup, m->custom_value, true);
            }
        });
        return;
    }

    if (mapping.data1 == StateKeys::livePrevGroup)
        live.browsedGroup = juce::jmax (0, live.browsedGroup - 1);
    else if (mapping.data1 == StateKeys::liveNextGroup)
        live.browsedGroup = juce::jmin (juce::LiveModel::numGroups - 1, live.browsedGroup + 1);
    else
        return;

    live.browsedScene = live.browsedGroup == live.activeGroup ? live.activeScene : -1;
}

//==============================================================================
void QBXAudioProcessorBase::liveSceneChanged (int sceneIndex, int groupIndex)
{
    if (const auto* scene = liveModel->getScene (groupIndex, sceneIndex))
        presetManager->loadPreset (scene->preset, false);
}

void QBXAudioProcessorBase::restoreLiveSetAndMappings (const juce::ValueTree& additionalData)
{
    liveModel->loadLiveSet (QBX::fileFromStoredPath (additionalData[StateKeys::lastLiveSetFile].toString()));
    liveModel->selectScene (additionalData[StateKeys::paramSceneGroup], additionalData[StateKeys::paramScene], false);
    midiMappingModel->loadMappings (QBX::fileFromStoredPath (additionalData[StateKeys::lastMidiMappingsFile].toString()));
}

void QBXAudioProcessorBase::saveLiveSetAndMappings()
{
    if (liveSetsEnabled)
        liveModel->saveLiveSet();

    if (midiMappingsEnabled)
        midiMappingModel->saveMappings();
}
