/*
 * Draws the filter range slider: two thumb images and a track image between them, plus the value
 * bubble. The drawing keeps a rescaled copy of the track image between calls and records where the
 * thumbs were drawn. Images are drawn through the shared scaled-image cache.
 */
#include "TwoValueSliderLookAndFeel.h"

#include "QBXLookAndFeel.h"
#include "ui/widgets/QBXSlider.h"

using namespace juce;

namespace
{
    // the track drawn between the thumbs reaches a little past the upper one
    constexpr float trackOverhang = 6.0f;
    // For each unit of trackExtension, the rescaled track is this many pixels wider than the
    // slider.
    constexpr float trackScaleExtra = 24.0f;
}

// The constructor is private, so every instance comes from here and is owned by the caller.
std::unique_ptr<TwoValueSliderLookAndFeel> TwoValueSliderLookAndFeel::create (const Image& track, const Image& thumb)
{
    std::unique_ptr<TwoValueSliderLookAndFeel> look (new TwoValueSliderLookAndFeel());
    look->trackImage = track;
    look->thumbImage = thumb;
    return look;
}

void TwoValueSliderLookAndFeel::drawBubble (Graphics& g, BubbleComponent&, const Point<float>&, const Rectangle<float>& body)
{
    drawValueBubbleBody (g, body, bubbleFillColour, bubbleOpacity, bubbleOutlineColour,
                         bubbleOutlineThickness, bubbleCornerSize, false);
}

float TwoValueSliderLookAndFeel::getThumbTravel (Slider& slider)
{
    // Without a thumb image, the thumbs have no travel.
    if (thumbImage.isNull())
        return 0.0f;

    const auto area = getSliderLayout (slider).sliderBounds;
    return (float) (slider.isVertical() ? area.getHeight() : area.getWidth());
}

void TwoValueSliderLookAndFeel::drawLinearSlider (Graphics& g, int, int y, int width, int height,
                                                  float, float minSliderPos, float maxSliderPos,
                                                  const Slider::SliderStyle, Slider& slider)
{
    auto thumbW = thumbImage.isValid() ? thumbImage.getWidth() : 0;
    auto thumbH = thumbImage.isValid() ? thumbImage.getHeight() : 0;

    if (auto* own = dynamic_cast<QBXSlider*> (&slider))
    {
        // A value of -1 on the slider keeps the image's own size for that side.
        if (own->thumbWidth != -1)   thumbW = own->thumbWidth;
        if (own->thumbHeight != -1)  thumbH = own->thumbHeight;
    }

    // Integer division: a 21-pixel thumb gives a half of 10.
    const auto half = (float) (thumbW / 2);
    const auto t = trackExtension;

    // The thumbs sit half a thumb out from the slider's value positions; these values are kept for
    // the caller.
    minimumThumbX = minSliderPos - half;
    maximumThumbX = maxSliderPos + half;

    if (trackImage.isValid())
    {
        const auto scaledWidth = (int) (trackScaleExtra * t + (float) width);

        // The image is rescaled only when the source image or the target size changes; a zero size
        // leaves an empty image.
        if (scaledTrackSource != trackImage || scaledTrack.getWidth() != scaledWidth || scaledTrack.getHeight() != height)
        {
            scaledTrackSource = trackImage;
            scaledTrack = (scaledWidth > 0 && height > 0) ? trackImage.rescaled (scaledWidth, height) : Image();
        }

        const auto from = (int) minimumThumbX;
        // With positions 50 and 150, a half of 10 and t of 1, the thumbs sit at 40 and 160. The
        // length is 120 + 6 − 10 = 116, taken from source x 40 and drawn at x 50.
        const auto length = (int) (maximumThumbX - minimumThumbX + trackOverhang * t - half);

        if (scaledTrack.isValid() && length > 0)
            scaledImages->drawArea (g, slider, scaledTrack, { (int) minSliderPos, 0, length, height }, { from, 0, length, height });
    }

    if (thumbImage.isValid())
    {
        const auto thumbY = y + thumbOffsetY;
        scaledImages->drawArea (g, slider, thumbImage, { (int) minimumThumbX, thumbY, thumbW, thumbH }, thumbImage.getBounds());
        scaledImages->drawArea (g, slider, thumbImage, { (int) maximumThumbX, thumbY, thumbW, thumbH }, thumbImage.getBounds());
    }
}
