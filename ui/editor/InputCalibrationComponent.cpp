/*
 * Draws the calibration overlay in the shared overlay look and passes Cancel to its listener. The
 * owner writes progress, complete and message directly. paint reads complete and message on each
 * repaint, while the bar polls progress on its own timer. The bar's visibility follows the
 * overlay's, and the timer callback hides the overlay once and stops.
 */
#include "InputCalibrationComponent.h"
#include "OverlayPanelLook.h"

namespace juce
{

InputCalibrationComponent::InputCalibrationComponent()
{
    progressBar.setColour (ProgressBar::backgroundColourId, Colour (progressBackgroundColour));
    progressBar.setColour (ProgressBar::foregroundColourId, Colour (progressForegroundColour));
    addChildComponent (progressBar);

    cancelButton.setButtonText ("Cancel");
    OverlayPanelLook::setUpButtonColours (cancelButton);
    cancelButton.addListener (this);
    addAndMakeVisible (cancelButton);
}

InputCalibrationComponent::~InputCalibrationComponent()
{
    cancelButton.removeListener (this);
}

String InputCalibrationComponent::getLineText() const
{
    // Once complete is set, the instruction text is ignored until complete is cleared.
    return complete ? "Process complete" : message;
}

void InputCalibrationComponent::paint (Graphics& g)
{
    using namespace OverlayPanelLook;
    fillBackground (g, getLocalBounds());
    drawLine (g, getLineText(), rowAt (*this, rowTop (getHeight(), rowPitchRatio, lineRow)),
              (float) getHeight() * textHeightRatio);
}

void InputCalibrationComponent::resized()
{
    using namespace OverlayPanelLook;
    const auto w = getWidth();
    const auto h = getHeight();

    // With a 600 by 400 panel, the bar is 300 wide and 28 tall.
    progressBar.setSize ((int) ((float) w * progressBarWidthRatio), (int) ((float) h * buttonHeightRatio));
    // Centring first sets the horizontal position; the next line keeps that x and moves the bar's
    // top to grid row 3.2, about 166 pixels down in a 400-pixel panel.
    progressBar.setCentrePosition (w / 2, h / 2);
    progressBar.setTopLeftPosition (progressBar.getX(), rowTop (h, rowPitchRatio, progressBarRow));

    placeButton (cancelButton, *this);
}

void InputCalibrationComponent::visibilityChanged()
{
    // the bar's 30 ms timer runs while the bar itself is visible, whether the overlay shows or not
    progressBar.setVisible (isVisible());
}

void InputCalibrationComponent::buttonClicked (Button* button)
{
    // without a listener nobody could stop the calibration, so the overlay stays
    if (button != &cancelButton || listener == nullptr)
        return;

    listener->inputCalibrationCancelled();
    // The overlay hides only after the listener has been told.
    setVisible (false);
}

void InputCalibrationComponent::timerCallback()
{
    setVisible (false);
    // Stopping at the first firing makes the timer a one-shot delay before hiding.
    stopTimer();
}

} // namespace juce
