#include "MeterLabels.h"

MeterLabels::MeterLabels (int justificationFlags)
{
    const auto markList = marks();

    for (int i = 0; i < markCount; ++i)
        juce::setUpStyledLabel (*markList[(size_t) i], this, texts[i], juce::Colour (textColour),
                                initialFontHeight, juce::Justification (justificationFlags));
}

MeterLabels::~MeterLabels() = default;

void MeterLabels::resized()
{
    const auto markList = marks();

    for (int i = 0; i < markCount; ++i)
    {
        setBoundsScaled (*markList[(size_t) i], 0.0f, (float) tops[i], (float) labelWidth, (float) labelHeight);
        markList[(size_t) i]->setFont (juce::Font (fontHeight * scale));
    }
}
