// Labels, the text button and the arrow button.

#include "support/PanelRender.h"
#include "ui/widgets/QBXArrowButton.h"
#include "ui/widgets/QBXLabel.h"
#include "ui/widgets/QBXTextButton.h"

#include <gtest/gtest.h>

using namespace juce;

// setUpLabel parents the label, makes it visible, sets its text and justification without
// notifying listeners, and turns off mouse clicks for the label and its children.
TEST (Labels, setUpLabelAddsAVisibleLabelThatLetsClicksThrough)
{
    Component parent;
    QBXLabel label;
    EXPECT_TRUE (label.getName().isEmpty());
    EXPECT_TRUE (label.getText().isEmpty());

    // Counts labelTextChanged calls to show that setUpLabel sets the text silently.
    struct Listener : Label::Listener
    {
        void labelTextChanged (Label*) override { ++changes; }
        int changes = 0;
    } listener;
    label.addListener (&listener);

    setUpLabel (label, &parent, "PUNCH", Justification::topLeft);

    EXPECT_EQ (label.getParentComponent(), &parent);
    EXPECT_TRUE (label.isVisible());
    EXPECT_EQ (label.getText(), "PUNCH");
    EXPECT_EQ (label.getJustificationType(), Justification::topLeft);
    EXPECT_EQ (listener.changes, 0) << "the text is set without notification";

    // Both flags start true, so the checks show that getInterceptsMouseClicks wrote false to each.
    bool clicks = true, childClicks = true;
    label.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
    EXPECT_FALSE (childClicks);
    // Removed because the listener, declared after the label, is destroyed first.
    label.removeListener (&listener);
}

TEST (Labels, styledLabelHasABoldFontOfTheHeightAndTheColour)
{
    Component parent;
    QBXLabel label;
    // The styled setup adds a bold font of the given height and the given text colour to the plain
    // setup.
    setUpStyledLabel (label, &parent, "-10", Colour (0xff747d81), 16.0f, Justification::right);

    EXPECT_EQ (label.getText(), "-10");
    EXPECT_TRUE (label.getFont().isBold());
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 16.0f);
    EXPECT_EQ (label.findColour (Label::textColourId), Colour (0xff747d81));
    EXPECT_EQ (label.getJustificationType(), Justification::right);
    EXPECT_EQ (label.getParentComponent(), &parent);
}

TEST (TextButton, textIsHalfTheButtonHeightOnce32BeforeLayout)
{
    // The constructor sets the text and installs the button's own lookAndFeel member.
    QBXTextButton button ("Save");
    EXPECT_EQ (button.getButtonText(), "Save");
    EXPECT_EQ (&button.getLookAndFeel(), &button.lookAndFeel);
    // Before any size is set, the font height is 32 whatever the height argument says.
    EXPECT_FLOAT_EQ (button.lookAndFeel.getTextButtonFont (button, 10).getHeight(), 32.0f);

    button.setSize (100, 40);
    // At 40 px tall the font height is 20, half the button height.
    EXPECT_FLOAT_EQ (button.lookAndFeel.getTextButtonFont (button, 40).getHeight(), 20.0f);

    // A set fontHeight takes over: at 30 px the font stays 12 rather than 15.
    button.fontHeight = 12.0f;
    button.setSize (100, 30);
    EXPECT_FLOAT_EQ (button.lookAndFeel.getTextButtonFont (button, 30).getHeight(), 12.0f);
}

namespace
{
    /** A look whose button colour is a known opaque grey-blue. */
    struct ButtonLook : LookAndFeel_V4
    {
        // A known button colour lets the painted body pixels be compared against it.
        ButtonLook() { setColour (TextButton::buttonColourId, Colour (0xff3a5f80)); }
    };

    bool contains (const Path& p, float x, float y) { return p.contains (x, y); }
}

