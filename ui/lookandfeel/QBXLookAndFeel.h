#pragma once

#include "ui/widgets/FilmstripFrameDrawer.h"
#include "ui/widgets/QBXImageLoader.h"
#include "ui/widgets/ScaledImageCache.h"
#include "ui/widgets/ThumbTravel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <utility>

namespace juce
{

/** Draws knobs, switches, meters and the lava animation from a filmstrip (one frame chosen by
    the position), linear sliders from a track image and a thumb image, and the sliders' value
    bubbles. One instance per filmstrip and slider kind; a key that finds no image leaves the
    look without a filmstrip, and rotary sliders then get JUCE's own knob.

    Drawing runs on the message thread. The filmstrip's pixels are shared with JUCE's image
    cache and every other look-and-feel on the same key; knob frames, the frames of filmstrip
    components, slider tracks and thumbs and image buttons are drawn from copies scaled once to
    the window's pixels, shared by every look of the process. */
class QBXLookAndFeel : public LookAndFeel_V3,
                       public QBX::FilmstripFrameDrawer,
                       public QBX::ThumbTravel
{
public:
    QBXLookAndFeel (const String& filmstripKey, int frameCount, bool invertedFrames,
                    const void* thumbData = nullptr, int thumbDataSize = 0);
    ~QBXLookAndFeel() override;

    void drawBubble (Graphics&, BubbleComponent&, const Point<float>& tip, const Rectangle<float>& body) override;

    void drawLinearSliderBackground (Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     const Slider::SliderStyle, Slider&) override;
    void drawLinearSliderThumb (Graphics&, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                const Slider::SliderStyle, Slider&) override;
    int getSliderThumbRadius (Slider&) override;
    void drawRotarySlider (Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, Slider&) override;
    void drawImageButton (Graphics&, Image*, int imageX, int imageY, int imageW, int imageH,
                          const Colour& overlayColour, float imageOpacity, ImageButton&) override;
    Font getSliderPopupFont (Slider&) override;
    int getSliderPopupPlacement (Slider&) override;
    Slider::SliderLayout getSliderLayout (Slider&) override;

    void drawFrame (Graphics& g, int frame, float width, float height,
                    float opacity, bool desaturate, const Component* drawnFor = nullptr) override;

    Rectangle<int> getFilmstripChange (int fromFrame, int toFrame, const Component& shownIn) override;

    /** The frame a position shows: int((frames - 1) x p), plus frameOffset when that is 1 or
        more (then no further than the last frame). A position that is not a finite number
        counts as 0. */
    int frameIndexFor (float p) const noexcept override;

    /** Where a linear slider's thumb centre lies for a slider position v in pixels, between
        start and end as JUCE passes them: inside the travel left by half the thumb and the
        margin at either end. */
    float thumbCentre (float start, float end, float v, int thumbLength) const noexcept;

    /** How far the thumb centre moves between the ends of JUCE's slider area, by the rule
        above: the area less half the thumb and the margin at either end. */
    float getThumbTravel (Slider&) override;

    /** The thumb size a slider is drawn with: the thumb image's, or the slider's own. */
    Rectangle<int> thumbSizeFor (Slider&) const;

    Colour bubbleOutlineColour { 0xffffff00 };
    Colour bubbleFillColour { 0xff000000 };
    float bubbleOpacity = 0.5f;
    float bubbleOutlineThickness = 1.0f;
    int bubbleCornerSize = 0;           // below 1: square corners
    float popupFontHeight = 15.0f;
    FilmstripImages filmstrip;
    Image thumbImage;
    bool inverted;
    int frameOffset = 0;
    Image trackImage;
    int thumbMargin = 0;
    int thumbOffsetY = 0;
    int imagePlacement = RectanglePlacement::stretchToFit;

protected:
    /** The track image resampled to a size, kept while the size stays. */
    const Image& trackAtSize (int width, int height);

    SharedResourcePointer<QBX::ScaledImageCache> scaledImages;

private:
    Image scaledTrack;
    Image scaledTrackSource;

    // where pairs of frames differ, by (lower, higher) index, for the strip they were found in
    Image changesFoundIn;
    std::map<std::pair<int, int>, Rectangle<int>> changesFound;
    static constexpr size_t maxChangesKept = 4096;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXLookAndFeel)
};

/** The value bubble's body: a fill at an opacity inset by a tenth of a pixel, then an outline
    of the body; both square when the corner size is below 1. With roundedOutline false the
    outline is square whatever the corner size. */
void drawValueBubbleBody (Graphics& g, Rectangle<float> body, Colour fill, float opacity,
                          Colour outline, float outlineThickness, int cornerSize, bool roundedOutline);

/** A component's filmstrip frame size: of the QBXLookAndFeel it draws with (its own, or its
    nearest ancestor's), 0 when it draws with any other. */
int getFilmstripFrameWidth (Component& component);
int getFilmstripFrameHeight (Component& component);

} // namespace juce
