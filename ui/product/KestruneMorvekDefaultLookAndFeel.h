#pragma once

#include "ui/widgets/ScaledImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The product's look for everything without a look-and-feel of its own: popup menus, alert
    windows, the size list. Dark colours, and the embedded font for text in the default
    sans-serif family, with its embedded italic for text in italics.

    The editor that owns one makes it JUCE's process-wide default with installAsDefault(). Each
    editor of each plug-in instance has its own, and an instance's editor may close while
    another's stays open: on destruction the default is changed only when it is this object,
    and then goes back to the most recently installed one that still exists (or to JUCE's own),
    so the default never names a destroyed look-and-feel and an open editor keeps its look.

    Message thread only (construction, installation and destruction alike). */
class KestruneMorvekDefaultLookAndFeel : public juce::LookAndFeel_V4
{
public:
    KestruneMorvekDefaultLookAndFeel();
    ~KestruneMorvekDefaultLookAndFeel() override;

    /** Makes this JUCE's default look-and-feel until it is destroyed or another is installed. */
    void installAsDefault();

    juce::Font getAlertWindowTitleFont() override;
    juce::Font getPopupMenuFont() override;

    /** The alert's frame, ground and text as JUCE's dark look draws them, with its icon (a
        warning's triangle, an information's or a question's circle) whole, in the room JUCE's
        layout keeps for it left of the text, at the height of the title, whatever the size of
        the window. */
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;

    /** Where drawAlertBox puts the icon of an alert window of these bounds: empty when the
        window is too small to hold one whole. */
    static juce::Rectangle<float> alertIconArea (juce::Rectangle<int> alertBounds);

    /** The embedded italic for italic text of the default sans-serif family; the base's
        choice (the embedded regular face for that family) otherwise. */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    /** The image from the process's copies scaled to the window's pixels (the stage switches,
        the header's buttons). */
    void drawImageButton (juce::Graphics&, juce::Image*, int imageX, int imageY, int imageW, int imageH,
                          const juce::Colour& overlayColour, float imageOpacity, juce::ImageButton&) override;

    /** A QBX::RowBlendingRenderer. The host's window holding the editor has no look-and-feel
        of its own, so it paints with the default one: this, while the editor is open. */
    std::unique_ptr<juce::LowLevelGraphicsContext> createGraphicsContext (const juce::Image& imageToRenderOn,
                                                                           juce::Point<int> origin,
                                                                           const juce::RectangleList<int>& initialClip) override;

    /** The text colour of labels, which the editor's captions, meter marks and section titles
        share. */
    static constexpr juce::uint32 captionColour = 0xff747d81;

    static constexpr float alertTitleFontHeight = 24.0f;

    // JUCE's alert layout: the room it keeps left of the text for an icon, where the text
    // starts, and the foot it keeps for the buttons
    static constexpr int alertIconColumnWidth = 80;
    static constexpr int alertTextTop = 30;
    static constexpr int alertButtonFoot = 20;

    static constexpr float alertIconSize = 48.0f;
    static constexpr float alertIconMargin = 16.0f;
    static constexpr float initialPopupFontHeight = 32.0f;

    juce::Typeface::Ptr typeface;
    juce::Typeface::Ptr italicTypeface;
    juce::Font font;
    float popupFontHeight = initialPopupFontHeight;

private:
    juce::SharedResourcePointer<QBX::ScaledImageCache> scaledImages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestruneMorvekDefaultLookAndFeel)
};
