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
    hideAt = Time::getMillisecondCounter() + (uint32) detectedShowMilliseconds;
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
    // JUCE's timer thread may count a wait that began before the timer started, so the
    // callback can come a few hundred milliseconds early: wait out the rest.
    // (a signed difference, so the counter's wrap after 49 days changes nothing)
    const auto left = (int32) (hideAt - Time::getMillisecondCounter());

    if (left > 0)
    {
        startTimer (left);
        return;
    }

    setVisible (false);
    stopTimer();
}

} // namespace juce
