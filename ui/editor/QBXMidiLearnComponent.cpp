#include "QBXMidiLearnComponent.h"
#include "OverlayPanelLook.h"

namespace juce
{

QBXMidiLearnComponent::QBXMidiLearnComponent (MidiMappingModel* mappingModel)
    : model (mappingModel)
{
    cancelButton.setButtonText ("Cancel");
    OverlayPanelLook::setUpButtonColours (cancelButton);
    cancelButton.addListener (this);
    addAndMakeVisible (cancelButton);
}

QBXMidiLearnComponent::~QBXMidiLearnComponent()
{
    cancelButton.removeListener (this);
}

void QBXMidiLearnComponent::showDetected (const String& type, int newNumber, const String& name)
{
    if (isTimerRunning())
        return;

    typeText = type;
    number = newNumber;
    nameText = name.isNotEmpty() ? "(" + name + ")" : String();
    detected = true;
    repaint();
    startTimer (detectedShowMilliseconds);
}

String QBXMidiLearnComponent::getLineText() const
{
    if (! detected)
        return "Listening...";

    return typeText + " #" + String (number) + " " + nameText + " detected";
}

void QBXMidiLearnComponent::paint (Graphics& g)
{
    OverlayPanelLook::fillBackground (g, getLocalBounds());
    OverlayPanelLook::drawLine (g, getLineText(),
                                OverlayPanelLook::rowAt (*this, OverlayPanelLook::rowTop (getHeight(), lineRowRatio, lineRow)),
                                (float) getHeight() * OverlayPanelLook::textHeightRatio);
}

void QBXMidiLearnComponent::resized()
{
    OverlayPanelLook::placeButton (cancelButton, *this);
}

void QBXMidiLearnComponent::buttonClicked (Button* button)
{
    if (button != &cancelButton)
        return;

    if (onCancel)
        onCancel();

    setVisible (false);
}

void QBXMidiLearnComponent::timerCallback()
{
    setVisible (false);
    stopTimer();
}

} // namespace juce
