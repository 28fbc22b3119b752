/*
 * Implements QBXLookAndFeel's drawing. Rotary sliders turn their position into a frame index
 * through stripIndex and draw that frame through the shared scaled-image cache, or as a grey copy;
 * when no strip is loaded they get JUCE's own knob. Linear sliders place the thumb image by
 * thumbCentre and draw the track image up to the thumb centre. getFilmstripChange keeps the
 * changed area of each frame pair for the current strip image. It maps that area into the
 * component and widens it by the device-pixel reach.
 */
#include "QBXLookAndFeel.h"

#include "ui/widgets/DevicePixels.h"
#include "ui/widgets/QBXSlider.h"

#include <algorithm>
#include <cmath>

namespace juce
{

namespace
{
    /** A deep copy of a frame in grey levels (an image of another format is copied as it is). */
    Image desaturatedCopy (const Image& frame)
    {
        // createCopy gives an image with its own pixels, so desaturating it leaves the shared
        // filmstrip untouched.
        auto copy = frame.createCopy();

        if (copy.isRGB() || copy.isARGB())
            copy.desaturate();

        return copy;
    }

    float finiteOrZero (float v) noexcept
    {
        return std::isfinite (v) ? v : 0.0f;
    }

    /** int((frames - 1) x p), truncated; a position that is not a finite number counts as 0.
        Far outside 0..1 the index stays just outside the strip, which has no frame there. */
    int stripIndex (int numFrames, float p) noexcept
    {
        // Example: 64 frames at p = 0.5 gives 63 x 0.5 = 31.5, truncated to frame 31; p = 1 gives
        // 63.
        const auto f = (float) (numFrames - 1) * finiteOrZero (p);
        // Clamping before the cast keeps a huge position from overflowing int: p = 5 with 64
        // frames gives 315, limited to 64; p = -1 gives -63, limited to -1.
        return (int) jlimit (-1.0f, (float) numFrames, f);
    }
}

QBXLookAndFeel::QBXLookAndFeel (const String& filmstripKey, int frameCount, bool invertedFrames,
                                const void* thumbData, int thumbDataSize)
    : inverted (invertedFrames)
{
    filmstrip.load (filmstripKey, filmstripKey, frameCount, 0, 0, {});

    // Without data and a positive size, thumbImage stays null until set, and linear sliders then
    // draw no thumb and report no travel.
    if (thumbData != nullptr && thumbDataSize > 0)
        thumbImage = ImageFileFormat::loadFrom (thumbData, (size_t) thumbDataSize);

    setColour (TooltipWindow::textColourId, Colour (0xffffffff));
}

QBXLookAndFeel::~QBXLookAndFeel() = default;

//==============================================================================
void QBXLookAndFeel::drawBubble (Graphics& g, BubbleComponent&, const Point<float>&, const Rectangle<float>& body)
{
    // the arrow is not drawn
    drawValueBubbleBody (g, body, bubbleFillColour, bubbleOpacity, bubbleOutlineColour,
                         bubbleOutlineThickness, bubbleCornerSize, true);
}

void drawValueBubbleBody (Graphics& g, Rectangle<float> body, Colour fill, float opacity,
                          Colour outline, float outlineThickness, int cornerSize, bool roundedOutline)
{
    g.setColour (fill);
    // This replaces the fill colour's alpha rather than multiplying it, so an opacity of 0.5 draws
    // the fill at half alpha.
    g.setOpacity (opacity);

    // The fill is inset 0.1 pixel on each side, so a 40 by 20 body fills 39.8 by 19.8. jmax keeps
    // a body thinner than 0.2 pixel from getting a negative size.
    const Rectangle<float> inside (body.getX() + 0.1f, body.getY() + 0.1f,
                                   jmax (0.0f, body.getWidth() - 0.2f), jmax (0.0f, body.getHeight() - 0.2f));

    if (cornerSize < 1)
        g.fillRect (inside);
    else
        g.fillRoundedRectangle (inside, (float) cornerSize);

    g.setColour (outline);   // at full opacity again

    if (cornerSize < 1 || ! roundedOutline)
        g.drawRect (body, outlineThickness);
    else
        g.drawRoundedRectangle (body, (float) cornerSize, outlineThickness);
}

//==============================================================================
Rectangle<int> QBXLookAndFeel::thumbSizeFor (Slider& slider) const
{
    // A null thumb image gives 0 on both axes unless the slider sets its own size.
    auto w = thumbImage.isValid() ? thumbImage.getWidth() : 0;
    auto h = thumbImage.isValid() ? thumbImage.getHeight() : 0;

    // On a QBXSlider, a thumbWidth or thumbHeight of -1 keeps the image's size on that axis, and
    // any other value replaces it.
    if (auto* own = dynamic_cast<QBXSlider*> (&slider))
    {
        if (own->thumbWidth != -1)   w = own->thumbWidth;
        if (own->thumbHeight != -1)  h = own->thumbHeight;
    }

    return { w, h };
}

float QBXLookAndFeel::thumbCentre (float start, float end, float v, int thumbLength) const noexcept
{
    // The halving is done in integers: a 15-pixel thumb counts as 7 on each side.
    const auto half = (float) (thumbLength / 2);
    const auto lo = start + half + (float) thumbMargin;
    const auto hi = end - half - (float) thumbMargin;

    // an empty travel, or no position at all (a slider whose range is empty), puts the
    // thumb at the start of the track
    if (end - start == 0.0f || ! std::isfinite (v))
        return lo;

    // v maps linearly from start..end onto lo..hi. Example: start 0, end 100, a 20-pixel thumb and
    // margin 0 give lo 10 and hi 90; v = 0 lands at 10, v = 50 at 50 and v = 100 at 90.
    return (hi - lo) * (v - start) / (end - start) + lo;
}

float QBXLookAndFeel::getThumbTravel (Slider& slider)
{
    // Without a thumb image nothing moves, just as nothing is drawn.
    if (thumbImage.isNull())
        return 0.0f;

    // JUCE places the range between the start of the slider area and its far edge, and passes
    // the area's start and length as the thumb centre's start and end (as drawing does)
    const auto area = getSliderLayout (slider).sliderBounds;
    const bool vertical = slider.isVertical();
    const auto start = (float) (vertical ? area.getY() : area.getX());
    const auto length = (float) (vertical ? area.getHeight() : area.getWidth());
    const auto size = thumbSizeFor (slider);
    const auto thumbLength = vertical ? size.getHeight() : size.getWidth();

    // Example: start 0, length 200, a 20-pixel thumb and margin 5 map the ends to 15 and 185, a
    // travel of 170. abs makes the order of the ends irrelevant.
    return std::abs (thumbCentre (start, length, start + length, thumbLength) - thumbCentre (start, length, start, thumbLength));
}

const Image& QBXLookAndFeel::trackAtSize (int width, int height)
{
    // Rescales only when the track image or the requested size changes. Images compare equal when
    // they share pixel data, so an unchanged trackImage matches.
    if (scaledTrackSource != trackImage || scaledTrack.getWidth() != width || scaledTrack.getHeight() != height)
    {
        scaledTrackSource = trackImage;
        // A null track or a zero size caches a null image, which the caller skips.
        scaledTrack = (trackImage.isValid() && width > 0 && height > 0) ? trackImage.rescaled (width, height)
                                                                         : Image();
    }

    return scaledTrack;
}

void QBXLookAndFeel::drawLinearSliderBackground (Graphics& g, int x, int, int width, int height,
                                                 float sliderPos, float, float,
                                                 const Slider::SliderStyle, Slider& slider)
{
    if (trackImage.isNull())
        return;

    const auto c = thumbCentre ((float) x, (float) width, sliderPos, thumbSizeFor (slider).getWidth());
    const auto& track = trackAtSize (width, height);
    // The centre is truncated to whole pixels, and a centre at or left of 0 draws nothing.
    const auto filled = (int) c;

    // Source and destination are the same rectangle, so the scaled track is cut off at the thumb
    // centre and not stretched.
    if (track.isValid() && filled > 0)
        scaledImages->drawArea (g, slider, track, { 0, 0, filled, height }, { 0, 0, filled, height });
}

void QBXLookAndFeel::drawLinearSliderThumb (Graphics& g, int x, int y, int width, int height,
                                            float sliderPos, float, float,
                                            const Slider::SliderStyle, Slider& slider)
{
    if (thumbImage.isNull())
        return;

    const auto size = thumbSizeFor (slider);
    const auto style = slider.getSliderStyle();

    // Vertical styles measure along y and height, and thumbOffsetY then shifts the thumb across
    // the axis on x.
    if (style == Slider::LinearVertical || style == Slider::LinearBarVertical)
    {
        // along the slider's axis with the margin, across it by the offset
        const auto c = thumbCentre ((float) y, (float) height, sliderPos, size.getHeight());
        // The top edge is the centre less half the thumb height, truncated: centre 57.6 with a
        // 15-pixel thumb gives 50.6, drawn at 50.
        scaledImages->drawArea (g, slider, thumbImage,
                                { x + thumbOffsetY, (int) (c - (float) (size.getHeight() / 2)), size.getWidth(), size.getHeight() },
                                thumbImage.getBounds());
        return;
    }

    // For horizontal styles, thumbOffsetY shifts the thumb down from y.
    const auto c = thumbCentre ((float) x, (float) width, sliderPos, size.getWidth());
    scaledImages->drawArea (g, slider, thumbImage,
                            { (int) (c - (float) (size.getWidth() / 2)), y + thumbOffsetY, size.getWidth(), size.getHeight() },
                            thumbImage.getBounds());
}

int QBXLookAndFeel::getSliderThumbRadius (Slider&)
{
    return 0;
}

//==============================================================================
int QBXLookAndFeel::frameIndexFor (float p) const noexcept
{
    // Example: 64 frames at p = 1 gives 63; a frameOffset of 2 makes 65, held at 63.
    auto n = stripIndex (filmstrip.numFrames, p);

    // An offset of 0 or below is ignored here, whereas drawRotarySlider applies any nonzero
    // offset.
    if (frameOffset >= 1)
        n = jmin (n + frameOffset, filmstrip.numFrames - 1);

    return n;
}

Rectangle<int> QBXLookAndFeel::getFilmstripChange (int fromFrame, int toFrame, const Component& shownIn)
{
    const auto bounds = shownIn.getLocalBounds();

    // comparing two frames reads them whole: each pair is compared once (a meter moves
    // between the same frames again and again)
    if (! (changesFoundIn == filmstrip.image) || changesFound.size() >= maxChangesKept)
    {
        changesFoundIn = filmstrip.image;
        changesFound.clear();
    }

    // Pairs are stored in order, so 3 to 7 and 7 to 3 share one entry.
    const auto pair = std::minmax (fromFrame, toFrame);
    auto found = changesFound.find (pair);

    if (found == changesFound.end())
        found = changesFound.emplace (pair, filmstrip.getChangedArea (fromFrame, toFrame)).first;

    const auto changed = found->second;

    // No change, or a strip without a frame size, gives nothing to repaint.
    if (changed.isEmpty() || filmstrip.frameWidth < 1 || filmstrip.frameHeight < 1)
        return {};

    // The scale runs from frame pixels to the component: a 100-pixel-wide frame shown 50 wide
    // gives 0.5.
    const auto scaleX = (float) bounds.getWidth() / (float) filmstrip.frameWidth;
    const auto scaleY = (float) bounds.getHeight() / (float) filmstrip.frameHeight;
    const auto reach = QBX::DevicePixels::reachOfPicture (shownIn, AffineTransform::scale (scaleX, scaleY)
                                                                       .translated ((float) bounds.getX(), (float) bounds.getY()));

    // Example: bounds (0, 0, 50, 50), a 100 by 100 frame and a change at (20, 40, 10, 10) give
    // (10, 20, 5, 5) before widening, rounding out and clipping to the bounds.
    return Rectangle<float> ((float) bounds.getX() + (float) changed.getX() * scaleX,
                             (float) bounds.getY() + (float) changed.getY() * scaleY,
                             (float) changed.getWidth() * scaleX, (float) changed.getHeight() * scaleY)
               .expanded (reach)
               .getSmallestIntegerContainer()
               .getIntersection (bounds);
}

void QBXLookAndFeel::drawRotarySlider (Graphics& g, int x, int y, int width, int height, float p,
                                       float rotaryStartAngle, float rotaryEndAngle, Slider& slider)
{
    // With no frames loaded, JUCE's own knob is drawn.
    if (filmstrip.numFrames < 1)
    {
        LookAndFeel_V2::drawRotarySlider (g, x, y, width, height, p, rotaryStartAngle, rotaryEndAngle, slider);
        return;
    }

    // inverted reads the strip backwards: p = 0.25 picks the frame that p = 0.75 would.
    auto n = stripIndex (filmstrip.numFrames, inverted ? 1.0f - p : p);

    // Here any nonzero offset is applied, clamped into the strip at both ends.
    if (frameOffset != 0)
        n = jlimit (0, filmstrip.numFrames - 1, n + frameOffset);

    // the alternate strip while pressed
    const auto pressed = slider.isMouseButtonDown();
    // While the mouse button is down, the frame comes from the alternate strip.
    const auto area = filmstrip.getFrameArea (n, pressed);

    if (area.isEmpty())
        return;

    // Fits the frame, moved to the origin, into the slider's box by imagePlacement.
    const auto fit = RectanglePlacement (imagePlacement).getTransformToFit (area.withZeroOrigin().toFloat(),
                                                                             Rectangle<int> (x, y, width, height).toFloat());
    const auto* own = dynamic_cast<QBXSlider*> (&slider);

    if (own != nullptr && own->desaturated)
    {
        // Skips the per-frame copy and grey conversion when nothing is to be painted.
        if (! g.getClipBounds().isEmpty())
            g.drawImageTransformed (desaturatedCopy (filmstrip.getFrame (n, pressed)), fit);
        return;
    }

    // Draws the frame's area of the whole strip through the cache rather than from a copied frame.
    scaledImages->draw (g, slider, filmstrip.getStrip (pressed), area, fit, 1.0f);
}

void QBXLookAndFeel::drawFrame (Graphics& g, int index, float width, float height,
                                float opacity, bool desaturate, const Component* drawnFor)
{
    if (filmstrip.numFrames < 1)
        return;

    const auto area = filmstrip.getFrameArea (index, false);

    if (area.isEmpty())
        return;

    // The opacity is set before the clip test and stays on the context for the draw calls below.
    if (opacity != 1.0f)
        g.setOpacity (opacity);

    if (g.getClipBounds().isEmpty())
        return;

    // These frames always stretch to width by height, whatever imagePlacement holds.
    const auto fit = RectanglePlacement (RectanglePlacement::stretchToFit)
                         .getTransformToFit (area.withZeroOrigin().toFloat(), { 0.0f, 0.0f, width, height });

    // A grey copy is drawn when desaturate is set; otherwise the cache is used when there is a
    // component to scale for, and else the plain frame.
    if (desaturate)
        g.drawImageTransformed (desaturatedCopy (filmstrip.getFrame (index, false)), fit);
    else if (drawnFor != nullptr)
        scaledImages->draw (g, *drawnFor, filmstrip.getStrip (false), area, fit, opacity);
    else
        g.drawImageTransformed (filmstrip.getFrame (index, false), fit);
}

void QBXLookAndFeel::drawImageButton (Graphics& g, Image* image, int imageX, int imageY, int imageW, int imageH,
                                      const Colour& overlayColour, float imageOpacity, ImageButton& button)
{
    // image is dereferenced, so it must not be null.
    scaledImages->drawImageButton (g, button, *image, { imageX, imageY, imageW, imageH }, overlayColour, imageOpacity);
}

//==============================================================================
Font QBXLookAndFeel::getSliderPopupFont (Slider&)
{
    return Font (popupFontHeight);
}

int QBXLookAndFeel::getSliderPopupPlacement (Slider& slider)
{
    // QBXSliders choose their own bubble placement; other sliders get it above.
    if (auto* own = dynamic_cast<QBXSlider*> (&slider))
        return own->popupPlacement;

    return BubbleComponent::above;
}

Slider::SliderLayout QBXLookAndFeel::getSliderLayout (Slider& slider)
{
    // getThumbTravel measures from this same layout.
    return LookAndFeel_V2::getSliderLayout (slider);
}

//==============================================================================
int getFilmstripFrameWidth (Component& component)
{
    if (auto* look = dynamic_cast<QBXLookAndFeel*> (&component.getLookAndFeel()))
        return look->filmstrip.frameWidth;

    return 0;
}

int getFilmstripFrameHeight (Component& component)
{
    if (auto* look = dynamic_cast<QBXLookAndFeel*> (&component.getLookAndFeel()))
        return look->filmstrip.frameHeight;

    return 0;
}

} // namespace juce
