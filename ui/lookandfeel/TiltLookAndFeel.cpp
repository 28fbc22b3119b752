/*
 * Draws the tilt slider's track as a fill running from the slider's middle to the thumb's centre,
 * cut from the track image scaled to the slider's size. Nothing is drawn without an image.
 */
#include "TiltLookAndFeel.h"

using namespace juce;

void TiltLookAndFeel::drawLinearSliderBackground (Graphics& g, int x, int, int width, int height,
                                                  float sliderPos, float, float,
                                                  const Slider::SliderStyle, Slider& slider)
{
    if (trackImage.isNull())
        return;

    const auto c = thumbCentre ((float) x, (float) width, sliderPos, thumbSizeFor (slider).getWidth());
    const auto m = (float) width * 0.5f;
    const auto& track = trackAtSize (width, height);

    if (track.isNull())
        return;

    // right of the centre the fill takes the image's start, left of it the image's end
    if (c > m)
    {
        // With width 200 and the thumb centre at 150, both widths are 50, so the image's first 50
        // pixels fill x 100 to 150.
        const auto sourceWidth = (int) jmin (m, c - m);
        const auto destWidth = (int) (c - m);

        if (sourceWidth > 0 && destWidth > 0)
            scaledImages->drawArea (g, slider, track, { (int) m, 0, destWidth, height }, { 0, 0, sourceWidth, track.getHeight() });
    }
    else
    {
        // With the centre at 40, d is 60: the image's last 60 pixels, from x 140, fill x 40 to
        // 100.
        const auto d = jmin (m, m - c);

        if ((int) d > 0)
            scaledImages->drawArea (g, slider, track, { (int) c, 0, (int) d, height },
                                    { (int) ((float) width - d), 0, (int) d, track.getHeight() });
    }
}