TEST (ArrowButton, trianglesAndChevronsPointTheWayAsked)
{
    // The second argument picks the direction: false points left, true points right.
    QBXArrowButton triangleLeft ("prev", false, Colours::white, QBXArrowButton::closedTriangle);
    QBXArrowButton triangleRight ("next", true, Colours::white, QBXArrowButton::closedTriangle);

    // A point at the middle of the pointing side lies inside the triangle; a point near that
    // side's corner does not.
    EXPECT_TRUE (contains (triangleLeft.arrowPath, 0.1f, 0.5f));
    EXPECT_FALSE (contains (triangleLeft.arrowPath, 0.1f, 0.1f));
    EXPECT_TRUE (contains (triangleRight.arrowPath, 0.9f, 0.5f));
    EXPECT_FALSE (contains (triangleRight.arrowPath, 0.9f, 0.1f));

    // the chevron's middle point is its apex: on the left for a left arrow
    auto apexX = [] (const Path& p)
    {
        // Walks the path elements and returns x1 of the second one, the chevron's middle point, or
        // -1 when there are fewer than two.
        Path::Iterator it (p);
        int n = 0;
        float x = -1.0f;
        while (it.next())
            if (n++ == 1)
                x = it.x1;
        return x;
    };

    QBXArrowButton chevronLeft ("prev", false, Colours::white, QBXArrowButton::openChevron);
    QBXArrowButton chevronRight ("next", true, Colours::white, QBXArrowButton::openChevron);
    EXPECT_NEAR (apexX (chevronLeft.arrowPath), 0.0f, 1.0e-5f);
    EXPECT_NEAR (apexX (chevronRight.arrowPath), 1.0f, 1.0e-5f);

    // Style 2 is neither triangle nor chevron, so no arrow path is built, but the background is
    // still drawn.
    QBXArrowButton none ("none", true, Colours::white, 2);
    EXPECT_TRUE (none.arrowPath.isEmpty());
    EXPECT_TRUE (none.drawBackground);
}

TEST (ArrowButton, drawsBodyThenArrowAndDimsOnlyTheBodyWhenDisabled)
{
    ButtonLook look;

    // Per case: style, enabled state, expected body alpha, and whether the centre pixel shows the
    // arrow.
    struct Case { int style; bool enabled; uint8 bodyAlpha; bool arrowAtCentre; };
    const Case cases[] = {
        { QBXArrowButton::closedTriangle, true,  255, true },
        { QBXArrowButton::closedTriangle, false, 128, true },
        { 2,                              true,  255, false },   // no arrow: only the body
    };

    for (const auto& c : cases)
    {
        Component parent;
        parent.setLookAndFeel (&look);
        // The arrow colour differs from the body colour, so the centre pixel shows which one was
        // drawn there.
        QBXArrowButton button ("b", true, Colour (0xffff2020), c.style);
        parent.addAndMakeVisible (button);
        button.setBounds (0, 0, 40, 40);
        button.setEnabled (c.enabled);

        const auto image = paintedImage (button);
        // (33, 3) lies inside the body near a corner; (20, 20) is the button centre.
        const auto body = image.getPixelAt (33, 3);   // inside the body, far from the arrow and its shadow
        const auto centre = image.getPixelAt (20, 20);

        EXPECT_NEAR (body.getAlpha(), c.bodyAlpha, 2) << "style " << c.style << " enabled " << c.enabled;
        // The body saturation is expected at 0.9 of the look's button colour, enabled or not.
        EXPECT_NEAR (body.getSaturation(), Colour (0xff3a5f80).getSaturation() * 0.9f, 0.02f);

        if (c.arrowAtCentre)
            EXPECT_EQ (centre, Colour (0xffff2020)) << "the arrow is drawn at full strength";
        else
            EXPECT_EQ (centre, body);

        // Detached so the parent no longer refers to the local look.
        parent.setLookAndFeel (nullptr);
    }
}

TEST (ArrowButton, pressedAndHoveredBodiesContrast)
{
    ButtonLook look;
    QBXArrowButton button ("b", true, Colours::white, QBXArrowButton::closedTriangle);
    button.setLookAndFeel (&look);
    button.setBounds (0, 0, 40, 40);

    // Paints straight into a fresh transparent image with the given flags, leaving the component's
    // own state aside, and reads one body pixel.
    auto bodyWhen = [&] (bool highlighted, bool down)
    {
        Image image (Image::ARGB, 40, 40, true);
        Graphics g (image);
        button.paintButton (g, highlighted, down);
        return image.getPixelAt (33, 3);
    };

    const auto base = Colour (0xff3a5f80).withMultipliedSaturation (0.9f);
    const auto plain = bodyWhen (false, false);
    const auto hover = bodyWhen (true, false);
    const auto down = bodyWhen (false, true);

    EXPECT_NEAR (plain.getBrightness(), base.getBrightness(), 0.01f);
    // Hover contrasts the base by 0.05 and a press by 0.2, so the three states have distinct
    // brightness.
    EXPECT_NEAR (hover.getBrightness(), base.contrasting (0.05f).getBrightness(), 0.01f);
    EXPECT_NEAR (down.getBrightness(), base.contrasting (0.2f).getBrightness(), 0.01f);
    EXPECT_NE (hover, plain);
    EXPECT_NE (down, hover);
    button.setLookAndFeel (nullptr);
}
