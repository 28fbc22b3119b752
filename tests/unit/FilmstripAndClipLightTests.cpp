// Animated filmstrips (smoothing and repaint), clip lights (latch, hold on the clock, clicks,
// hit margins) and rotated captions.

#include "support/PanelRender.h"
#include "ui/lookandfeel/QBXLookAndFeel.h"
#include "ui/widgets/ClippingIndicatorComponent.h"
#include "ui/widgets/FilmstripComponent.h"
#include "ui/widgets/RotatedText.h"

#include "support/MessageLoop.h"
#include "support/RepaintRequests.h"
#include "support/TestFilmstrips.h"
#include "support/UiEvents.h"

#include <gtest/gtest.h>

#include <limits>

using namespace juce;
using QBX::ClippingIndicatorComponent;
using QBX::FilmstripComponent;

namespace
{
    /** A filmstrip with a look of the strip under key, placed in a visible parent that counts
        the repaints the filmstrip asks for, after its first refresh. */
    struct StripInParent
    {
        StripInParent (const String& key, int frames, Rectangle<int> bounds) : look (key, frames, false)
        {
            parent.setBounds (0, 0, 200, 200);
            parent.setVisible (true);
            strip.setLookAndFeel (&look);
            parent.addAndMakeVisible (strip);
            strip.setBounds (bounds);
            strip.refresh();
            requests = &RepaintRequests::countFor (parent);
        }

        ~StripInParent() { strip.setLookAndFeel (nullptr); }

        QBXLookAndFeel look;
        Component parent;
        FilmstripComponent strip;
        RepaintRequests* requests = nullptr;
    };

    Image solid (Colour c)
    {
        Image image (Image::ARGB, 32, 32, true);
        image.clear (image.getBounds(), c);
        return image;
    }
}

//==============================================================================
TEST (AnimatedFilmstrip, smoothingRisesFastAndFallsSlowlyOneStepPerCall)
{
    FilmstripComponent meter;
    meter.smoothing = true;
    meter.riseCoefficient = 0.8f;
    meter.fallCoefficient = 0.08f;

    meter.setValue (1.0f);
    EXPECT_FLOAT_EQ (meter.value, 0.8f);
    meter.setValue (1.0f);
    EXPECT_FLOAT_EQ (meter.value, 0.96f);

    meter.value = 1.0f;
    meter.setValue (0.0f);
    EXPECT_FLOAT_EQ (meter.value, 0.92f);
    meter.setValue (0.0f);
    EXPECT_FLOAT_EQ (meter.value, 0.8464f);

    FilmstripComponent arc;
    arc.setValue (0.37f);
    EXPECT_EQ (arc.value, 0.37f) << "without smoothing the value jumps";
}

TEST (AnimatedFilmstrip, aValueThatIsNotANumberCountsAsZero)
{
    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        FilmstripComponent meter;
        meter.smoothing = true;
        meter.riseCoefficient = 0.8f;
        meter.fallCoefficient = 0.08f;
        meter.value = 0.5f;
        meter.setValue (bad);
        EXPECT_FLOAT_EQ (meter.value, 0.46f);
        EXPECT_TRUE (std::isfinite (meter.value));
    }
}

TEST (AnimatedFilmstrip, refreshRepaintsItsOwnBoundsOnlyWhenTheShownFrameChanges)
{
    StripInParent placed (registerTestStrip ("TEST_STRIP_16", 16, 8, 8), 16, { 30, 20, 8, 8 });
    auto& meter = placed.strip;
    auto& requests = *placed.requests;
    meter.smoothing = true;
    meter.riseCoefficient = 0.8f;
    meter.fallCoefficient = 0.08f;

    // frame = int (15 x value); the smoothing creeps from 0.9088 towards 0.92 within frame 13
    struct Step { float target; int frame; bool repaints; };
    const Step steps[] {
        { 0.9f, 10, true },      // 0.72
        { 0.9f, 12, true },      // 0.864
        { 0.92f, 13, true },     // 0.9088
        { 0.92f, 13, false },    // 0.91776: the value moved, the frame did not
        { 0.92f, 13, false },
        { 0.0f, 12, true },      // falling: 0.92 of the way back
        { 0.0f, 11, true },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (meter.value);
        const auto before = meter.value;
        meter.setValue (step.target);
        ASSERT_NE (meter.value, before);
        EXPECT_TRUE (requests.areas.empty()) << "setting the value does not repaint";

        meter.refresh();
        EXPECT_EQ (meter.frameShown(), step.frame);
        EXPECT_EQ (requests.whole, 0) << "never the whole parent";

        if (step.repaints)
            EXPECT_EQ (requests.areas, std::vector<Rectangle<int>> { meter.getBounds() });
        else
            EXPECT_TRUE (requests.areas.empty());

        requests.forget();
        meter.refresh();
        EXPECT_TRUE (requests.areas.empty()) << "and nothing at the next refresh";
    }
}

