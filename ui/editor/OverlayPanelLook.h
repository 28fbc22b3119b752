#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The one look that the editor's overlay panels (MIDI views, calibration overlay) share: a
    translucent black layer over the editor and white lines of text sized from the panel's
    height, with a button centred below them. Plain drawing helpers; message thread only. */
namespace OverlayPanelLook
{
    inline constexpr juce::uint32 fillColour = 0xff000000;
    inline constexpr float fillOpacity = 0.8f;
    inline constexpr juce::uint32 textColour = 0xffffffff;

    /** Text height as a share of the panel's height. */
    inline constexpr float textHeightRatio = 0.05f;

    /** A text row's height and a button's size as shares of the panel. */
    inline constexpr float rowHeightRatio = 0.1f;
    inline constexpr float buttonWidthRatio = 0.1f;
    inline constexpr float buttonHeightRatio = 0.07f;

    /** Rows and buttons sit on a grid of this share of the panel's height. */
    inline constexpr float rowPitchRatio = 0.13f;

    /** The button's top, in rows of that grid. */
    inline constexpr float buttonRow = 5.6f;

    /** The colours of the overlays' plain text buttons. */
    inline constexpr juce::uint32 buttonColour = 0xff000000;
    inline constexpr juce::uint32 buttonOnColour = 0xffc0c0c0;

    /** int (height x factor x row), in single precision and truncated, as every overlay
        places its rows. */
    inline int rowTop (int height, float factor, float row) noexcept
    {
        return (int) ((float) height * factor * row);
    }

    inline void fillBackground (juce::Graphics& g, juce::Rectangle<int> area)
    {
        g.setColour (juce::Colour (fillColour).withMultipliedAlpha (fillOpacity));
        g.fillRect (area);
    }

    /** One centred line of white text, cut with an ellipsis when it does not fit. */
    inline void drawLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> row, float fontHeight)
    {
        g.setColour (juce::Colour (textColour));
        g.setFont (juce::Font (fontHeight));
        g.drawText (text, row, juce::Justification::centred, true);
    }

    /** The row of text whose top is at y, across the whole panel. */
    inline juce::Rectangle<int> rowAt (const juce::Component& panel, int y)
    {
        return { 0, y, panel.getWidth(), (int) ((float) panel.getHeight() * rowHeightRatio) };
    }

    inline void setUpButtonColours (juce::Button& button)
    {
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (buttonColour));
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (buttonOnColour));
    }

    /** The overlay's button: its size from the panel's, centred, then its top on the button row. */
    inline void placeButton (juce::Component& button, const juce::Component& panel)
    {
        const auto w = panel.getWidth();
        const auto h = panel.getHeight();
        button.setSize ((int) ((float) w * buttonWidthRatio), (int) ((float) h * buttonHeightRatio));
        button.setCentrePosition (w / 2, h / 2);
        button.setTopLeftPosition (button.getX(), rowTop (h, rowPitchRatio, buttonRow));
    }
}
