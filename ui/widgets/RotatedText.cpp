/*
 * Paints one line of text as a filled path. The path is turned a quarter turn anticlockwise about
 * its own centre, then shifted by a quarter of the component's width and half its height.
 */
#include "RotatedText.h"

namespace QBX
{

using namespace juce;

void RotatedText::paint (Graphics& g)
{
    GlyphArrangement glyphs;
    // The huge width means the line is never curtailed.
    glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, 1.0e10f, false);

    Path path;
    glyphs.createPath (path);

    // Empty or blank text gives no path, so nothing is drawn.
    if (path.isEmpty())
        return;

    const auto centre = path.getBounds().getCentre();
    path.applyTransform (AffineTransform::rotation (-MathConstants<float>::halfPi, centre.x, centre.y)
                             .translated ((float) getWidth() * 0.25f, (float) getHeight() * 0.5f));

    g.setColour (colour);
    g.fillPath (path);
}

} // namespace QBX
