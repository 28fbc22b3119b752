#include "TwoValueSliderAttachment.h"

namespace juce
{

TwoValueSliderAttachment::TwoValueSliderAttachment (AudioProcessorValueTreeState& state, const String& minParameterID,
                                                    const String& maxParameterID, Slider& slider)
    : pimpl (std::make_unique<Pimpl> (state, minParameterID, maxParameterID, slider))
{
}

TwoValueSliderAttachment::~TwoValueSliderAttachment() = default;

//==============================================================================
namespace
{
    /** A parameter's range, or JUCE's default range for a parameter the tree lacks. */
    NormalisableRange<float> rangeOf (AudioProcessorValueTreeState& state, const String& id)
    {
        if (auto* parameter = state.getParameter (id))
            return parameter->getNormalisableRange();

        return {};
    }
}

TwoValueSliderAttachment::Pimpl::Pimpl (AudioProcessorValueTreeState& s, const String& minID,
                                        const String& maxID, Slider& sliderToUse)
    : MultiValueAttachedControlBase (s, { minID, maxID }),
      minParamID (minID),
      maxParamID (maxID),
      slider (sliderToUse)
{
    const auto minRange = rangeOf (state, minParamID);
    const auto maxRange = rangeOf (state, maxParamID);

    slider.setRange (minRange.start, maxRange.end, maxRange.interval);
    slider.setSkewFactor (maxRange.skew, false);

    addParameterListeners();
    sendInitialUpdate();
    slider.addListener (this);
}

TwoValueSliderAttachment::Pimpl::~Pimpl()
{
    slider.removeListener (this);
    removeParameterListeners();
}

void TwoValueSliderAttachment::Pimpl::setValue (const String& parameterID, float newValue)
{
    const ScopedValueSetter<bool> ignoring (ignoreCallbacks, true);

    // nudging keeps minimum <= maximum; the other thumb's move is not written back
    if (parameterID == minParamID)
        slider.setMinValue (newValue, sendNotificationSync, true);
    else if (parameterID == maxParamID)
        slider.setMaxValue (newValue, sendNotificationSync, true);
}

void TwoValueSliderAttachment::Pimpl::sliderValueChanged (Slider*)
{
    if (ignoreCallbacks || ModifierKeys::currentModifiers.isRightButtonDown())
        return;

    write (minParamID, (float) slider.getMinValue());
    write (maxParamID, (float) slider.getMaxValue());
}

void TwoValueSliderAttachment::Pimpl::write (const String& parameterID, float newValue)
{
    if (! wouldChange (parameterID, newValue))
        return;

    if (dragging && ! gesturesOpen.contains (parameterID))
    {
        state.getParameter (parameterID)->beginChangeGesture();
        gesturesOpen.add (parameterID);
    }

    setNewUnnormalisedValue (parameterID, newValue);
}

void TwoValueSliderAttachment::Pimpl::sliderDragStarted (Slider*)
{
    dragging = true;
}

void TwoValueSliderAttachment::Pimpl::sliderDragEnded (Slider* s)
{
    // the slider reports a drag's last moves asynchronously, possibly after the drag has
    // ended; whatever the thumbs show now is written while the gestures are still open, so the
    // host records every change of the drag inside them (a later report finds nothing to change)
    sliderValueChanged (s);
    dragging = false;

    for (const auto& id : gesturesOpen)
        state.getParameter (id)->endChangeGesture();

    gesturesOpen.clear();
}

} // namespace juce
