/*
 * Paints the tips overlay into one offscreen ARGB image on every paint and then draws that image,
 * so spotlight holes can be cut out of the shade by clearing pixels. Positions come from
 * MorvekEditorLayout::TipsOverlay in unscaled units and are multiplied by the component's scale.
 * resized caches the close and panel rectangles that paint and mouseDown both use. The check box
 * is a child image button that toggles on click.
 */
#include "WelcomeViewComponentB.h"

#include "BinaryData.h"
#include "MorvekEditorLayout.h"

#include <cmath>

namespace
{
    namespace T = MorvekEditorLayout::TipsOverlay;

    /** A box of the layout in pixels at a scale. */
    juce::Rectangle<float> scaled (const MorvekEditorLayout::Box& box, float s)
    {
        // Each field is multiplied separately, and nothing is rounded here.
        return { (float) box.x * s, (float) box.y * s, (float) box.width * s, (float) box.height * s };
    }

    juce::Image embeddedImage (const void* data, int size)
    {
        return juce::ImageFileFormat::loadFrom (data, (size_t) size);
    }

    /** A rectangle with each value rounded to the nearest whole number, halves to even. */
    juce::Rectangle<int> roundedToEven (juce::Rectangle<float> r)
    {
        // nearbyint rounds by the current floating-point mode, which by default sends halves to
        // even, so 2.5 becomes 2 and 3.5 becomes 4.
        const auto round = [] (float v) { return (int) std::nearbyint (v); };
        return { round (r.getX()), round (r.getY()), round (r.getWidth()), round (r.getHeight()) };
    }

    const char* const tipLines[] { "Tip: if the effect of MORVEK is too intense, try",
                                   "reducing the Input Gain, Mix, or Magnitude",
                                   "To turn on the glow animation or read the",
                                   "manual, click the         at the top left of the plugin." };
}

WelcomeViewComponentB::WelcomeViewComponentB()
    : helpIcon (embeddedImage (BinaryData::icon_help_idle_png, BinaryData::icon_help_idle_pngSize)),
      font (juce::Typeface::createSystemTypefaceFor (BinaryData::SFProDisplayRegular_otf,
                                                      (size_t) BinaryData::SFProDisplayRegular_otfSize))
{
    const auto empty = embeddedImage (BinaryData::checkbox_empty_png, BinaryData::checkbox_empty_pngSize);
    const auto tick = embeddedImage (BinaryData::checkbox_tick_png, BinaryData::checkbox_tick_pngSize);

    juce::QBXSimpleImageButton::setUpCommon (dontShowAgainToggle, this, empty, empty, tick);
    dontShowAgainToggle.setClickingTogglesState (true);
}

WelcomeViewComponentB::~WelcomeViewComponentB() = default;

void WelcomeViewComponentB::resized()
{
    setBoundsScaled (dontShowAgainToggle, (float) T::toggleX, (float) T::toggleY,
                     (float) dontShowAgainToggle.naturalWidth, (float) dontShowAgainToggle.naturalHeight);
    // Until the first resize both cached areas are empty rectangles.
    closeArea = scaled (T::closeBox, scale);
    panelArea = scaled (T::panel, scale);
}

void WelcomeViewComponentB::paint (juce::Graphics& g)
{
    // A zero-sized image cannot be made, so an unsized overlay paints nothing.
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    const auto s = scale;
    juce::Image shade (juce::Image::ARGB, getWidth(), getHeight(), true);

    {
        juce::Graphics ig (shade);
        // clear replaces pixels instead of blending. The shade is laid down at its own alpha, and
        // each spotlight becomes fully transparent so the editor shows through.
        shade.clear (shade.getBounds(), juce::Colour (shadeColour));

        for (const auto& hole : T::spotlights)
        {
            const auto area = scaled (hole, s);
            // Each spotlight is truncated to whole pixels.
            shade.clear ({ (int) area.getX(), (int) area.getY(), (int) area.getWidth(), (int) area.getHeight() },
                         juce::Colours::transparentBlack);
        }

        ig.setColour (juce::Colour (panelColour));
        // The panel blends over the shade, so it ends up darker than the area around it.
        ig.fillRoundedRectangle (panelArea, 6.0f);

        ig.setColour (juce::Colour (textColour));
        ig.setFont (font.withHeight (24.0f * s));
        ig.drawText ("X", closeArea, juce::Justification::topLeft);

        // t is the first line's top, c the line height and b the second line's top. Example: with
        // firstLineTop 100, lineHeight 30 and scale 1, the tops are 100, 130, 190 and 220, leaving
        // one blank line between the two tips.
        const auto t = (float) T::firstLineTop * s, c = (float) T::lineHeight * s, b = c + t;
        const float lineTops[] { t, b, 2.0f * c + b, 3.0f * c + b };
        // Every line box spans the text column, is one line tall and is truncated to ints.
        const auto lineBox = [s, c] (float top)
        {
            return juce::Rectangle<int> ((int) ((float) T::textX * s), (int) top, (int) ((float) T::textWidth * s), (int) c);
        };

        ig.setFont (font.withHeight (28.0f * s));
        // Each tip line is centred in its own box.
        for (size_t i = 0; i < std::size (tipLines); ++i)
            ig.drawText (tipLines[i], lineBox (lineTops[i]), juce::Justification::centred);

        // in the gap the last line leaves for it
        ig.drawImage (helpIcon, { (float) T::iconX * s + (float) T::textX * s, (float) T::iconY * s + t + 3.0f * c,
                                  (float) helpIcon.getWidth() * s, (float) helpIcon.getHeight() * s },
                      juce::RectanglePlacement::stretchToFit);

        ig.setFont (font.withHeight (16.0f * s));
        // The label's top is 4.5 line heights past b, which is half a line below the last tip
        // line. With the numbers above that is 130 + 135 = 265.
        ig.drawText ("DON'T SHOW THIS AGAIN.", lineBox (4.5f * c + b), juce::Justification::centred);

        // Outlines the toggle's place in the text colour, using the same unscaled position and
        // natural size the toggle is placed with.
        ig.drawRect (juce::Rectangle<float> ((float) T::toggleX * s, (float) T::toggleY * s,
                                             (float) dontShowAgainToggle.naturalWidth * s,
                                             (float) dontShowAgainToggle.naturalHeight * s), 1.0f);
    }

    // The overlay is composed offscreen and then drawn once at the origin.
    g.drawImageAt (shade, 0, 0);
}

void WelcomeViewComponentB::mouseDown (const juce::MouseEvent& e)
{
    const auto at = e.getPosition();

    // Both areas are rounded the same way before the test. The close test comes first, so a click
    // on the X hides the overlay whether or not it lies inside the panel.
    if (roundedToEven (closeArea).contains (at) || ! roundedToEven (panelArea).contains (at))
        setVisible (false);
}
