#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{

/** The text button's look: V4 with a plain font of a set height, whatever the button's size. */
class QBXTextButtonLookAndFeel : public LookAndFeel_V4
{
public:
    Font getTextButtonFont (TextButton&, int buttonHeight) override;

    float textHeight = 32.0f;
};

/** A text button that draws its text at half its height (or at a fixed height when
    fontHeight is set). Owns its look-and-feel. Message thread only. */
class QBXTextButton : public TextButton
{
public:
    explicit QBXTextButton (const String& buttonName);
    ~QBXTextButton() override;

    void resized() override;

    /** Text height in pixels; automaticFontHeight means half the button's height. */
    static constexpr float automaticFontHeight = -1.0f;
    float fontHeight = automaticFontHeight;

    QBXTextButtonLookAndFeel lookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXTextButton)
};

} // namespace juce
