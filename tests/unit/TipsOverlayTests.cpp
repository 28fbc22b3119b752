// The tips overlay: where a click hides it, its check box, and what it lets through unshaded.

#include "ui/product/MorvekEditorLayout.h"
#include "ui/product/WelcomeViewComponentB.h"

#include "support/MessageLoop.h"
#include "support/PanelRender.h"
#include "support/UiEvents.h"

#include "support/XServer.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    // its check box is clicked in a window of its own
    const bool ownDisplayForTipsOverlay = useOwnXServerFor ("TipsOverlay");

    constexpr int editorWidth = 1300, editorHeight = 665;

    /** A plain editor stand-in with the overlay over it, at a scale. */
    struct OverlayOnEditor : Component
    {
        // The overlay is sized to the whole editor and shown explicitly, since addChildComponent
        // leaves a child hidden.
        explicit OverlayOnEditor (float s)
        {
            setSize (roundToInt (editorWidth * s), roundToInt (editorHeight * s));
            overlay.scale = s;
            addChildComponent (overlay);
            overlay.setBounds (getLocalBounds());
            overlay.setVisible (true);
        }

        // A single flat colour, so any pixel the overlay does not shade shows exactly this value.
        void paint (Graphics& g) override { g.fillAll (Colour (backgroundColour)); }

        // A plain opaque test colour; tests compare pixels against it and against its shaded form.
        static constexpr uint32 backgroundColour = 0xff80c040;
        WelcomeViewComponentB overlay;
    };

    /** The background shaded by the overlay's 0x99 black. */
    Colour shaded (Colour c)
    {
        // Black under c gives an opaque colour, and the 0x99 black on top keeps about 40 percent
        // of each channel, so 0x80 becomes about 51. Rounding can differ by one, which the default
        // tolerance of near covers.
        return Colour (0xff000000).overlaidWith (c).overlaidWith (Colour (0x99000000));
    }

    bool near (Colour a, Colour b, int tolerance = 1)
    {
        // Only red, green and blue are compared; alpha is ignored.
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
    }
}

TEST (TipsOverlay, clicksOnTheCrossOrOutsideThePanelHideItAndClicksOnThePanelDoNot)
{
    struct Case { Point<float> at; bool hides; };

    // The pairs 356 and 357, and 941 and 942, fix the panel's left and right edges to the pixel: a
    // click on the edge pixel keeps the overlay, and one pixel further out hides it.
    for (const auto& c : { Case { { 930, 250 }, true }, Case { { 400, 300 }, false }, Case { { 100, 100 }, true },
                           Case { { 357, 228 }, false }, Case { { 356, 300 }, true }, Case { { 941, 300 }, false },
                           Case { { 942, 300 }, true }, Case { { 918, 298 }, true } })
    {
        // A new editor for each case, because a case that hides the overlay would spoil the next
        // one.
        OverlayOnEditor editor (1.0f);
        clickOn (editor.overlay, c.at);
        EXPECT_EQ (! editor.overlay.isVisible(), c.hides) << c.at.toString();
    }
}

TEST (TipsOverlay, theAreasAreRoundedHalvesToEvenBeforeTheTest)
{
    // at 0.75 the cross starts at 688.5, which rounds to 688
    OverlayOnEditor hidden (0.75f);
    // At scale 0.75, 688 is the first pixel inside the cross and 687 the last one outside it.
    clickOn (hidden.overlay, { 688.0f, 200.0f });
    EXPECT_FALSE (hidden.overlay.isVisible());

    OverlayOnEditor kept (0.75f);
    clickOn (kept.overlay, { 687.0f, 200.0f });
    EXPECT_TRUE (kept.overlay.isVisible());
}

TEST (TipsOverlay, theCheckBoxSitsOnItsOutlineAndTogglesItsTickWithoutHidingTheOverlay)
{
    // A real desktop window is used because the check box is clicked through the window's peer
    // instead of by a direct call on the component.
    DesktopWindow window (editorWidth, editorHeight);
    WelcomeViewComponentB overlay;
    window.addAndMakeVisible (overlay);
    overlay.setBounds (window.getLocalBounds());

    auto& box = overlay.dontShowAgainToggle;
    // At scale 1 the box has its natural size of 20 by 20.
    EXPECT_EQ (box.getBounds(), Rectangle<int> (525, 440, 20, 20));
    EXPECT_EQ (box.naturalWidth, 20);
    EXPECT_EQ (box.naturalHeight, 20);
    EXPECT_FALSE (box.getToggleState());

    const auto tickPixels = [&overlay]
    {
        const auto image = renderPanel (overlay);
        // Only pixels brighter than 0.6 in an area inset by 2 on each side are counted, so the
        // box's outline does not count as a tick.
        return countLightPixels (image, { 527, 442, 16, 16 }, 0.6f);
    };
    EXPECT_EQ (tickPixels(), 0);

    // Clicks the middle of the box: 525 + 10 and 440 + 10.
    window.clickThroughPeer ({ 535.0f, 450.0f });
    EXPECT_TRUE (box.getToggleState());
    EXPECT_GT (tickPixels(), 10);
    EXPECT_TRUE (overlay.isVisible());

    window.clickThroughPeer ({ 535.0f, 450.0f });
    EXPECT_FALSE (box.getToggleState());
    // The second click clears the tick, and the overlay must stay visible after both clicks.
    EXPECT_TRUE (overlay.isVisible());
}

