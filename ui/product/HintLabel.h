#pragma once

#include "ui/widgets/QBXLabel.h"

/** The editor's hint line: a label that always shows its whole text. A hint that fits in the
    hint font, on as many lines as the label's height holds, is drawn in that font; a longer
    one is drawn in the largest smaller font that shows all of it (no "..." at the end), never
    below minimumShrink of the hint font.

    Message thread only. */
class HintLabel : public juce::QBXLabel
{
public:
    HintLabel() = default;

    /** The font every hint that fits is drawn in; the one it shrinks from. */
    void setHintFont (const juce::Font& font);
    const juce::Font& getHintFont() const noexcept { return hintFont; }

    /** Whether the label's look-and-feel, drawing the text in this font, shows all of it
        inside the label's text area. */
    bool showsWholeText (const juce::Font& font);

    void textWasChanged() override;
    void resized() override;

    static constexpr float shrinkStep = 0.0125f;   // of the hint font's height: 0.25 at 20
    static constexpr float minimumShrink = 0.7f;

private:
    void fitFont();

    juce::Font hintFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HintLabel)
};
