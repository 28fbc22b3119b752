// Animated filmstrips (smoothing and repaint), clip lights (latch, hold, clicks, hit margins)
// and rotated captions.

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

TEST (AnimatedFilmstrip, repaintsOnItsTickOnlyAfterAChange)
{
    FilmstripComponent lava;
    lava.setBounds (0, 0, 8, 8);
    lava.setVisible (true);
    auto& requests = RepaintRequests::countFor (lava);

    lava.setValue (0.0f);          // the value it has: nothing changes
    EXPECT_FALSE (lava.dirty);
    lava.timerCallback();
    EXPECT_EQ (requests.whole + requests.parts, 0);

    lava.setValue (0.5f);
    lava.setValue (0.7f);
    EXPECT_TRUE (lava.dirty);
    EXPECT_EQ (requests.whole + requests.parts, 0) << "setting the value does not repaint";

    lava.timerCallback();
    EXPECT_FALSE (lava.dirty);
    EXPECT_EQ (requests.whole, 1) << "one repaint of the whole strip for both changes";
    EXPECT_EQ (requests.parts, 0);

    lava.timerCallback();
    EXPECT_EQ (requests.whole, 1) << "and none on the next tick";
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
    EXPECT_EQ (light.getTimerInterval(), 1);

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

TEST (ClipLight, holdEndsTheLightOnItsTicksEvenWhileStillClipping)
{
    ClippingIndicatorComponent light;
    light.stopTimer();   // the test counts the ticks itself
    light.holdTime = 2000;

    light.setClipped (true, false);
    int tick = 0;

    // the editor asks for "on" every tick: that neither restarts nor lengthens the hold
    for (; tick < 1999; ++tick)
    {
        light.timerCallback();
        ASSERT_TRUE (light.clipped) << "tick " << tick + 1;
        light.setClipped (true, false);
    }

    light.timerCallback();
    EXPECT_FALSE (light.clipped) << "dark after 2000 ticks";
    EXPECT_FALSE (light.holding);

    light.setClipped (true, false);
    EXPECT_TRUE (light.clipped) << "and lit again at the next request";
    EXPECT_EQ (light.holdCount, 2000);
}

TEST (ClipLight, withoutHoldALitLightStaysLitUntilClicked)
{
    ClippingIndicatorComponent light;
    light.stopTimer();
    light.setSize (32, 32);
    light.setClipped (true, false);

    for (int i = 0; i < 5000; ++i)
        light.timerCallback();
    EXPECT_TRUE (light.clipped);

    light.mouseDown (mouseEventAt (light, { 16.0f, 16.0f }));
    EXPECT_FALSE (light.clipped);
}

TEST (ClipLight, clickDarkensItButTheHoldKeepsCounting)
{
    ClippingIndicatorComponent light;
    light.stopTimer();
    light.holdTime = 10;
    light.setClipped (true, false);
    light.timerCallback();

    clickOn (light, { 16.0f, 16.0f });
    EXPECT_FALSE (light.clipped);
    EXPECT_TRUE (light.holding);
    EXPECT_EQ (light.holdCount, 9);
}

TEST (ClipLight, imagesFollowTheStateAndSetImagesShowsOff)
{
    ClippingIndicatorComponent light;
    light.stopTimer();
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
    light.stopTimer();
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
    light.stopTimer();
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