TEST (TipsOverlay, theCheckBoxFollowsTheScaleWithItsEdgesMovedOutwards)
{
    OverlayOnEditor editor (1.5f);
    // 787.5 and 660 to 817.5 and 690
    EXPECT_EQ (editor.overlay.dontShowAgainToggle.getBounds(), Rectangle<int> (787, 660, 31, 30));
}

TEST (TipsOverlay, theSpotlightsShowTheEditorUnshadedAndEverythingElseIsDarkened)
{
    for (const auto s : { 1.0f, 1.5f, 0.75f })
    {
        SCOPED_TRACE (s);
        OverlayOnEditor editor (s);
        const auto image = renderPanel (editor);
        keepRenderForLooking (image, "tips-overlay-" + String (s));
        const Colour background (OverlayOnEditor::backgroundColour);

        for (const auto& hole : MorvekEditorLayout::TipsOverlay::spotlights)
        {
            // Each spotlight's position and size are scaled and then truncated separately, so at
            // 0.75 and 1.5 the right and bottom edges can move by a pixel.
            const Rectangle<int> area { (int) (hole.x * s), (int) (hole.y * s), (int) (hole.width * s), (int) (hole.height * s) };
            // The opposite inner corners must show the background exactly, not merely a similar
            // colour.
            EXPECT_EQ (image.getPixelAt (area.getX(), area.getY()), background);
            EXPECT_EQ (image.getPixelAt (area.getRight() - 1, area.getBottom() - 1), background);
            // The pixel just left of the top edge and the one just right of the bottom edge must
            // be shaded, so each hole ends exactly at its bounds.
            EXPECT_TRUE (near (image.getPixelAt (area.getX() - 1, area.getY() + 1), shaded (background)));
            EXPECT_TRUE (near (image.getPixelAt (area.getRight(), area.getBottom() - 2), shaded (background)));
        }

        // A point near the bottom-left corner, away from all holes and from the panel, shows the
        // ordinary shade.
        EXPECT_TRUE (near (image.getPixelAt (2, editor.getHeight() - 3), shaded (background)));

        // the panel is darker still, and holds the tip's light text on its lines
        const auto inPanel = image.getPixelAt ((int) (370 * s), (int) (240 * s));
        EXPECT_LT (inPanel.getBrightness(), shaded (background).getBrightness());
        EXPECT_GT (countLightPixels (image, { (int) (340 * s), (int) (270 * s), (int) (600 * s), (int) (60 * s) }, 0.6f), 100);
        EXPECT_GT (countLightPixels (image, { (int) (340 * s), (int) (360 * s), (int) (600 * s), (int) (60 * s) }, 0.6f), 100);
    }
}

TEST (TipsOverlay, theHelpIconSitsInTheGapOfTheLastLine)
{
    OverlayOnEditor editor (1.0f);
    auto& overlay = editor.overlay;
    ASSERT_EQ (overlay.helpIcon.getWidth(), 25);
    ASSERT_EQ (overlay.helpIcon.getHeight(), 24);

    // drawn unscaled at (579, 393): its opaque pixels show there, over the panel
    const auto image = renderPanel (editor);
    // Counts the icon's fully opaque pixels and how many of them appear in the render within a
    // tolerance of 2.
    int matching = 0, opaque = 0;

    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 25; ++x)
            if (const auto iconPixel = overlay.helpIcon.getPixelAt (x, y); iconPixel.getAlpha() == 255)
            {
                ++opaque;
                matching += near (image.getPixelAt (579 + x, 393 + y), iconPixel, 2) ? 1 : 0;
            }

    // Requiring more than 20 opaque pixels keeps the match below from passing on an icon that is
    // almost empty.
    ASSERT_GT (opaque, 20);
    EXPECT_EQ (matching, opaque);
}
