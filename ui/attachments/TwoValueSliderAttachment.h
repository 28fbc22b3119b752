#pragma once

#include "MultiValueAttachedControlBase.h"

namespace juce
{

/** Binds a two-value slider to two parameters: its lower thumb to a "minimum" parameter and its
    upper thumb to a "maximum" one. The slider takes the minimum parameter's range start and the
    maximum parameter's range end, interval and skew. Values the attachment puts into the slider
    are never sent back, and nothing is written while the right mouse button is down. A drag
    opens a change gesture on a parameter when it first changes it, and ends the gestures it
    opened when it ends, every change of the drag inside them: a host in touch mode writes
    whatever a gesture spans, so an edge the drag did not move gets no gesture, and a click
    that changes nothing writes nothing. Host changes from other threads reach the slider on
    the message thread.

    Create and destroy on the message thread, and destroy it before the slider. */
class TwoValueSliderAttachment
{
public:
    TwoValueSliderAttachment (AudioProcessorValueTreeState& state, const String& minParameterID,
                              const String& maxParameterID, Slider& slider);
    ~TwoValueSliderAttachment();

    class Pimpl;

private:
    std::unique_ptr<Pimpl> pimpl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwoValueSliderAttachment)
};

class TwoValueSliderAttachment::Pimpl : public MultiValueAttachedControlBase,
                                        public Slider::Listener
{
public:
    Pimpl (AudioProcessorValueTreeState& state, const String& minParameterID,
           const String& maxParameterID, Slider& slider);
    ~Pimpl() override;

    void setValue (const String& parameterID, float newValue) override;

    void sliderValueChanged (Slider*) override;
    void sliderDragStarted (Slider*) override;
    void sliderDragEnded (Slider*) override;

    const String minParamID, maxParamID;
    Slider& slider;
    bool ignoreCallbacks = false;   // message thread only, like everything that touches the slider

private:
    /** Writes one parameter, opening its gesture first when a drag first changes it. */
    void write (const String& parameterID, float newValue);

    bool dragging = false;
    StringArray gesturesOpen;       // the parameters whose gesture the drag under way opened, in order

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pimpl)
};

} // namespace juce
