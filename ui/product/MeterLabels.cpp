/*
 * Builds and lays out the seven dB marks of one meter's labels column. The constructor styles each
 * label with its text from the layout table and the caller's justification, and resized() places
 * them at the table's tops and sets their font.
 */
#include "MeterLabels.h"

#include "KestruneMorvekDefaultLookAndFeel.h"

namespace L = MorvekEditorLayout;

MeterLabels::MeterLabels (int justificationFlags)
{
    const auto markList = marks();

    for (int i = 0; i < L::meterMarkCount; ++i)
        juce::setUpStyledLabel (*markList[(size_t) i], this, L::meterMarkTexts[i],
                                juce::Colour (KestruneMorvekDefaultLookAndFeel::captionColour),
                                initialFontHeight, juce::Justification (justificationFlags));
}

MeterLabels::~MeterLabels() = default;

void MeterLabels::resized()
{
    const auto markList = marks();

    for (int i = 0; i < L::meterMarkCount; ++i)
    {
        setBoundsScaled (*markList[(size_t) i], 0.0f, (float) L::meterMarkTops[i], (float) L::meterMarkWidth,
                         (float) L::meterMarkHeight);
        // This replaces the constructor's 16-unit font with fontHeight scaled to the window, so
        // initialFontHeight only holds until the first layout.
        markList[(size_t) i]->setFont (juce::Font (fontHeight * scale));
    }
}
