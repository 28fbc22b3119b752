// The input calibration overlay.

#include "ui/editor/InputCalibrationComponent.h"

#include "support/PanelRender.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

using namespace juce;

namespace
{
    struct CancelCounter : InputCalibrationListener
    {
        void inputCalibrationCancelled() override { ++cancels; }
        int cancels = 0;
    };
}

TEST (CalibrationOverlay, layoutAndDrawingAtTheEditorSize)
{
    InputCalibrationComponent overlay;
    overlay.setBounds (0, 0, 1300, 665);

    EXPECT_EQ (overlay.progressBar.getBounds(), Rectangle<int> (325, 276, 650, 46));
    EXPECT_EQ (overlay.cancelButton.getBounds(), Rectangle<int> (585, 484, 130, 46));
    EXPECT_EQ (overlay.cancelButton.getButtonText(), "Cancel");
    EXPECT_EQ (overlay.getLineText(), "Play instrument, strum chords...");

    const auto image = renderPanel (overlay);
    keepRenderForLooking (image, "calibration");

    // the instruction's row: int (665 x 0.13 x 2) = 172, 66 high, and white text nowhere above it
    EXPECT_GT (countLightPixels (image, { 0, 172, 1300, 66 }), 200);
    EXPECT_EQ (countLightPixels (image, { 0, 0, 1300, 172 }), 0);

    overlay.complete = true;
    EXPECT_EQ (overlay.getLineText(), "Process complete");
}

TEST (CalibrationOverlay, cancelTellsTheListenerAndHidesButStaysWithoutOne)
{
    InputCalibrationComponent overlay;
    overlay.setVisible (true);

    overlay.buttonClicked (&overlay.cancelButton);
    EXPECT_TRUE (overlay.isVisible()) << "nobody was told, so the overlay must stay";

    CancelCounter counter;
    overlay.listener = &counter;
    overlay.buttonClicked (&overlay.cancelButton);
    EXPECT_EQ (counter.cancels, 1);
    EXPECT_FALSE (overlay.isVisible());
}

TEST (CalibrationOverlay, itsProgressBarIsVisibleOnlyWhileTheOverlayIs)
{
    // a visible progress bar runs a 30 ms timer, even inside a hidden overlay
    InputCalibrationComponent overlay;
    EXPECT_FALSE (overlay.progressBar.isVisible());

    overlay.setVisible (true);
    EXPECT_TRUE (overlay.progressBar.isVisible());

    CancelCounter counter;
    overlay.listener = &counter;
    overlay.buttonClicked (&overlay.cancelButton);
    EXPECT_FALSE (overlay.progressBar.isVisible());
}

TEST (CalibrationOverlay, progressStartsAtZeroWhateverTheMemoryHeld)
{
    // built over memory full of a pattern that is no sensible progress, as a heap block
    // reused from earlier objects can be
    alignas (InputCalibrationComponent) unsigned char storage[sizeof (InputCalibrationComponent)];
    std::memset (storage, 0x7f, sizeof (storage));

    auto* overlay = new (storage) InputCalibrationComponent();
    EXPECT_EQ (overlay->progress, 0.0);

    overlay->setBounds (0, 0, 1300, 665);
    const auto bar = overlay->progressBar.createComponentSnapshot (overlay->progressBar.getLocalBounds());
    keepRenderForLooking (bar, "calibration-progress");

    // an empty bar: its right half shows only the background grey, no foreground
    const Colour foreground (InputCalibrationComponent::progressForegroundColour);
    int foregroundPixels = 0;

    for (int y = 4; y < bar.getHeight() - 4; ++y)
        for (int x = bar.getWidth() / 2 + 40; x < bar.getWidth() - 4; ++x)
            if (bar.getPixelAt (x, y) == foreground)
                ++foregroundPixels;

    EXPECT_EQ (foregroundPixels, 0);
    overlay->~InputCalibrationComponent();
}
