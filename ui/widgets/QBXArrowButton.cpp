/*
 * Draws a preset-stepping button: an optional rounded body whose colour follows focus, enabled
 * state and press, then an arrow. The arrow is built once in the constructor inside a unit square
 * and scaled to the button at each paint. Sides joined to neighbouring buttons lose their
 * rounding. A drop shadow under the arrow uses a smaller radius while the button is pressed.
 */
#include "QBXArrowButton.h"

namespace juce
{

namespace
{
    constexpr float bodyCornerSize = 6.0f;
    constexpr float outlineThickness = 1.0f;
    constexpr float triangleInset = 6.0f;
    constexpr float chevronThickness = 2.0f;
    constexpr uint8 shadowAlpha = 0x4c;
}

QBXArrowButton::QBXArrowButton (const String& name, bool pointsRight, Colour colour, int style)
    : Button (name), arrowStyle (style), arrowColour (colour)
{
    // A half turn about the square's centre maps (x, y) to (1 - x, 1 - y), so the triangle's apex
    // at (1, 0.5) moves to (0, 0.5); both shapes are symmetric about y = 0.5, so the turn only
    // flips their direction.
    float turns = 0.0f;

    if (arrowStyle == closedTriangle)
    {
        arrowPath.addTriangle (0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f); // apex to the right
        turns = pointsRight ? 0.0f : 0.5f;
    }
    else if (arrowStyle == openChevron)
    {
        arrowPath.startNewSubPath (1.0f, 0.0f);                      // apex to the left
        arrowPath.lineTo (0.0f, 0.5f);
        arrowPath.lineTo (1.0f, 1.0f);
        turns = pointsRight ? 0.5f : 0.0f;
    }

    arrowPath.applyTransform (AffineTransform::rotation (turns * MathConstants<float>::twoPi, 0.5f, 0.5f));
}

QBXArrowButton::~QBXArrowButton() = default;

void QBXArrowButton::paintButton (Graphics& g, bool highlighted, bool down)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // the look-and-feel's colour, not one set on the button
    const auto lookColour = getLookAndFeel().findColour (TextButton::buttonColourId);

    if (drawBackground)
    {
        // The body is inset by half a pixel so the one-pixel outline lies on whole pixels, and
        // jmax keeps a button under a pixel wide from getting a negative size.
        const Rectangle<float> area (0.5f, 0.5f, jmax (0.0f, w - 1.0f), jmax (0.0f, h - 1.0f));

        // Saturation goes up to 1.3 while the button or one of its children has focus and down to
        // 0.9 otherwise; a disabled button is drawn at half alpha.
        auto base = lookColour.withMultipliedSaturation (hasKeyboardFocus (true) ? 1.3f : 0.9f)
                              .withMultipliedAlpha (isEnabled() ? 1.0f : 0.5f);

        if (down)
            base = base.contrasting (0.2f);
        else if (highlighted)
            base = base.contrasting (0.05f);

        const auto outline = findColour (ComboBox::outlineColourId);

        // Only the sides without a neighbour get curves; the four flags are top-left, top-right,
        // bottom-left and bottom-right.
        if (isConnectedOnLeft() || isConnectedOnRight())
        {
            const bool roundLeft = ! isConnectedOnLeft();
            const bool roundRight = ! isConnectedOnRight();

            Path body;
            body.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                      bodyCornerSize, bodyCornerSize,
                                      roundLeft, roundRight, roundLeft, roundRight);
            g.setColour (base);
            g.fillPath (body);
            g.setColour (outline);
            g.strokePath (body, PathStrokeType (outlineThickness));
        }
        else
        {
            g.setColour (base);
            g.fillRoundedRectangle (area, bodyCornerSize);
            g.setColour (outline);
            g.drawRoundedRectangle (area, bodyCornerSize, outlineThickness);
        }
    }

    auto arrow = arrowPath;

    // The chevron is stretched, without keeping its proportions, into a box a quarter of the width
    // by half the height, placed a third across and a quarter down: at 24 by 16 that box is 6 by 8
    // at (8, 4). The triangle fills the button less 6 on every side.
    if (arrowStyle == openChevron)
        arrow.applyTransform (arrow.getTransformToScaleToFit (w / 3.0f, h / 4.0f, w / 4.0f, h / 2.0f, false));
    else if (arrowStyle == closedTriangle)
        arrow.applyTransform (arrow.getTransformToScaleToFit (triangleInset, triangleInset,
                                                              w - 2.0f * triangleInset, h - 2.0f * triangleInset, false));

    // The shadow is drawn before the arrow, in the look-and-feel colour at alpha 0x4c, with radius
    // 2 while pressed and 4 otherwise.
    DropShadow (lookColour.withAlpha (shadowAlpha), down ? 2 : 4, {}).drawForPath (g, arrow);

    g.setColour (arrowColour);

    // The chevron uses mitered joins and butt caps, 2 units thick.
    if (arrowStyle == openChevron)
        g.strokePath (arrow, PathStrokeType (chevronThickness, PathStrokeType::mitered, PathStrokeType::butt));
    else if (arrowStyle == closedTriangle)
        g.fillPath (arrow);
}

} // namespace juce
