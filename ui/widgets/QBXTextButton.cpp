/*
 * Gives a text button its own look-and-feel, whose font height resized() resets each time:
 * fontHeight when set, otherwise half the button's height.
 */
#include "QBXTextButton.h"

namespace juce
{

Font QBXTextButtonLookAndFeel::getTextButtonFont (TextButton&, int)
{
    return Font (textHeight);
}

QBXTextButton::QBXTextButton (const String& buttonName) : TextButton (buttonName)
{
    setLookAndFeel (&lookAndFeel);
}

QBXTextButton::~QBXTextButton()
{
    // Detaches the look-and-feel here, before the lookAndFeel member that the button points at is
    // destroyed.
    setLookAndFeel (nullptr);
}

void QBXTextButton::resized()
{
    TextButton::resized();
    lookAndFeel.textHeight = fontHeight != automaticFontHeight ? fontHeight
                                                               : (float) getHeight() * 0.5f;
}

} // namespace juce