TEST (AnimatedFilmstrip, aNewFrameRepaintsOnlyWhereItDiffersFromTheLast)
{
    const auto& key = registerBarStrip();

    // stretched twice: a frame's row is two units high
    StripInParent placed (key, barStripFrames, { 50, 30, 40, 80 });
    auto& meter = placed.strip;
    auto& requests = *placed.requests;

    // the frame shown, and where in the component it differs from the last one; two units
    // more on every side for the resampling, inside the component
    struct Step { float value; Rectangle<int> area; };
    const Step steps[] {
        { 0.25f, { 10, 62, 20, 18 } },   // frame 1: rows 32..39 lit, from none
        { 0.75f, { 10, 30, 20, 36 } },   // frame 3: rows 16..31 lit as well
        { 0.8f, {} },                    // still frame 3
        { 0.5f, { 10, 30, 20, 20 } },    // frame 2: rows 16..23 dark again
        { 2.0f, { 0, 0, 40, 80 } },      // beyond the strip: nothing drawn, the whole component
        { 0.25f, { 0, 0, 40, 80 } },     // frame 1 from nothing
        { 0.75f, { 10, 30, 20, 36 } },   // frames 1 and 3 again
        { 0.25f, { 10, 30, 20, 36 } },   // and back
        { 0.5f, { 10, 46, 20, 20 } },    // frame 2 from 1: rows 24..31
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.value);
        meter.setValue (step.value);
        meter.refresh();

        if (step.area.isEmpty())
            EXPECT_TRUE (requests.areas.empty());
        else
            EXPECT_EQ (requests.areas, std::vector<Rectangle<int>> { step.area + meter.getPosition() });

        EXPECT_EQ (requests.whole, 0);
        requests.forget();
    }

    // the look given another strip, whose frames 1 and 2 differ everywhere: what was found
    // for the old strip's frames no longer holds
    placed.look.filmstrip.load (registerTestStrip ("TEST_STRIP_5_20_40", 5, 20, 40), {}, 5, 0, 0, {});
    meter.setValue (0.25f);
    meter.refresh();
    EXPECT_EQ (requests.areas, std::vector<Rectangle<int>> { meter.getBounds() });

}

TEST (AnimatedFilmstrip, paintsTheFrameOfItsLastRefreshUntilTheNext)
{
    // what a repaint from anything else shows between two refreshes: the frame the next
    // refresh works out its change against, not the value set since
    StripInParent placed (registerTestStrip ("TEST_STRIP_16", 16, 8, 8), 16, { 30, 20, 8, 8 });
    auto& arc = placed.strip;

    // value set, frame painted before and after the refresh
    struct Step { float value; int before, after; };
    const Step steps[] {
        { 1.0f, 0, 15 },
        { 0.4f, 15, 6 },
        { 1.0f, 6, 15 },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.value);
        arc.setValue (step.value);
        EXPECT_EQ (frameShownAt (paintedImage (arc), 4, 4), step.before);
        arc.refresh();
        EXPECT_EQ (frameShownAt (paintedImage (arc), 4, 4), step.after);
    }
}

TEST (AnimatedFilmstrip, drawsTheFrameOfItsLookOrNothing)
{
    QBXLookAndFeel look (registerTestStrip ("TEST_STRIP_16", 16, 8, 8), 16, false);
    LookAndFeel_V4 other;
    FilmstripComponent lava;
    lava.setSize (8, 8);
    lava.setValue (1.0f);

    lava.setLookAndFeel (&look);
    EXPECT_EQ (frameShownAt (paintedImage (lava), 4, 4), 15);

    lava.inColour = false;
    const auto grey = paintedImage (lava).getPixelAt (4, 4);
    EXPECT_EQ (grey.getRed(), grey.getBlue());

    lava.setLookAndFeel (&other);
    EXPECT_EQ (frameShownAt (paintedImage (lava), 4, 4), -1);
    lava.setLookAndFeel (nullptr);

    bool clicks = true, childClicks = true;
    lava.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
}

