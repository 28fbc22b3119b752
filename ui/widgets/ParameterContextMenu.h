#pragma once

#include "processor/QBXMidiMapping.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** The right-click menu of a parameter-bound control: the parameter's name and, when enabled,
    "MIDI learn...". The menu opens asynchronously; a choice arrives after show() has returned,
    and not at all once the menu's owner is gone. Message thread only. */
class ParameterContextMenu
{
public:
    explicit ParameterContextMenu (juce::Component* owningControl);
    ~ParameterContextMenu();

    /** Rebuilds the menu for the parameter and opens it at a rectangle in screen coordinates. */
    void show (juce::Rectangle<int> screenArea, juce::RangedAudioParameter* parameter);

    /** What a choice from the menu does (0: dismissed). */
    void handleChoice (int itemId, juce::RangedAudioParameter* parameter);

    static constexpr int midiLearnItemId = 100;
    static constexpr int maxNameLength = 28;

    std::function<void (juce::QBXMidiMapping)> onMidiLearn;
    juce::Component* owner;
    bool learnItemEnabled = false;
    juce::LookAndFeel_V4 menuLookAndFeel;
    juce::PopupMenu menu;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (ParameterContextMenu)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterContextMenu)
};
