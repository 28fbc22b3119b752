/*
 * Sets up and runs the product's default look-and-feel. The constructor loads the embedded regular
 * and italic faces and sets the dark colours. installAsDefault puts the object at the top of a
 * process-wide list of installed looks and makes it JUCE's default. The destructor takes it off
 * that list and, only while it is still the default, passes the default to the newest look left.
 * drawAlertBox draws the frame, the ground, an icon placed by alertIconArea, and the text. The
 * other overrides send fonts, image buttons and graphics contexts to the embedded faces, the
 * shared scaled-image cache and the row-blending renderer.
 */
#include "KestruneMorvekDefaultLookAndFeel.h"

#include "BinaryData.h"
#include "ui/widgets/RowBlendingRenderer.h"

#include <vector>

namespace
{
    /** Every product look-and-feel that has been installed and still exists, oldest first.
        Message thread only. */
    std::vector<KestruneMorvekDefaultLookAndFeel*>& installedLooks()
    {
        // A function-local static, so the vector is made on first use whatever order the
        // translation units' statics are initialised in.
        static std::vector<KestruneMorvekDefaultLookAndFeel*> looks;
        return looks;
    }

    void makeDefault (juce::LookAndFeel* look)
    {
        juce::LookAndFeel::setDefaultLookAndFeel (look);

        // fonts of the default family were resolved through the previous default
        juce::Typeface::clearTypefaceCache();
    }
}

KestruneMorvekDefaultLookAndFeel::KestruneMorvekDefaultLookAndFeel()
{
    // Making the regular face the default sans-serif typeface lets the base getTypefaceForFont
    // resolve that family to it. The italic face is kept apart and is only handed out by the
    // override below.
    typeface = juce::Typeface::createSystemTypefaceFor (BinaryData::SFProDisplayRegular_otf,
                                                        (size_t) BinaryData::SFProDisplayRegular_otfSize);
    setDefaultSansSerifTypeface (typeface);
    italicTypeface = juce::Typeface::createSystemTypefaceFor (BinaryData::InterDisplayItalic_otf,
                                                              (size_t) BinaryData::InterDisplayItalic_otfSize);
    // The single font that the title and popup fonts derive from, changing only its height.
    font = juce::Font (typeface);

    const auto ground = juce::Colour (0xff17191a);
    const auto outline = juce::Colours::lightgrey.darker (0.4f);

    setColour (juce::AlertWindow::backgroundColourId, ground);
    setColour (juce::AlertWindow::outlineColourId, juce::Colour (0xffdbdbdb));
    setColour (juce::AlertWindow::textColourId, juce::Colour (0xffaaaaaa));
    setColour (juce::TextEditor::backgroundColourId, ground);
    setColour (juce::TextEditor::outlineColourId, outline);
    setColour (juce::TextEditor::highlightColourId, outline);
    setColour (juce::TextButton::buttonColourId, ground);
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff595a5b));
    setColour (juce::TextButton::textColourOffId, juce::Colour (0xffaaaaaa));
    setColour (juce::TextButton::textColourOnId, juce::Colour (0xffaaaaaa));
    setColour (juce::ComboBox::backgroundColourId, ground);
    setColour (juce::Label::textColourId, juce::Colour (captionColour));
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xdc2a2a2a));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff464646));
}

KestruneMorvekDefaultLookAndFeel::~KestruneMorvekDefaultLookAndFeel()
{
    auto& looks = installedLooks();
    // Erase-remove drops this object wherever it sits in the list, even below looks installed
    // after it. A look that was never installed leaves the list unchanged.
    looks.erase (std::remove (looks.begin(), looks.end(), this), looks.end());

    // Only the current default is replaced, so another editor's look that is the default stays.
    // Example: A is installed, then B. Destroying B makes A the default again. Destroying A
    // afterwards empties the list and passes nullptr.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == this)
        makeDefault (looks.empty() ? nullptr : looks.back());
}

void KestruneMorvekDefaultLookAndFeel::installAsDefault()
{
    auto& looks = installedLooks();
    // Removing any earlier entry first keeps each look in the list at most once, so installing it
    // again moves it to the top instead of adding a second entry.
    looks.erase (std::remove (looks.begin(), looks.end(), this), looks.end());
    looks.push_back (this);

    makeDefault (this);
}

juce::Font KestruneMorvekDefaultLookAndFeel::getAlertWindowTitleFont()
{
    return font.withHeight (alertTitleFontHeight);
}

juce::Font KestruneMorvekDefaultLookAndFeel::getPopupMenuFont()
{
    return font.withHeight (popupFontHeight);
}

void KestruneMorvekDefaultLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                                     const juce::Rectangle<int>&, juce::TextLayout& textLayout)
{
    constexpr float cornerSize = 4.0f, outlineThickness = 2.0f;

    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), cornerSize, outlineThickness);

    // From here on the clip keeps the ground, the icon and the text one pixel inside the window
    // edge, so the outermost pixel of the outline stays visible.
    const auto bounds = alert.getLocalBounds().reduced (1);
    g.reduceClipRegion (bounds);
    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), cornerSize);

    const auto type = alert.getAlertType();
    const bool withIcon = type != juce::MessageBoxIconType::NoIcon;

    // The icon is drawn only when the alert has an icon type and alertIconArea found room for it.
    if (const auto area = alertIconArea (alert.getLocalBounds()); withIcon && ! area.isEmpty())
    {
        // the sign is cut out of the shape, so the ground shows through it
        juce::Path icon;
        juce::String sign;
        juce::Colour colour;

        if (type == juce::MessageBoxIconType::WarningIcon)
        {
            icon.addTriangle (area.getCentreX(), area.getY(), area.getRight(), area.getBottom(), area.getX(), area.getBottom());
            // The corners are rounded by a tenth of the area's width: a 48-unit area gets 4.8-unit
            // corners.
            icon = icon.createPathWithRoundedCorners (area.getWidth() * 0.1f);
            sign = "!";
            colour = juce::Colour (0x66ff2a00);
        }
        else
        {
            icon.addEllipse (area);
            // Every type that is neither a warning nor information gets the question mark.
            sign = type == juce::MessageBoxIconType::InfoIcon ? "i" : "?";
            colour = juce::Colour (0xff00b0b9).withAlpha (0.4f);
        }

        // a triangle's sign sits low, where the shape is wide enough for it
        const auto signArea = type == juce::MessageBoxIconType::WarningIcon
                                ? area.withTrimmedTop (area.getHeight() * 0.28f).withTrimmedBottom (area.getHeight() * 0.1f)
                                      .reduced (area.getWidth() * 0.3f, 0.0f)
                                : area.reduced (area.getWidth() * 0.2f);

        juce::GlyphArrangement glyphs;
        // The sign's font is as tall as its area, fitted onto at most one line.
        glyphs.addFittedText (juce::Font (signArea.getHeight(), juce::Font::bold), sign, signArea.getX(), signArea.getY(),
                              signArea.getWidth(), signArea.getHeight(), juce::Justification::centred, 1);
        // The glyph outlines join the shape's path, and even-odd filling is switched on. Where the
        // sign overlaps the shape it becomes a hole.
        glyphs.createPath (icon);
        icon.setUsingNonZeroWinding (false);

        g.setColour (colour);
        g.fillPath (icon);
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    // The text is offset by the icon column whenever the alert type has an icon, even when
    // alertIconArea left no room to draw one. It starts at alertTextTop and ends above the button
    // height plus alertButtonFoot.
    textLayout.draw (g, juce::Rectangle<int> (bounds.getX() + (withIcon ? alertIconColumnWidth : 0), alertTextTop, bounds.getWidth(),
                                              bounds.getHeight() - getAlertWindowButtonHeight() - alertButtonFoot).toFloat());
}

juce::Rectangle<float> KestruneMorvekDefaultLookAndFeel::alertIconArea (juce::Rectangle<int> alertBounds)
{
    const auto inside = alertBounds.reduced (1).toFloat();
    // The size is the smallest of 48, the column less both margins (80 − 32 = 48), and the height
    // below the text top less a margin. Example: a window 100 high has its inside bottom at 99,
    // and 99 − 30 − 16 = 53, so the size is 48. At 60 high, 59 − 46 = 13, which is below 16, so
    // the area is empty.
    const auto size = juce::jmin (alertIconSize, (float) alertIconColumnWidth - 2.0f * alertIconMargin,
                                  inside.getBottom() - (float) alertTextTop - alertIconMargin);

    if (size < alertIconMargin)
        return {};

    // A square one margin in from the left edge, its top at alertTextTop.
    return { inside.getX() + alertIconMargin, (float) alertTextTop, size, size };
}

juce::Typeface::Ptr KestruneMorvekDefaultLookAndFeel::getTypefaceForFont (const juce::Font& f)
{
    if (f.isItalic() && f.getTypefaceName() == juce::Font::getDefaultSansSerifFontName() && italicTypeface != nullptr)
        return italicTypeface;

    return LookAndFeel_V4::getTypefaceForFont (f);
}

void KestruneMorvekDefaultLookAndFeel::drawImageButton (juce::Graphics& g, juce::Image* image, int imageX, int imageY,
                                                        int imageW, int imageH, const juce::Colour& overlayColour,
                                                        float imageOpacity, juce::ImageButton& button)
{
    // scaledImages is a SharedResourcePointer, so every instance of this look draws from one cache
    // for as long as any instance exists.
    scaledImages->drawImageButton (g, button, *image, { imageX, imageY, imageW, imageH }, overlayColour, imageOpacity);
}

std::unique_ptr<juce::LowLevelGraphicsContext> KestruneMorvekDefaultLookAndFeel::createGraphicsContext (const juce::Image& imageToRenderOn,
                                                                                                      juce::Point<int> origin,
                                                                                                      const juce::RectangleList<int>& initialClip)
{
    return std::make_unique<QBX::RowBlendingRenderer> (imageToRenderOn, origin, initialClip);
}
