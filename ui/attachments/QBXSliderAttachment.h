#pragma once

#include "ui/widgets/QBXSlider.h"

namespace juce
{

/** Ties a QBXSlider to one parameter of the parameter tree through JUCE's slider attachment.
    Destroy it before the slider. Message thread only. */
class QBXSlider::SliderAttachment
{
public:
    SliderAttachment() = default;
    ~SliderAttachment();

    std::unique_ptr<SliderParameterAttachment> attachment;   // none when the tree lacks the ID

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderAttachment)
};

/** Binds the slider to the tree's parameter with the ID: JUCE's attachment gives the slider the
    parameter's range, texts and default; the slider learns its parameter; JUCE's own
    double-click-to-default is switched off, because the slider's own reset click replaces it. */
std::unique_ptr<QBXSlider::SliderAttachment> makeSliderAttachment (AudioProcessorValueTreeState& tree,
                                                                   const String& parameterID,
                                                                   QBXSlider& slider);

} // namespace juce
