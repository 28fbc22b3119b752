#pragma once

#include "ui/widgets/QBXTextButton.h"

namespace juce
{

/** Told when the user cancels an input calibration. */
class InputCalibrationListener
{
public:
    virtual ~InputCalibrationListener() = default;
    virtual void inputCalibrationCancelled() = 0;
};

/** The overlay of an input calibration: an instruction, a progress bar and Cancel, which
    tells the listener and hides the overlay. Message thread only. */
class InputCalibrationComponent : public Component,
                                  public Button::Listener,
                                  private Timer
{
public:
    InputCalibrationComponent();
    ~InputCalibrationComponent() override;

    void paint (Graphics& g) override;
    void resized() override;

    /** The progress bar is visible exactly while the overlay is. */
    void visibilityChanged() override;

    void buttonClicked (Button* button) override;
    void buttonStateChanged (Button*) override {}

    /** The line the overlay shows now. */
    String getLineText() const;

    /** Rows of the instruction line and the progress bar, in shares of the height. */
    static constexpr float lineRow = 2.0f;
    static constexpr float progressBarRow = 3.2f;
    static constexpr float progressBarWidthRatio = 0.5f;

    static constexpr uint32 progressBackgroundColour = 0xff808080;
    static constexpr uint32 progressForegroundColour = 0xff3c3c3c;

    /** What the progress bar shows, from 0 to 1; the progress bar reads it on its own timer,
        which runs only while the overlay is visible. */
    double progress = 0.0;
    ProgressBar progressBar { progress };

    /** Show "Process complete" instead of the instruction. */
    bool complete = false;

    InputCalibrationListener* listener = nullptr;
    QBXTextButton cancelButton { {} };
    String message { "Play instrument, strum chords..." };

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InputCalibrationComponent)
};

} // namespace juce
