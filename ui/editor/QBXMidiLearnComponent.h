#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiMappingModel;

namespace juce
{

/** The overlay shown while a MIDI learn waits: "Listening...", then what was detected for
    1.5 s before it hides itself; Cancel gives up the learn. Message thread only. */
class QBXMidiLearnComponent : public Component,
                              public Button::Listener,
                              private Timer
{
public:
    explicit QBXMidiLearnComponent (MidiMappingModel* mappingModel);
    ~QBXMidiLearnComponent() override;

    /** Shows what a learn found ("CC", "PC" or "Note", its number and a note name or
        nothing), then hides the panel after detectedShowMilliseconds. While that time runs,
        further calls change nothing. */
    void showDetected (const String& type, int number, const String& name);

    /** The text the panel shows now. */
    String getLineText() const;

    void paint (Graphics& g) override;
    void resized() override;
    void buttonClicked (Button* button) override;
    void buttonStateChanged (Button*) override {}

    static constexpr int detectedShowMilliseconds = 1500;

    /** The text row's top in shares of the panel's height. */
    static constexpr float lineRowRatio = 0.18f;
    static constexpr float lineRow = 2.0f;

    /** Run when Cancel is pressed, before the panel hides. */
    std::function<void()> onCancel;

    String typeText;
    int number = -1;
    String nameText;

    /** Show the detected line instead of "Listening..."; the editor clears it when it shows
        the panel for a new learn. */
    bool detected = false;

    MidiMappingModel* model = nullptr;
    TextButton cancelButton;

private:
    void timerCallback() override;

    /** The millisecond counter at which the detected line's show time ends. */
    uint32 hideAt = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXMidiLearnComponent)
};

} // namespace juce
