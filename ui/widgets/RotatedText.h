#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** One line of text turned a quarter turn anticlockwise, reading from bottom to top (the
    section titles). The owner writes the three fields. Message thread only. */
class RotatedText : public juce::Component
{
public:
    RotatedText() = default;

    void paint (juce::Graphics& g) override;

    juce::Font font { 16.0f };
    juce::String text;
    juce::Colour colour { 0x00000000 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotatedText)
};

} // namespace QBX