//==============================================================================
TEST (ClipLight, latchedLightIgnoresAPlainOffButNotAForcedOne)
{
    ClippingIndicatorComponent light;
    EXPECT_TRUE (light.latched);

    light.setClipped (true, false);
    light.setClipped (false, false);
    EXPECT_TRUE (light.clipped);

    light.setClipped (false, true);
    EXPECT_FALSE (light.clipped);

    light.latched = false;
    light.setClipped (true, false);
    light.setClipped (false, false);
    EXPECT_FALSE (light.clipped);
}

namespace
{
    /** A clip light with a hold on a clock the test moves. */
    struct HeldLight
    {
        explicit HeldLight (int holdMs)
        {
            light.holdTime = holdMs;
            light.clock = [this] { return now; };
        }

        double now = 10000.0;
        ClippingIndicatorComponent light;
    };
}

TEST (ClipLight, holdEndsTheLightTwoSecondsAfterItCameOnWhateverTheTimerDoes)
{
    // when the light's timer fires after it came on (early, on time, late), and what it finds
    struct Case { double firesAfterMs; bool stillLit; int waitsMsMore; };
    const Case cases[] { { 1000.0, true, 1000 }, { 1999.5, true, 1 }, { 2000.0, false, 0 }, { 2600.0, false, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.firesAfterMs);
        HeldLight held (2000);
        auto& light = held.light;
        EXPECT_FALSE (light.isTimerRunning()) << "a dark light runs no timer";

        light.setClipped (true, false);
        ASSERT_TRUE (light.clipped);
        EXPECT_TRUE (light.isTimerRunning());
        EXPECT_EQ (light.getTimerInterval(), 2000) << "one wake-up for the whole hold";

        // the editor asks for "on" at every tick while the level clips: that neither restarts
        // nor lengthens the hold
        held.now += 500.0;
        light.setClipped (true, false);

        held.now += c.firesAfterMs - 500.0;
        light.timerCallback();
        EXPECT_EQ (light.clipped, c.stillLit);
        EXPECT_EQ (light.holding, c.stillLit);
        EXPECT_EQ (light.isTimerRunning(), c.stillLit) << "the timer stops once the light goes out";

        if (c.stillLit)
        {
            EXPECT_EQ (light.getTimerInterval(), c.waitsMsMore) << "it waits for the rest of the hold";
            held.now += c.waitsMsMore;
            light.timerCallback();
            EXPECT_FALSE (light.clipped) << "dark once the rest has passed";
            EXPECT_FALSE (light.isTimerRunning());
        }

        // lit again at the next request, for a whole hold from then
        light.setClipped (true, false);
        EXPECT_TRUE (light.clipped);
        held.now += 1999.0;
        light.timerCallback();
        EXPECT_TRUE (light.clipped);
        held.now += 1.0;
        light.timerCallback();
        EXPECT_FALSE (light.clipped);
    }
}

TEST (ClipLight, withoutHoldALitLightStaysLitUntilClickedAndRunsNoTimer)
{
    HeldLight held (0);
    auto& light = held.light;
    light.setSize (32, 32);
    light.setClipped (true, false);
    EXPECT_FALSE (light.isTimerRunning());

    held.now += 60000.0;
    light.timerCallback();
    EXPECT_TRUE (light.clipped);

    light.mouseDown (mouseEventAt (light, { 16.0f, 16.0f }));
    EXPECT_FALSE (light.clipped);
}

TEST (ClipLight, aClickOrAForcedOffDarkensItAndEndsItsHold)
{
    for (const bool click : { true, false })
    {
        SCOPED_TRACE (click ? "click" : "forced off");
        HeldLight held (2000);
        auto& light = held.light;
        light.setBounds (0, 0, 32, 32);
        light.setClipped (true, false);
        held.now += 300.0;

        if (click)
            clickOn (light, { 16.0f, 16.0f });
        else
            light.setClipped (false, true);

        EXPECT_FALSE (light.clipped);
        EXPECT_FALSE (light.holding);
        EXPECT_FALSE (light.isTimerRunning());

        // lit again: a whole hold from now, not what was left of the old one
        held.now += 300.0;
        light.setClipped (true, false);
        held.now += 1999.0;
        light.timerCallback();
        EXPECT_TRUE (light.clipped);
    }
}

TEST (ClipLight, imagesFollowTheStateAndSetImagesShowsOff)
{
    ClippingIndicatorComponent light;
    light.setSize (32, 32);
    light.setImages (solid (Colours::red), solid (Colours::darkgrey));
    EXPECT_EQ (light.imageComponent.getBounds(), Rectangle<int> (0, 0, 32, 32));

    light.setClipped (true, false);
    EXPECT_EQ (paintedImage (light).getPixelAt (16, 16), Colour (Colours::red));

    light.setImages (solid (Colours::orange), solid (Colours::black));
    EXPECT_TRUE (light.clipped);
    EXPECT_EQ (paintedImage (light).getPixelAt (16, 16), Colour (Colours::black)) << "the off image, though still clipped";

    light.setClipped (false, true);
    light.setClipped (true, false);
    EXPECT_EQ (paintedImage (light).getPixelAt (16, 16), Colour (Colours::orange));
}

