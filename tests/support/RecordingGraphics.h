#pragma once

// Paints a component into an image through the software renderer and records every glyph it
// draws with its font height and where its baseline starts: text checks that hold whatever
// the font's pixels look like.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

struct DrawnGlyph
{
    float fontHeight;
    juce::Point<float> origin;   // start of the glyph on its baseline, in the component
    int glyphNumber = -1;        // in the font's typeface
};

class RecordingContext : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    void setFont (const juce::Font& newFont) override
    {
        font = newFont;
        juce::LowLevelGraphicsSoftwareRenderer::setFont (newFont);
    }

    void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override
    {
        glyphs.push_back ({ font.getHeight(), juce::Point<float> (transform.getTranslationX(), transform.getTranslationY()),
                            glyphNumber });
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
    }

    juce::Font font;
    std::vector<DrawnGlyph> glyphs;
};

/** The component's own painting (children included) at its size; glyphs in its coordinates. */
inline std::vector<DrawnGlyph> paintAndRecord (juce::Component& component, juce::Image* picture = nullptr)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    RecordingContext context (image);
    {
        juce::Graphics g (context);
        component.paintEntireComponent (g, false);
    }

    if (picture != nullptr)
        *picture = image;

    return context.glyphs;
}
