#pragma once

#include "ui/widgets/QBXComponentBase.h"
#include "ui/widgets/QBXLabel.h"
#include "ui/widgets/ScaledImageComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Binds a combo box to a choice parameter of the tree; a parameter ID the tree lacks gives an
    attachment that does nothing. */
std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>
    makeComboBoxAttachment (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterID,
                            juce::ComboBox& comboBox);

/** The product's mode selector for a choice parameter: the chosen mode's name with a small
    down arrow; a press anywhere on it opens the list of modes. The combo box that holds the
    items and the choice is never shown itself.

    The owner adds the items to comboBox (ids from 1, in the parameter's order) and then calls
    attachToParameter. Message thread only. */
class MorvekComboBox : public juce::QBXComponentBase
{
public:
    explicit MorvekComboBox (juce::AudioProcessorValueTreeState& tree);
    ~MorvekComboBox() override;

    /** Binds the control to a choice parameter; the label shows the current choice at once. */
    void attachToParameter (const juce::String& parameterID);

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    // the control's parts in unscaled units
    static constexpr int width = 101, height = 28;
    static constexpr int labelWidth = 80;
    static constexpr int arrowX = 85, arrowY = 12;
    static constexpr float labelFontHeight = 16.0f;

    juce::AudioProcessorValueTreeState& valueTreeState;
    QBX::ScaledImageComponent arrowImage;
    juce::QBXLabel label;
    juce::ComboBox comboBox;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> attachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorvekComboBox)
};
