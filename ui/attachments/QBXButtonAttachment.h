#pragma once

#include "ui/widgets/QBXImageButton.h"

namespace juce
{

/** Ties a QBXSimpleImageButton to one parameter of the parameter tree through JUCE's button
    attachment, and tells the button its parameter. Destroy it before the button. Message
    thread only. */
class QBXSimpleImageButton::ButtonAttachment
{
public:
    ButtonAttachment (AudioProcessorValueTreeState& tree, const String& parameterID,
                      QBXSimpleImageButton& button);
    ~ButtonAttachment();

    std::unique_ptr<AudioProcessorValueTreeState::ButtonAttachment> attachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonAttachment)
};

} // namespace juce
