/*
 * Builds the mode selector: a visible label and down arrow over a hidden combo box that holds the
 * items. The attachment keeps the combo box and the parameter in step, and the combo box's
 * onChange copies its text into the label, which is the only way the label changes after
 * construction. A press on the control opens the hidden box's popup.
 */
#include "MorvekComboBox.h"

#include "BinaryData.h"
#include "ui/widgets/MenuOpening.h"

std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>
    makeComboBoxAttachment (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterID,
                            juce::ComboBox& comboBox)
{
    return std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (tree, parameterID, comboBox);
}

MorvekComboBox::MorvekComboBox (juce::AudioProcessorValueTreeState& tree)
    : valueTreeState (tree)
{
    juce::setUpLabel (label, this, "Undefined", juce::Justification::left);

    // decoded once per process and shared by every selector of every editor
    arrowImage.setImage (juce::ImageCache::getFromMemory (BinaryData::dropdown_arrow_down_png,
                                                          BinaryData::dropdown_arrow_down_pngSize));
    // The arrow lets presses fall through to this control, so clicking the arrow reaches mouseDown
    // as well.
    arrowImage.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (arrowImage);

    // Listening to the combo box and its children as well sends any press that lands on them to
    // this control's mouseDown.
    comboBox.addMouseListener (this, true);
    comboBox.onChange = [this] { label.setText (comboBox.getText(), juce::dontSendNotification); };
    addChildComponent (comboBox);
}

MorvekComboBox::~MorvekComboBox()
{
    // the attachment goes first, while the combo box it listens to still exists
    attachment.reset();
    comboBox.removeMouseListener (this);
}

void MorvekComboBox::attachToParameter (const juce::String& parameterID)
{
    // The old attachment is destroyed before the new one is made, so the combo box is never bound
    // to two parameters at once.
    attachment.reset();
    attachment = makeComboBoxAttachment (valueTreeState, parameterID, comboBox);
}

void MorvekComboBox::mouseDown (const juce::MouseEvent&)
{
    QBX::MenuOpening::openWithTheKeyboard (*this, [this] { comboBox.showPopup(); });
}

void MorvekComboBox::resized()
{
    const auto arrow = arrowImage.getImage();

    setBoundsScaled (comboBox, 0, 0, width, height);
    // The arrow takes its size from the decoded image rather than a constant, so an image that
    // fails to decode gives an arrow of 0 x 0.
    setBoundsScaled (arrowImage, arrowX, arrowY, arrow.getWidth(), arrow.getHeight());
    setBoundsScaled (label, 0, 0, labelWidth, height);

    label.setFont (juce::Font (labelFontHeight * scale));
}
