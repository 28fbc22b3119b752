/*
 * Sizes a one-line bubble from its font and text, paints the text centred, and places it by the
 * owner, whose area is found in the bubble's parent or, without one, on the screen.
 */
#include "ValueBubble.h"

namespace QBX
{

using namespace juce;

namespace
{
    constexpr int distanceFromTarget = 15;
    constexpr int arrowLength = 10;
    constexpr int horizontalPadding = 18;
    constexpr float heightPerFontHeight = 1.6f;
}

ValueBubble::ValueBubble (Component& ownerToPointAt, const Font& textFont, bool isOnDesktop)
    : owner (ownerToPointAt), font (textFont)
{
    // Without a parent nothing scales the bubble, so it takes the owner's display scale itself.
    if (isOnDesktop)
        setTransform (AffineTransform::scale (Component::getApproximateScaleFactorForComponent (&owner)));

    setAlwaysOnTop (true);
    setLookAndFeel (&owner.getLookAndFeel());
}

void ValueBubble::paintContent (Graphics& g, int w, int h)
{
    g.setFont (font);
    g.setColour (owner.findColour (TooltipWindow::textColourId, true));
    g.drawFittedText (text, Rectangle<int> (w, h), Justification::centred, 1);
}

void ValueBubble::getContentSize (int& w, int& h)
{
    w = font.getStringWidth (text) + horizontalPadding;
    // With a 14-pixel font this gives a height of 22 (14 × 1.6 = 22.4, truncated).
    h = (int) (font.getHeight() * heightPerFontHeight);
}

Rectangle<int> ValueBubble::getOwnerArea() const
{
    if (auto* parent = getParentComponent())
        return parent->getLocalArea (&owner, owner.getLocalBounds());

    // Undoing the bubble's own scale puts the owner's screen area in the bubble's space, which
    // pointAt expects.
    return owner.getScreenBounds().transformedBy (getTransform().inverted());
}

void ValueBubble::pointAt (Rectangle<int> target)
{
    setPosition (target, distanceFromTarget, arrowLength);
    repaint();
}

} // namespace QBX
