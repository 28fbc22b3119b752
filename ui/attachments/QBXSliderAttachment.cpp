/*
 * Binds a slider to a parameter. The JUCE attachment is made only when the tree has the ID, but
 * the slider is told its parameter either way, so an unknown ID leaves a slider with no binding.
 */
#include "QBXSliderAttachment.h"

namespace juce
{

QBXSlider::SliderAttachment::~SliderAttachment() = default;

std::unique_ptr<QBXSlider::SliderAttachment> makeSliderAttachment (AudioProcessorValueTreeState& tree,
                                                                   const String& parameterID,
                                                                   QBXSlider& slider)
{
    auto result = std::make_unique<QBXSlider::SliderAttachment>();
    auto* parameter = tree.getParameter (parameterID);

    if (parameter != nullptr)
        result->attachment = std::make_unique<SliderParameterAttachment> (*parameter, slider, tree.undoManager);

    // This runs with null too when the tree lacks the ID.
    slider.setParameter (parameter);
    // This turns JUCE's double-click reset off while keeping the slider's stored return value and
    // the Alt modifier.
    slider.setDoubleClickReturnValue (false, slider.getDoubleClickReturnValue(), ModifierKeys::altModifier);
    return result;
}

} // namespace juce