TEST (ClipLight, colourModePaintsTheColours)
{
    ClippingIndicatorComponent light;
    light.setSize (10, 10);
    light.colourMode = true;
    light.onColour = Colour (0xffff0000);
    light.offColour = Colour (0xff202020);

    EXPECT_EQ (paintedImage (light).getPixelAt (5, 5), Colour (0xff202020));
    light.setClipped (true, false);
    EXPECT_EQ (paintedImage (light).getPixelAt (5, 5), Colour (0xffff0000));
}

TEST (ClipLight, hitMarginsLetClicksNearTheEdgesFallThrough)
{
    struct Parent : DesktopWindow
    {
        void mouseDown (const MouseEvent&) override { ++clicks; }
        int clicks = 0;
    } window;

    ClippingIndicatorComponent light;
    window.addAndMakeVisible (light);
    light.setBounds (100, 100, 120, 120);
    light.useHitMargins = true;
    light.hitMarginX = 48;
    light.hitMarginY = 48;

    EXPECT_FALSE (light.hitTest (48, 60));
    EXPECT_TRUE (light.hitTest (49, 60));
    EXPECT_TRUE (light.hitTest (71, 71));
    EXPECT_FALSE (light.hitTest (72, 60));
    EXPECT_FALSE (light.hitTest (60, 72));

    light.setClipped (true, false);
    window.clickThroughPeer ({ 100.0f + 10.0f, 100.0f + 60.0f });
    EXPECT_TRUE (light.clipped);
    EXPECT_EQ (window.clicks, 1) << "the click reached the parent";

    window.clickThroughPeer ({ 160.0f, 160.0f });
    EXPECT_FALSE (light.clipped);
    EXPECT_EQ (window.clicks, 1);

    // the product's lights: 32 pixels with margins of 60 take no click at all
    light.setBounds (0, 0, 32, 32);
    light.hitMarginX = light.hitMarginY = 60;
    EXPECT_FALSE (light.hitTest (16, 16));
}

TEST (ClipLight, onlyAFiniteLevelAtFullScaleClips)
{
    EXPECT_TRUE (ClippingIndicatorComponent::levelClips (1.0f));
    EXPECT_TRUE (ClippingIndicatorComponent::levelClips (3.5f));
    EXPECT_FALSE (ClippingIndicatorComponent::levelClips (0.999f));
    EXPECT_FALSE (ClippingIndicatorComponent::levelClips (std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE (ClippingIndicatorComponent::levelClips (std::numeric_limits<float>::infinity()));
}

//==============================================================================
TEST (RotatedCaption, readsFromBottomToTopAndNothingWithoutText)
{
    QBX::RotatedText caption;
    caption.setSize (40, 200);
    caption.colour = Colours::white;
    caption.font = Font (24.0f);

    const auto empty = paintedImage (caption);
    for (int y = 0; y < 200; y += 5)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ (empty.getPixelAt (x, y).getAlpha(), 0);

    caption.text = "W...";   // a wide letter, then three dots on the baseline
    const auto image = paintedImage (caption);

    Rectangle<int> ink;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 40; ++x)
            if (image.getPixelAt (x, y).getAlpha() > 64)
                ink = ink.isEmpty() ? Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });

    ASSERT_FALSE (ink.isEmpty());
    EXPECT_GT (ink.getHeight(), 2 * ink.getWidth()) << "the line stands upright";

    auto inkWidthOfRow = [&] (int y)
    {
        int n = 0;
        for (int x = 0; x < 40; ++x)
            n += image.getPixelAt (x, y).getAlpha() > 64 ? 1 : 0;
        return n;
    };

    // the first letter is at the bottom: the wide W there, the small dots at the top
    int bottomWidest = 0, topWidest = 0;
    for (int y = ink.getBottom() - ink.getHeight() / 4; y < ink.getBottom(); ++y)
        bottomWidest = jmax (bottomWidest, inkWidthOfRow (y));
    for (int y = ink.getY(); y < ink.getY() + ink.getHeight() / 4; ++y)
        topWidest = jmax (topWidest, inkWidthOfRow (y));

    EXPECT_GT (bottomWidest, 2 * topWidest);
}
