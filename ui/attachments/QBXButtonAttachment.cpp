/*
 * Wraps JUCE's button attachment, which keeps the button and the parameter in step, and also hands
 * the button the tree's parameter object; the attachment is owned here and released with this
 * object.
 */
#include "QBXButtonAttachment.h"

namespace juce
{

QBXSimpleImageButton::ButtonAttachment::ButtonAttachment (AudioProcessorValueTreeState& tree,
                                                          const String& parameterID,
                                                          QBXSimpleImageButton& button)
    : attachment (std::make_unique<AudioProcessorValueTreeState::ButtonAttachment> (tree, parameterID, button))
{
    button.setParameter (tree.getParameter (parameterID));
}

QBXSimpleImageButton::ButtonAttachment::~ButtonAttachment() = default;

} // namespace juce
