#include "QBXTempoBoxComponent.h"

namespace juce
{

namespace
{
    constexpr int hoverBubbleTimeoutMs = 2000;
}

QBXTempoBoxComponent::QBXTempoBoxComponent()
{
    image.addMouseListener (this, false);
    image.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (image);

    valueLabel.setText (String ((int) initialTempo), dontSendNotification);
    valueLabel.setJustificationType (Justification::centred);
    addAndMakeVisible (valueLabel);

    // no filmstrip: the slider draws nothing, the look only serves its set-up
    lookAndFeel = std::make_unique<QBXLookAndFeel> (String(), 0, false);
    QBXSlider::setUpCommon (slider, this, lookAndFeel.get(), Slider::RotaryVerticalDrag);

    // the value is on show in the label: no bubble
    slider.setPopupDisplayEnabled (false, false, nullptr, hoverBubbleTimeoutMs);
    slider.setRange (minimumTempo, maximumTempo, 1.0);
    slider.setValue (initialTempo, sendNotificationAsync);
    // the slider's own speed, which holds for every drag (a plain JUCE setting would be
    // replaced by the default speed at the next press)
    slider.setDragSensitivity (dragSensitivity);
    slider.onValueChange = [this] { tempoChangedBySlider(); };
}

QBXTempoBoxComponent::~QBXTempoBoxComponent()
{
    image.removeMouseListener (this);
    slider.setLookAndFeel (nullptr);
}

void QBXTempoBoxComponent::tempoChangedBySlider()
{
    const auto tempo = slider.getValue();
    valueLabel.setText (String ((int) tempo), sendNotification);

    if (listener != nullptr)
        listener->tempoChanged ((float) tempo);

    if (onTempoChange)
        onTempoChange ((float) tempo);
}

void QBXTempoBoxComponent::mouseDoubleClick (const MouseEvent& e)
{
    if (e.eventComponent == this)
        slider.mouseDoubleClick (e);
}

void QBXTempoBoxComponent::resized()
{
    const auto picture = image.getImage();
    const auto w = picture.isValid() ? picture.getWidth() : 0;
    const auto h = picture.isValid() ? picture.getHeight() : 0;

    setBoundsScaled (image, 0, -1, w, h);
    setBoundsScaled (valueLabel, w, valueY, valueWidth, valueHeight);
    setBoundsScaled (slider, w, valueY, valueWidth, valueHeight);
    valueLabel.setFont (Font ((float) getWidth() * valueFontRatio));
}

} // namespace juce
