#include "HintLabel.h"

namespace
{
    juce::String withoutWhitespace (const juce::String& text)
    {
        return text.removeCharacters (" \t\r\n");
    }
}

void HintLabel::setHintFont (const juce::Font& font)
{
    hintFont = font;
    fitFont();
}

bool HintLabel::showsWholeText (const juce::Font& font)
{
    // the arrangement the look-and-feel's label drawing makes: the text fitted into the
    // text area on as many lines of the font as the area holds, cut with "..." when too long
    const auto area = getLookAndFeel().getLabelBorderSize (*this).subtractedFrom (getLocalBounds());
    const auto text = getText();

    if (text.isEmpty())
        return true;

    if (area.isEmpty())
        return false;

    juce::GlyphArrangement arrangement;
    arrangement.addFittedText (font, text, (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                               (float) area.getHeight(), getJustificationType(),
                               juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                               getMinimumHorizontalScale());

    juce::String shown;

    for (const auto& glyph : arrangement)
        shown += juce::String::charToString (glyph.getCharacter());

    // a tenth of a pixel for the rounding of glyph positions
    const auto inside = area.toFloat().expanded (0.1f).contains (arrangement.getBoundingBox (0, -1, false));
    return inside && withoutWhitespace (shown) == withoutWhitespace (text);
}

void HintLabel::textWasChanged()
{
    fitFont();
}

void HintLabel::resized()
{
    juce::QBXLabel::resized();
    fitFont();
}

void HintLabel::fitFont()
{
    const auto steps = juce::roundToInt ((1.0f - minimumShrink) / shrinkStep);

    for (int i = 0; i < steps; ++i)
    {
        const auto font = hintFont.withHeight (hintFont.getHeight() * (1.0f - shrinkStep * (float) i));

        if (showsWholeText (font))
        {
            setFont (font);
            return;
        }
    }

    setFont (hintFont.withHeight (hintFont.getHeight() * minimumShrink));
}
