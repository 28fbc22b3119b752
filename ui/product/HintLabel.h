#pragma once

#include "ui/widgets/QBXLabel.h"

/** The editor's hint line: a label that shows the whole of its text. A hint that fits in the
    hint font, on as many lines as the label's height holds, is drawn in that font; a longer
    one in the largest smaller font that shows all of it (no "..." at the end), but never
    below minimumShrink of the hint font, the size of the small captions: a text too long even
    then is cut as any label cuts it.

    Message thread only. */
class HintLabel : public juce::QBXLabel
{
public:
    HintLabel() = default;

    /** The font every hint that fits is drawn in; the one it shrinks from. */
    void setHintFont (const juce::Font& font);
    const juce::Font& getHintFont() const noexcept { return hintFont; }

    void textWasChanged() override;
    void resized() override;

    static constexpr float shrinkStep = 0.0125f;   // of the hint font's height: 0.25 at 20
    static constexpr float minimumShrink = 0.8f;

private:
    void fitFont();

    /** Whether the label's look-and-feel, drawing the text in this font, shows all of it
        inside the label's text area. */
    bool showsWholeText (const juce::Font& font);

    juce::Font hintFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HintLabel)
};
