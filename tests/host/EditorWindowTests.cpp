// The built plug-in's editor in a real window, driven as a person would drive it: the mouse
// and keys through xdotool on a private X server, screenshots through ImageMagick, and the
// host's view of every parameter through the window tool. Screenshots are kept in the build's
// window-shots folder.

#include "support/EditorWindowSession.h"
#include "support/FaderThumb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace juce;
using EditorWindow::Session;
using EditorWindow::WindowManager;
using EditorWindow::onScreen;
using EditorWindow::punchKnob;
using EditorWindow::punchKnobX;
using EditorWindow::punchKnobY;

namespace
{
    struct Size { int id; float scale; int width, height, expandedHeight; };
    const Size sizes[] { { 1, 0.8f, 1040, 532, 680 }, { 2, 0.9f, 1170, 598, 765 }, { 3, 1.0f, 1300, 665, 851 } };

    String settingsWithSize (int id, bool animation = false)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings><gui size=\"" + String (id)
             + "\" enable_animation=\"" + (animation ? "1" : "0") + "\"/></settings>";
    }

    Rectangle<int> scaled (Rectangle<int> canvas, float scale)
    {
        return canvas.toFloat().transformedBy (AffineTransform::scale (scale)).getSmallestIntegerContainer();
    }

    // on the canvas: the arrow that opens and closes the panel, and the panel's mix knob
    constexpr float panelArrowX = 650, panelArrowY = 642;
    const Rectangle<int> mixKnob { 885, 706, 102, 102 };

    /** Presses the arrow above the panel's edge and waits until the window has grown and the
        panel is drawn (its mix knob stands out from the panel around it): on a busy machine
        both come a while after the click. Returns the last screenshot taken. */
    Image openPanel (Session& session, const Size& size, const String& shotName)
    {
        session.click (session.onScreen (panelArrowX, panelArrowY, size.scale));
        const auto knob = scaled (mixKnob, size.scale);
        Image shot;
        session.waitFor ([&]
        {
            shot = session.screenshot (shotName);
            return shot.getHeight() == size.expandedHeight && EditorWindow::brightPixels (shot, knob, 0.6f) > 20;
        });
        return shot;
    }

    /** Which frame of a knob strip (the big knobs' unless named) the knob's middle shows on the
        screen (at scale 1). */
    int knobFrameShown (const Image& screenshot, Rectangle<int> knob, const char* stripFile = "knob_strip_big.png")
    {
        static std::map<String, Image> strips;
        auto& strip = strips[stripFile];
        if (strip.isNull())
            strip = ImageFileFormat::loadFrom (File (MORVEK_IMAGES_DIR).getChildFile (stripFile));

        const int size = strip.getWidth(), frames = strip.getHeight() / size;
        const auto middle = Rectangle<int> (size / 2 - 25, size / 2 - 25, 50, 50);

        int best = -1;
        double bestDifference = 1.0e9;

        for (int f = 0; f < frames; ++f)
        {
            double total = 0;
            for (int y = middle.getY(); y < middle.getBottom(); ++y)
                for (int x = middle.getX(); x < middle.getRight(); ++x)
                {
                    const auto a = strip.getPixelAt (x, f * size + y);
                    const auto b = screenshot.getPixelAt (knob.getX() + x, knob.getY() + y);
                    total += std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
                           + std::abs (a.getBlue() - b.getBlue());
                }

            if (total < bestDifference)
            {
                bestDifference = total;
                best = f;
            }
        }

        return best;
    }
}

//==============================================================================
namespace { struct EditorWindowAtSize : ::testing::TestWithParam<Size> {}; }

TEST_P (EditorWindowAtSize, PanelClosedAndOpen)
{
    const auto size = GetParam();
    Session session ("size-" + String (size.id), settingsWithSize (size.id));
    ASSERT_TRUE (session.isRunning());

    EXPECT_EQ (session.open(), Point<int> (size.width, size.height));
    const auto closed = session.screenshot ("closed");
    EXPECT_EQ (closed.getWidth(), size.width);
    EXPECT_EQ (closed.getHeight(), size.height);

    // the arrow above the panel's edge opens it
    const auto open = openPanel (session, size, "open");
    EXPECT_EQ (session.windowSize(), Point<int> (size.width, size.expandedHeight));
    EXPECT_EQ (open.getHeight(), size.expandedHeight);

    // the panel shows its knobs: the mix knob's pointer and body differ from the panel around it
    const auto knob = scaled (mixKnob, size.scale);
    const auto beside = scaled ({ 885, 820, 102, 20 }, size.scale);
    EXPECT_GT (EditorWindow::brightPixels (open, knob, 0.6f), 20);
    EXPECT_EQ (EditorWindow::brightPixels (open, beside, 0.6f), 0);

    // the same controls above the panel, drawn the same
    EXPECT_LT (EditorWindow::difference (closed, open, scaled (punchKnob, size.scale)), 0.01f);

    session.click (onScreen (panelArrowX, panelArrowY, size.scale));
    session.waitFor ([&] { return session.windowSize() == Point<int> (size.width, size.height); });
    EXPECT_EQ (session.windowSize(), Point<int> (size.width, size.height));
}

TEST_P (EditorWindowAtSize, AtRestAfterAutomationAndDragsTheWindowShowsWhatAWholeRedrawShows)
{
    // the animation off: the lava pulses on its own and is never at rest
    const auto size = GetParam();
    Session session ("at-rest-" + String (size.id), settingsWithSize (size.id));
    ASSERT_TRUE (session.isRunning());
    session.open();

    // as it was seen: "Large" with the panel closed, "Medium" with it open
    if (size.id != 3)
        ASSERT_EQ (openPanel (session, size, "panel").getHeight(), size.expandedHeight);

    // the host moves every parameter from a thread of its own while audio plays, sets the
    // stages' amounts from the message thread, and the user drags "Magnitude"
    constexpr float magnitudeX = 1102, magnitudeY = 498;
    session.command ("audio 1.0 noise");
    session.command ("automate on");
    Random random (size.id);

    for (int round = 0; round < 6; ++round)
    {
        for (const auto* stage : { "Body", "Sizzle", "Punch", "Clip" })
            session.set (stage, random.nextFloat());

        session.drag (onScreen (magnitudeX, magnitudeY, size.scale), { 0, random.nextInt (60) - 30 }, 5);
        session.command ("wait " + String (random.nextInt (70)));
    }

    // at rest: no automation, silence, the pointer off the window. With "Power" on (the
    // automation may have left it off, which holds the levels) the meters fall a tick at a
    // time, however slowly a loaded machine ticks, until they are dark; then two screenshots
    // further apart than anything the clock ends (a clip light's hold, a value bubble) are
    // the same
    session.command ("automate off");
    session.set ("Power", 1.0f);
    session.command ("audio 0");
    session.moveTo ({ 1390, 990 });

    const Rectangle<int> meterColumns[] { { 30, 175, 20, 375 }, { 1250, 175, 20, 375 } };
    Image before;

    ASSERT_TRUE (session.waitFor ([&]
    {
        before = session.screenshot ("at-rest");
        return std::all_of (std::begin (meterColumns), std::end (meterColumns), [&] (auto column)
                            { return EditorWindow::brightPixels (before, scaled (column, size.scale), 0.6f) == 0; });
    })) << "the meters never fell dark";

    ASSERT_TRUE (session.waitFor ([&]
    {
        const auto previous = before;
        session.command ("wait 2500");
        before = session.screenshot ("at-rest");
        return EditorWindow::difference (previous, before, before.getBounds()) == 0.0f;
    })) << "the window never came to rest";

    session.redrawEverything();
    session.command ("wait 300");
    const auto redrawn = session.screenshot ("redrawn");

    ASSERT_EQ (redrawn.getBounds(), before.getBounds());
    int differing = 0;
    Rectangle<int> where;

    for (int y = 0; y < before.getHeight(); ++y)
        for (int x = 0; x < before.getWidth(); ++x)
            if (before.getPixelAt (x, y) != redrawn.getPixelAt (x, y))
            {
                where = differing++ == 0 ? Rectangle<int> (x, y, 1, 1) : where.getUnion ({ x, y, 1, 1 });
            }

    EXPECT_EQ (differing, 0) << "pixels differ from a whole redraw in " << where.toString();
}

INSTANTIATE_TEST_SUITE_P (EditorWindow, EditorWindowAtSize, ::testing::ValuesIn (sizes),
                          [] (const auto& info) { return std::string (info.param.id == 1 ? "Small" : info.param.id == 2 ? "Medium" : "Large"); });

TEST (EditorWindow, TheSizeButtonOpensTheListAndAChoiceResizesTheWindow)
{
    Session session ("size-list", settingsWithSize (2));
    ASSERT_TRUE (session.isRunning());
    session.open();

    session.click (onScreen (60, 20, 0.9f));
    auto menus = session.waitForMenus();
    ASSERT_EQ (menus.size(), 1);
    session.screenshot ("open");

    // the list holds "Small", "Medium", "Large" top to bottom: the last is "Large"
    const auto list = menus.getFirst();
    session.chooseFromMenu ({ list.getCentreX(), list.getBottom() - list.getHeight() / 6 });
    session.waitFor ([&] { return session.windowSize() == Point<int> (1300, 665); });
    EXPECT_EQ (session.windowSize(), Point<int> (1300, 665));
    EXPECT_TRUE (session.waitForNoWindows ("menu"));

    // a second press on the button while the list is open closes it
    session.click (onScreen (60, 20, 1.0f));
    EXPECT_EQ (session.waitForMenus().size(), 1);
    session.click (onScreen (60, 20, 1.0f));
    EXPECT_TRUE (session.waitForNoWindows ("menu"));

    session.command ("close");
    const auto saved = parseXML (Session::settingsFile());
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getChildByName ("gui")->getIntAttribute ("size"), 3);
}

//==============================================================================
TEST (EditorWindow, DraggingAKnobUpMovesItsParameterAsTheHostSeesIt)
{
    Session session ("drag", settingsWithSize (3));
    ASSERT_TRUE (session.isRunning());
    session.open();
    ASSERT_EQ (session.value ("Punch"), 0.0f);

    session.drag (onScreen (punchKnobX, punchKnobY, 1.0f), { 0, -60 });
    const auto dragged = session.value ("Punch");
    EXPECT_GT (dragged, 0.3f);
    EXPECT_LT (dragged, 1.0f);

    session.drag (onScreen (punchKnobX, punchKnobY, 1.0f), { 0, 30 });
    EXPECT_LT (session.value ("Punch"), dragged);
    EXPECT_EQ (session.value ("Boost"), 0.0f);
}

TEST (EditorWindow, AClickOnAStageSwitchTurnsTheStageOffAndOn)
{
    Session session ("stage-switch", settingsWithSize (2));
    ASSERT_TRUE (session.isRunning());
    session.open();
    ASSERT_EQ (session.value ("Punch - Bypass"), 1.0f);   // on

    const auto before = session.screenshot ("on");
    session.click (onScreen (167, 157, 0.9f));
    session.waitFor ([&] { return session.value ("Punch - Bypass") == 0.0f; });
    EXPECT_EQ (session.value ("Punch - Bypass"), 0.0f);
    // the switch is redrawn a while after the host sees the change on a busy machine
    const auto switchArea = scaled ({ 160, 150, 14, 15 }, 0.9f);
    Image after;
    session.waitFor ([&] { after = session.screenshot ("off"); return EditorWindow::difference (before, after, switchArea) > 0.05f; });
    EXPECT_GT (EditorWindow::difference (before, after, switchArea), 0.05f);

    session.click (onScreen (167, 157, 0.9f));
    session.waitFor ([&] { return session.value ("Punch - Bypass") == 1.0f; });
    EXPECT_EQ (session.value ("Punch - Bypass"), 1.0f);
    EXPECT_EQ (session.value ("Boost - Bypass"), 1.0f);
}

TEST (EditorWindow, AModeBoxPicksAModeFromItsList)
{
    Session session ("mode-box", settingsWithSize (2));
    ASSERT_TRUE (session.isRunning());
    session.open();
    ASSERT_EQ (session.text ("Boost - Mode"), "Kick 1");

    session.click (onScreen (363, 318, 0.9f));
    auto menus = session.waitForMenus();
    ASSERT_EQ (menus.size(), 1);
    session.screenshot ("list");

    // four modes top to bottom: the third is "RESO"
    const auto list = menus.getFirst();
    session.chooseFromMenu ({ list.getCentreX(), list.getY() + list.getHeight() * 5 / 8 });
    session.waitFor ([&] { return session.text ("Boost - Mode") == "Reso"; });
    EXPECT_EQ (session.text ("Boost - Mode"), "Reso");
    EXPECT_TRUE (session.waitForNoWindows ("menu"));
    session.screenshot ("reso");
}

//==============================================================================
// Typed entry, on a bare X server and under a window manager, which moves the keyboard focus
// to the host's window at every click before the plug-in takes it back.
struct TypedEntry : ::testing::TestWithParam<WindowManager>
{
    /** Where a control's value box shows, in the window at Medium: over the control's middle. */
    static Rectangle<int> boxArea (Point<float> canvas)
    {
        return Rectangle<int> (30, 16).withCentre (onScreen (canvas.x, canvas.y, 0.9f));
    }

    /** Whether a box shows over the control, compared with a screenshot without one. */
    static bool boxShows (const Image& withoutBox, const Image& shot, Point<float> canvas)
    {
        return EditorWindow::difference (withoutBox, shot, boxArea (canvas)) > 0.05f;
    }

    /** Double-clicks a control at Medium and waits until its value box shows; whether it did.
        Keys sent before the box shows would go nowhere, and on a busy machine it shows a while
        after the double-click. */
    static bool openValueBox (Session& session, Point<float> canvas)
    {
        const auto before = session.screenshot ("box-before");
        session.doubleClick (session.onScreen (canvas.x, canvas.y, 0.9f));
        return session.waitFor ([&] { return boxShows (before, session.screenshot ("box"), canvas); });
    }
};

TEST_P (TypedEntry, AValueTypedIntoAKnobOrAFaderReachesTheHost)
{
    Session session ("typed", settingsWithSize (2), {}, GetParam());
    ASSERT_TRUE (session.isRunning());
    session.open();
    session.set ("Width - High Pass", 1.0f);   // shows the Width frequency fader

    // "k" and "K" mean thousands
    struct Case { const char* parameter; Point<float> canvas; const char* typed; float hostSees; };
    const Case cases[] {
        { "Punch",             { punchKnobX, punchKnobY }, "42",   42.0f },
        { "Boost - Frequency", { 363, 372 },               "1k",   1000.0f },
        { "Width - Frequency", { 1104, 372 },              "2.5k", 2500.0f },
        { "Width - Frequency", { 1104, 372 },              "1.2K", 1200.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (String (c.parameter) + " " + c.typed);
        ASSERT_TRUE (openValueBox (session, c.canvas)) << "no value box opened";

        // the box shows the value selected: what is typed replaces it
        session.xdotool ({ "type", "--delay", "60", c.typed });
        session.xdotool ({ "key", "Return", "sleep", "0.3" });
        const auto reached = [&] { return std::abs (session.text (c.parameter).getFloatValue() - c.hostSees) <= 0.01f * c.hostSees; };
        EXPECT_TRUE (session.waitFor (reached)) << session.text (c.parameter);
    }
}

TEST_P (TypedEntry, OneBoxAtATimeAPressOutsideClosesItUnchangedAndAPressInsideKeepsIt)
{
    Session session ("one-box", settingsWithSize (2), {}, GetParam());
    ASSERT_TRUE (session.isRunning());
    session.open();
    const auto noBox = session.screenshot ("no-box");

    // a double-click on each of three knobs in turn: only the last one's box stays
    const Point<float> punch { punchKnobX, punchKnobY }, boost { 362, 237 }, body { 197, 498 };
    ASSERT_TRUE (openValueBox (session, punch));
    ASSERT_TRUE (openValueBox (session, boost));
    ASSERT_TRUE (openValueBox (session, body));
    Image shot;
    EXPECT_TRUE (session.waitFor ([&]
    {
        shot = session.screenshot ("three-double-clicks");
        return ! boxShows (noBox, shot, punch) && ! boxShows (noBox, shot, boost);
    })) << "a box that lost the keyboard stays open";
    EXPECT_TRUE (boxShows (noBox, shot, body));

    // a press on the background, which takes no keyboard focus, closes the box and changes
    // nothing; keys typed after it reach no box
    session.xdotool ({ "type", "--delay", "60", "77" });
    session.click (session.onScreen (650, 60, 0.9f));
    EXPECT_TRUE (session.waitFor ([&] { return ! boxShows (noBox, session.screenshot ("pressed-outside"), body); }));
    session.xdotool ({ "key", "Return", "sleep", "0.3" });
    EXPECT_EQ (session.value ("Body"), 0.0f);

    // a press into the box, to place the caret, leaves it open with the keys
    ASSERT_TRUE (openValueBox (session, punch));
    session.click (session.onScreen (punchKnobX + 5, punchKnobY, 0.9f));
    session.xdotool ({ "key", "--delay", "50", "ctrl+a", "6", "Return", "sleep", "0.3" });
    EXPECT_TRUE (session.waitFor ([&] { return session.text ("Punch") == "6"; })) << session.text ("Punch");

    // a drag on the knob's edge, beside its open box, closes the box as it presses: no box is
    // left showing the value from before the drag
    ASSERT_TRUE (openValueBox (session, punch));
    session.drag (session.onScreen (punchKnobX, punchKnobY - 45, 0.9f), { 0, -30 });
    EXPECT_GT (session.value ("Punch"), 0.1f);
    EXPECT_TRUE (session.waitFor ([&] { return ! boxShows (noBox, session.screenshot ("dragged"), punch); }));
}

INSTANTIATE_TEST_SUITE_P (EditorWindow, TypedEntry, ::testing::Values (WindowManager::none, WindowManager::openbox),
                          [] (const auto& info) { return EditorWindow::nameOf (info.param); });

TEST (EditorWindow, HostAutomationMovesTheKnobInTheNextScreenshot)
{
    Session session ("automation", settingsWithSize (3));
    ASSERT_TRUE (session.isRunning());
    session.open();

    const auto knob = punchKnob;   // at "Large" the canvas is the screen
    EXPECT_EQ (knobFrameShown (session.screenshot ("before"), knob), 0);

    // the knob is redrawn on the editor's next tick, which a busy machine can hold back
    const auto frameAfterSetting = [&] (float value, const char* shotName)
    {
        session.set ("Punch", value);
        const int expected = juce::roundToInt (value * 100.0f);
        int frame = -1;
        session.waitFor ([&] { frame = knobFrameShown (session.screenshot (shotName), knob); return std::abs (frame - expected) <= 1; });
        return frame;
    };

    EXPECT_NEAR (frameAfterSetting (0.8f, "after"), 80, 1);
    EXPECT_NEAR (frameAfterSetting (0.35f, "again"), 35, 1);
}

TEST (EditorWindow, AHintShowsForTheKnobUnderTheMouseAndGoesWhenItLeaves)
{
    Session session ("hint", settingsWithSize (2));
    ASSERT_TRUE (session.isRunning());
    session.open();
    const auto hintLine = scaled ({ 462, 580, 360, 50 }, 0.9f);

    // the hint follows the mouse into and out of a control; on a busy machine the window can
    // miss a move made before it took input, so while the hint is not yet right the pointer
    // moves a pixel to and fro where it is, as a hand would
    int moves = 0;
    const auto lookUntil = [&] (const char* shotName, auto&& holds)
    {
        juce::Image shot;
        session.waitFor ([&]
        {
            shot = session.screenshot (shotName);
            if (holds (EditorWindow::brightPixels (shot, hintLine, 0.35f)))
                return true;
            session.xdotool ({ "mousemove_relative", "--", ++moves % 2 == 1 ? "1" : "-1", "0" });
            return false;
        });
        return shot;
    };

    session.moveTo (onScreen (650, 80, 0.9f));
    const auto none = session.screenshot ("none");
    session.moveTo (onScreen (punchKnobX, punchKnobY, 0.9f));
    const auto shown = lookUntil ("shown", [] (int bright) { return bright > 100; });
    session.moveTo (onScreen (650, 80, 0.9f));
    const auto gone = lookUntil ("gone", [] (int bright) { return bright < 5; });

    EXPECT_LT (EditorWindow::brightPixels (none, hintLine, 0.35f), 5);
    EXPECT_GT (EditorWindow::brightPixels (shown, hintLine, 0.35f), 100);
    EXPECT_LT (EditorWindow::brightPixels (gone, hintLine, 0.35f), 5);
}

TEST (EditorWindow, ShiftShowsTheEqFrequencyKnobs)
{
    Session session ("shift", settingsWithSize (2));
    ASSERT_TRUE (session.isRunning());
    session.open();
    ASSERT_EQ (openPanel (session, sizes[1], "panel").getHeight(), sizes[1].expandedHeight);   // the panel with the EQ

    const auto lowKnob = scaled ({ 505, 706, 102, 102 }, 0.9f);
    session.moveTo (onScreen (556, 757, 0.9f));
    const auto gains = session.screenshot ("gains");
    session.xdotool ({ "keydown", "shift", "sleep", "0.2", "mousemove_relative", "--", "1", "0", "sleep", "0.2" });
    juce::Image frequencies;
    session.waitFor ([&] { frequencies = session.screenshot ("frequencies"); return EditorWindow::difference (gains, frequencies, lowKnob) > 0.003f; });
    session.xdotool ({ "keyup", "shift", "sleep", "0.2", "mousemove_relative", "--", "-1", "0", "sleep", "0.2" });
    juce::Image back;
    session.waitFor ([&] { back = session.screenshot ("back"); return EditorWindow::difference (gains, back, lowKnob) < 0.002f; });

    EXPECT_GT (EditorWindow::difference (gains, frequencies, lowKnob), 0.003f);
    EXPECT_LT (EditorWindow::difference (gains, back, lowKnob), 0.002f);
}

TEST (EditorWindow, TheSettingsMenuSwitchesTheAnimationOnAndTheSettingKeepsIt)
{
    Session session ("settings-menu", settingsWithSize (2));
    ASSERT_TRUE (session.isRunning());
    session.open();

    // a quiet signal: at a loud one the glow sits at the top and the lava on its last frame
    session.command ("audio 0.05");

    // without animation the lava stands still
    const auto lava = scaled ({ 467, 181, 365, 365 }, 0.9f);
    const auto still1 = session.screenshot ("still-1");
    const auto still2 = session.screenshot ("still-2");
    EXPECT_LT (EditorWindow::difference (still1, still2, lava), 0.002f);

    session.click (onScreen (94, 20, 0.9f));
    auto menus = session.waitForMenus();
    ASSERT_EQ (menus.size(), 1);
    session.screenshot ("menu-open");

    // "Enable animation" is the first of three rows and a separator
    const auto menu = menus.getFirst();
    session.chooseFromMenu ({ menu.getCentreX(), menu.getY() + menu.getHeight() / 7 });
    EXPECT_TRUE (session.waitForNoWindows ("menu"));

    // animated, a quiet signal keeps the lava below its last frame and the glow dim (the
    // animation reaches the screen a while after the choice on a busy machine)
    const auto glowCorner = scaled ({ 425, 338, 30, 50 }, 0.9f);
    Image moving;
    session.waitFor ([&]
    {
        moving = session.screenshot ("moving");
        return EditorWindow::difference (still1, moving, lava) > 0.01f
            && EditorWindow::brightPixels (moving, glowCorner, 0.3f) < EditorWindow::brightPixels (still1, glowCorner, 0.3f);
    });
    EXPECT_GT (EditorWindow::difference (still1, moving, lava), 0.01f);
    EXPECT_LT (EditorWindow::brightPixels (moving, glowCorner, 0.3f), EditorWindow::brightPixels (still1, glowCorner, 0.3f));

    session.command ("close");
    const auto saved = parseXML (Session::settingsFile());
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getChildByName ("gui")->getStringAttribute ("enable_animation"), "1");
}

TEST (EditorWindow, EveryStageAtAValueOtherThanItsDefault)
{
    Session session ("every-stage", settingsWithSize (3));
    ASSERT_TRUE (session.isRunning());
    session.open();
    const auto& large = sizes[2];
    const auto defaults = openPanel (session, large, "defaults");
    ASSERT_EQ (defaults.getHeight(), large.expandedHeight) << "the panel did not open";

    const std::pair<const char*, float> values[] {
        { "Input", 0.6f }, { "Output", 0.4f }, { "Mix", 0.7f }, { "Invert Polarity", 1.0f }, { "Mode", 1.0f },
        { "Magnitude", 0.8f }, { "Punch", 0.6f }, { "Boost", 0.5f }, { "Boost - Frequency", 0.4f },
        { "Boost - Mode", 2.0f / 3.0f }, { "Body", 0.45f }, { "Heat", 0.7f }, { "Heat - Mode", 1.0f },
        { "Sizzle", 0.3f }, { "Sizzle - Mode", 0.5f }, { "Width", 0.85f }, { "Width - High Pass", 1.0f },
        { "Width - Frequency", 0.5f }, { "Clip", 0.65f }, { "Clip - Mode", 0.0f }, { "Filter - HPF", 0.2f },
        { "Filter - LPF", 0.8f }, { "Filter - Tilt", 0.7f }, { "EQ - Low Shelf Gain", 0.7f },
        { "EQ - Mid Peak Gain", 0.3f }, { "EQ - High Shelf Gain", 0.6f }, { "Heat - Bypass", 0.0f },
    };

    for (const auto& [name, v] : values)
        session.set (name, v);

    for (const auto& [name, v] : values)
        EXPECT_NEAR (session.value (name), v, 1.0e-3f) << name;

    // every knob, fader and switch shows its new place (drawn on the editor's next ticks)
    const Rectangle<int> controls[] {
        { 12, 548, 54, 54 }, { 1234, 548, 54, 54 }, { 885, 706, 102, 102 }, { 1127, 744, 12, 28 },
        { 1041, 744, 12, 28 }, { 1022, 418, 160, 160 }, { 117, 157, 160, 160 }, { 282, 157, 160, 160 },
        { 302, 348, 123, 48 }, { 313, 304, 101, 28 }, { 117, 418, 160, 160 }, { 283, 418, 160, 160 },
        { 313, 565, 101, 28 }, { 856, 157, 160, 160 }, { 886, 304, 101, 28 }, { 1022, 157, 160, 160 },
        { 1103, 314, 28, 12 }, { 1043, 348, 123, 48 }, { 856, 418, 160, 160 }, { 922, 575, 28, 12 },
        { 183, 708, 230, 40 }, { 190, 768, 226, 40 }, { 505, 706, 102, 102 }, { 608, 706, 102, 102 },
        { 711, 706, 102, 102 }, { 328, 411, 14, 15 },
    };

    Image changed;
    session.waitFor ([&]
    {
        changed = session.screenshot ("changed");
        return std::all_of (std::begin (controls), std::end (controls),
                            [&] (auto area) { return EditorWindow::difference (defaults, changed, area) > 0.004f; });
    });

    for (const auto& area : controls)
        EXPECT_GT (EditorWindow::difference (defaults, changed, area), 0.004f) << area.toString();
}

//==============================================================================
TEST (EditorWindow, OpenedAndClosedManyTimesWhileAudioRunsAndTheHostAutomates)
{
    Session session ("lifetime", settingsWithSize (1, true));
    ASSERT_TRUE (session.isRunning());
    session.command ("audio 1.0");
    session.command ("automate on");

    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (session.open(), Point<int> (1040, 532));
        session.command ("wait " + String (50 + 20 * (i % 4)));
        session.command ("close");
    }

    session.open();
    session.command ("automate off");
    session.screenshot ("last");

    // the tool and the plug-in end cleanly: no crash, and no leak in a sanitizer build
    session.finish();
}

//==============================================================================
// Handling: a drag's speed and Shift mid-drag, clicks on the FREQ bar, the faders' speed and
// the typed-value box while Shift swaps the EQ knobs.
namespace
{
    /** The left button held down at a point of the screen while the pointer moves on from
        there a pixel or two at a time: absolute moves, so that no pointer acceleration comes
        in between, as a hand moves slowly. Released at the end of the scope. */
    class HeldPointer
    {
    public:
        HeldPointer (Session& s, Point<int> at) : session (s), position (at)
        {
            session.moveTo (at);
            session.xdotool ({ "mousedown", "1", "sleep", "0.1" });
        }

        ~HeldPointer() { release(); }

        void moveBy (Point<int> by)
        {
            const auto target = position + by;
            const int steps = jmax (1, (jmax (std::abs (by.x), std::abs (by.y)) + 1) / 2);
            StringArray moves;

            for (int i = 1; i <= steps; ++i)
            {
                const auto p = position + by * i / steps;
                moves.addArray ({ "mousemove", String (p.x), String (p.y), "sleep", "0.02" });
            }

            session.xdotool (moves);
            position = target;
        }

        void release()
        {
            if (! released)
                session.xdotool ({ "mouseup", "1", "sleep", "0.2" });
            released = true;
        }

    private:
        Session& session;
        Point<int> position;
        bool released = false;
    };

    /** Waits until the parameter (normalised) is near the value; whether it got there. */
    bool reaches (Session& session, const String& name, float expected, float tolerance)
    {
        return session.waitFor ([&] { return std::abs (session.value (name) - expected) <= tolerance; });
    }

    /** Opens the editor at a size with its bottom panel; whether both came up. */
    bool openWithPanel (Session& session, const Size& size)
    {
        if (! session.isRunning())
            return false;

        session.open();
        return openPanel (session, size, "panel").getHeight() == size.expandedHeight;
    }

    /** Normal drag speeds: pixels of pointer travel on the canvas for the whole range. A knob
        takes 100; a fader as far as its thumb travels: the frequency faders and Tilt their
        width less the thumb's (10), the FREQ bar its width less JUCE's inset of 12 at either
        end, where its thumbs stop. */
    constexpr float knobPixels = 100, finePixels = 1000, frequencyFaderPixels = 123 - 10, tiltPixels = 226 - 10,
                    rangePixels = 230 - 2 * 12;
}

TEST (EditorWindow, ShiftPressedOrLetGoMidDragChangesTheSpeedNotTheValue)
{
    // at Medium, as it was found: 30 screen pixels at the normal speed, 10 with Shift held,
    // 10 more after letting it go; each a change of the normalised value by pixels / scale / speed
    Session session ("shift-mid-drag", settingsWithSize (2));
    const auto& medium = sizes[1];
    ASSERT_TRUE (openWithPanel (session, medium));

    struct Case { const char* parameter; Point<float> canvas; Point<int> towardsMore; float pixelsForRange; float start; };
    const Case cases[] {
        { "Boost",               { 362, 237 }, { 0, -1 }, knobPixels,           0.0f },
        { "Boost - Frequency",   { 330, 372 }, { 1, 0 },  frequencyFaderPixels, 0.0f },
        { "Filter - Tilt",       { 303, 788 }, { 1, 0 },  tiltPixels,           0.5f },
    };

    const auto moved = [&] (int pixels, float pixelsForRange) { return (float) pixels / medium.scale / pixelsForRange; };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parameter);
        ASSERT_NEAR (session.value (c.parameter), c.start, 1.0e-4f);
        const auto [beganBefore, endedBefore] = session.gestures (c.parameter);

        const auto normal = c.start + moved (30, c.pixelsForRange);
        const auto fine = normal + moved (10, finePixels);
        const auto normalAgain = fine + moved (10, c.pixelsForRange);

        HeldPointer pointer (session, onScreen (c.canvas.x, c.canvas.y, medium.scale));
        pointer.moveBy (c.towardsMore * 30);
        EXPECT_TRUE (reaches (session, c.parameter, normal, 0.02f)) << session.value (c.parameter);

        session.xdotool ({ "keydown", "shift", "sleep", "0.1" });
        pointer.moveBy (c.towardsMore * 10);
        EXPECT_TRUE (reaches (session, c.parameter, fine, 0.02f)) << session.value (c.parameter);

        session.xdotool ({ "keyup", "shift", "sleep", "0.1" });
        pointer.moveBy (c.towardsMore * 10);
        EXPECT_TRUE (reaches (session, c.parameter, normalAgain, 0.02f)) << session.value (c.parameter);
        pointer.release();

        // the whole drag is one gesture for the host
        session.waitFor ([&] { return session.gestures (c.parameter).second > endedBefore; });
        const auto [began, ended] = session.gestures (c.parameter);
        EXPECT_EQ (began - beganBefore, 1);
        EXPECT_EQ (ended - endedBefore, 1);
    }
}

TEST (EditorWindow, ClicksOnTheFreqBarMoveNoEdgeAndADragMovesAndTouchesOnlyItsOwnEdge)
{
    Session session ("freq-bar", settingsWithSize (3));
    const auto& large = sizes[2];
    ASSERT_TRUE (openWithPanel (session, large));
    ASSERT_EQ (session.value ("Filter - HPF"), 0.0f);
    ASSERT_EQ (session.value ("Filter - LPF"), 1.0f);

    // between the thumbs at the track's ends (x 183 and 413): three clicks, then a drag from
    // the last place clicked; were a click to move an edge, the drag would go on from there.
    // A pause after each click keeps them apart (not a double-click). A host in touch mode
    // writes whatever a gesture spans: the edge not dragged, and a click, must open none
    struct Case { int clicks[3]; int by; const char* dragged; const char* other; float draggedFrom; };
    const Case cases[] {
        { { 200, 300, 260 }, 50,  "Filter - HPF", "Filter - LPF", 0.0f },   // nearer the HPF thumb: it moves up
        { { 400, 290, 380 }, -50, "Filter - LPF", "Filter - HPF", 1.0f },   // nearer the LPF thumb: it moves down
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dragged);
        const auto otherBefore = session.value (c.other);
        const auto draggedGestures = session.gestures (c.dragged), otherGestures = session.gestures (c.other);

        for (const auto x : c.clicks)
        {
            session.click (onScreen ((float) x, 728, large.scale));
            session.xdotool ({ "sleep", "0.6" });
        }

        HeldPointer pointer (session, onScreen ((float) c.clicks[2], 728, large.scale));
        pointer.moveBy ({ c.by, 0 });
        pointer.release();

        // the clicks came first: once the drag has landed, they have too
        EXPECT_TRUE (reaches (session, c.dragged, c.draggedFrom + (float) c.by / rangePixels, 0.01f)) << session.value (c.dragged);
        EXPECT_EQ (session.value (c.other), otherBefore);
        session.waitFor ([&] { return session.gestures (c.dragged).second > draggedGestures.second; });
        EXPECT_EQ (session.gestures (c.dragged), std::pair (draggedGestures.first + 1, draggedGestures.second + 1));
        EXPECT_EQ (session.gestures (c.other), otherGestures);
    }

    session.screenshot ("dragged");
}

TEST_P (TypedEntry, AFrequencyTypedAfterAShiftDoubleClickKeepsItsKnobInFrontOfTheBox)
{
    Session session ("shift-typed", settingsWithSize (2), {}, GetParam());
    const auto& medium = sizes[1];
    ASSERT_TRUE (openWithPanel (session, medium));

    // the frequency knob turned to its end, so that it looks unlike the gain knob at its middle:
    // the one's pointer stands above the box that opens over the knobs' middle, the other's below
    session.set ("EQ - Low Shelf Frequency", 1.0f);
    const auto aboveBox = scaled ({ 505, 706, 102, 36 }, medium.scale);
    const auto belowBox = scaled ({ 505, 772, 102, 36 }, medium.scale);
    const auto box = scaled ({ 520, 744, 72, 26 }, medium.scale);
    const auto knobCentre = session.onScreen (556, 757, medium.scale);
    const auto knobDifference = [&] (const Image& a, const Image& b)
    {
        return EditorWindow::difference (a, b, aboveBox) + EditorWindow::difference (a, b, belowBox);
    };

    session.moveTo (session.onScreen (556, 680, medium.scale));
    const auto gains = session.screenshot ("gains");
    session.xdotool ({ "keydown", "shift", "sleep", "0.2", "mousemove_relative", "--", "1", "0", "sleep", "0.2" });
    Image frequencies;
    ASSERT_TRUE (session.waitFor ([&] { frequencies = session.screenshot ("frequencies"); return knobDifference (gains, frequencies) > 0.006f; }));

    session.doubleClick (knobCentre);
    Image boxOpen;
    ASSERT_TRUE (session.waitFor ([&] { boxOpen = session.screenshot ("box"); return EditorWindow::difference (frequencies, boxOpen, box) > 0.05f; }))
        << "no value box opened on the knob";

    // Shift let go to type; the first digit showing in the box means the window has seen the key go up
    session.xdotool ({ "keyup", "shift", "sleep", "0.2", "key", "4", "sleep", "0.2" });
    Image typing;
    ASSERT_TRUE (session.waitFor ([&] { typing = session.screenshot ("typing"); return EditorWindow::difference (boxOpen, typing, box) > 0.02f; }));
    EXPECT_LT (knobDifference (frequencies, typing), knobDifference (gains, typing))
        << "the frequency knob stays in front while its value is typed";

    session.xdotool ({ "key", "--delay", "50", "4", "0", "Return", "sleep", "0.3" });
    EXPECT_TRUE (session.waitFor ([&] { return session.text ("EQ - Low Shelf Frequency").startsWith ("440"); }))
        << session.text ("EQ - Low Shelf Frequency");

    // the box closed, the knobs follow the keys again: the gain knob with Shift up
    Image back;
    EXPECT_TRUE (session.waitFor ([&] { back = session.screenshot ("back"); return knobDifference (gains, back) < 0.002f; }));
    EXPECT_NEAR (session.value ("EQ - Low Shelf Gain"), 0.5f, 1.0e-4f);
}

//==============================================================================
// Other mouse buttons, the EQ pair and Shift, the faders' thumbs under the pointer, and the
// ends of the range.
TEST (EditorWindow, APressOfAnyButtonButTheLeftChangesNoValueAndOpensNoGesture)
{
    Session session ("other-buttons", settingsWithSize (3));
    const auto& large = sizes[2];
    ASSERT_TRUE (openWithPanel (session, large));

    // each control takes a right, a middle and a right press that move a little before they
    // let go (the knob and the faders a long way), then a left one, a click on a switch and
    // a drag on the others; the left one's change, and the one gesture it opens, show that
    // the host has seen all of them, in order. A fader is pressed on its thumb, at the left
    // end of its track
    struct Case { const char* parameter; Point<float> canvas; Point<int> drag; bool leftDrags; float leftChange; };
    const Case cases[] {
        { "Invert Polarity",   { 1133, 758 }, { 0, 2 },   false, 1.0f },
        { "Mode",              { 1047, 758 }, { 0, 2 },   false, 1.0f },   // "Signal Flow"
        { "Clip - Mode",       { 936, 581 },  { 2, 0 },   false, -1.0f },  // Soft/Hard
        { "Width - High Pass", { 1117, 320 }, { 2, 0 },   false, 1.0f },
        { "Power",             { 24, 19 },    { 2, 0 },   false, -1.0f },
        { "Punch - Bypass",    { 167, 157 },  { 2, 0 },   false, -1.0f },
        { "Punch",             { 197, 237 },  { 0, -40 }, true,  0.4f },
        { "Boost - Frequency", { 307, 358 },  { 40, 0 },  true,  40.0f / frequencyFaderPixels },
        { "Filter - HPF",      { 195, 728 },  { 40, 0 },  true,  40.0f / rangePixels },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parameter);
        const auto before = session.value (c.parameter);
        const auto gesturesBefore = session.gestures (c.parameter);
        const auto at = onScreen (c.canvas.x, c.canvas.y, large.scale);

        for (const auto button : { "3", "2", "3" })
        {
            session.moveTo (at);
            session.xdotool ({ "mousedown", button, "sleep", "0.1", "mousemove_relative", "--", String (c.drag.x), String (c.drag.y),
                               "sleep", "0.1", "mouseup", button, "sleep", "0.2" });
            session.xdotool ({ "sleep", "0.5" });   // not a double-click with the next
        }

        if (c.leftDrags)
        {
            HeldPointer pointer (session, at);
            pointer.moveBy (c.drag);
        }
        else
        {
            session.click (at);
        }

        EXPECT_TRUE (reaches (session, c.parameter, before + c.leftChange, 0.011f)) << session.value (c.parameter);
        session.waitFor ([&] { return session.gestures (c.parameter).second > gesturesBefore.second; });
        EXPECT_EQ (session.gestures (c.parameter), std::pair (gesturesBefore.first + 1, gesturesBefore.second + 1));
    }

    EXPECT_TRUE (session.windowsNamed ("menu").isEmpty());
}

TEST (EditorWindow, OnTheEqPairShiftChoosesTheKnobAndTheKnobDraggedStaysInFrontUntilTheMouseGoesUp)
{
    // at Large, where the screen shows the knob strip's frames one to one: which frame shows
    // tells which knob is in front, the frequency knob's value kept apart from the gain's
    Session session ("eq-pair", settingsWithSize (3));
    const auto& large = sizes[2];
    ASSERT_TRUE (openWithPanel (session, large));

    const Rectangle<int> lowKnob { 505, 706, 102, 102 };
    const auto knobCentre = onScreen (556, 757, large.scale);
    const auto frameShown = [&] (const char* shotName, int expected)
    {
        int frame = -1;
        session.waitFor ([&]
        {
            frame = knobFrameShown (session.screenshot (shotName), lowKnob, "knob_strip_small.png");
            return std::abs (frame - expected) <= 1;
        });
        return frame;
    };

    // the knob pressed turned 20 pixels up with Shift as the press found it, 10 more with it
    // the other way: at the normal speed (100 pixels for the whole range) all along, the
    // knob in front until the mouse goes up, and then the one the keys choose
    struct Case { const char* what; const char* turned; const char* other; float start, otherValue; bool shiftAtPress; };
    const Case cases[] {
        { "the gain knob, Shift pressed mid-drag",     "EQ - Low Shelf Gain",      "EQ - Low Shelf Frequency", 0.5f, 1.0f, false },
        { "the frequency knob, Shift let go mid-drag", "EQ - Low Shelf Frequency", "EQ - Low Shelf Gain",      0.3f, 0.9f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        session.set (c.turned, c.start);
        session.set (c.other, c.otherValue);
        const auto pressKey = c.shiftAtPress ? "keydown" : "keyup", midDragKey = c.shiftAtPress ? "keyup" : "keydown";
        session.xdotool ({ pressKey, "shift", "sleep", "0.2", "mousemove", String (knobCentre.x), String (knobCentre.y), "sleep", "0.2" });
        const auto startFrame = roundToInt (c.start * 100), otherFrame = roundToInt (c.otherValue * 100);
        EXPECT_NEAR (frameShown ("before", startFrame), startFrame, 1);

        {
            HeldPointer pointer (session, knobCentre);
            pointer.moveBy ({ 0, -20 });
            EXPECT_TRUE (reaches (session, c.turned, c.start + 0.2f, 0.011f)) << session.value (c.turned);
            session.xdotool ({ midDragKey, "shift", "sleep", "0.2" });
            pointer.moveBy ({ 0, -10 });
            EXPECT_TRUE (reaches (session, c.turned, c.start + 0.3f, 0.011f)) << session.value (c.turned);
            EXPECT_NEAR (frameShown ("held", startFrame + 30), startFrame + 30, 1) << "the knob being dragged";
        }

        EXPECT_NEAR (frameShown ("released", otherFrame), otherFrame, 1) << "the mouse up: the knob the keys choose";
        EXPECT_NEAR (session.value (c.other), c.otherValue, 1.0e-3f);
    }

    session.xdotool ({ "keyup", "shift" });
}

TEST (EditorWindow, PastEitherEndAKnobOrAFaderMovesBackAsSoonAsThePointerDoes)
{
    Session session ("past-the-end", settingsWithSize (3));
    const auto& large = sizes[2];
    ASSERT_TRUE (session.isRunning());
    session.open();

    // 60 pixels past the end, then 30 back: 30 pixels' worth off the end
    struct Case { const char* parameter; Point<float> canvas; Point<int> towardsMore; float pixelsForRange; float start; };
    const Case cases[] {
        { "Punch",             { 197, 237 }, { 0, -1 }, knobPixels,           0.0f },
        { "Punch",             { 197, 237 }, { 0, -1 }, knobPixels,           1.0f },
        { "Boost - Frequency", { 307, 358 }, { 1, 0 },  frequencyFaderPixels, 0.0f },   // on its thumb, at the left end
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (String (c.parameter) + " from " + String (c.start));
        session.set (c.parameter, c.start);
        const auto towardsEnd = c.start == 0.0f ? c.towardsMore : -c.towardsMore;
        const auto past = roundToInt (c.pixelsForRange) + 60;

        HeldPointer pointer (session, onScreen (c.canvas.x, c.canvas.y, large.scale));
        pointer.moveBy (towardsEnd * past);
        EXPECT_TRUE (reaches (session, c.parameter, 1.0f - c.start, 1.0e-4f)) << session.value (c.parameter);
        pointer.moveBy (-towardsEnd * 30);

        const auto back = 30.0f / c.pixelsForRange;
        EXPECT_TRUE (reaches (session, c.parameter, c.start == 0.0f ? 1.0f - back : back, 0.011f)) << session.value (c.parameter);
    }
}

//==============================================================================
TEST_P (EditorWindowAtSize, EachFadersThumbStaysUnderThePointerAlongItsWholeTrack)
{
    const auto size = GetParam();
    Session session ("thumb-under-pointer-" + String (size.id), settingsWithSize (size.id));
    ASSERT_TRUE (openWithPanel (session, size));
    session.set ("Width - High Pass", 1.0f);   // shows the Width frequency fader

    // where on the canvas each thumb is looked for: the rows its thumb is drawn in, along the
    // whole track (the FREQ bar's two thumbs each along their half of it; its upper thumb from
    // below the end, where the slider's edge cuts it). Each thumb is pressed where it shows and
    // dragged in steps until its parameter reaches the end. The looks draw a thumb on whole
    // canvas units, up to one behind its place (a pixel at "Large"); finding its middle in a
    // screenshot of the resampled window adds a few hundredths
    constexpr float withinAPixel = 1.1f;
    constexpr int thumbCatchesUpMs = 5000;
    struct Case { const char* parameter; Rectangle<int> thumbRows; float start; int direction; };
    const Case cases[] {
        { "Filter - Tilt",     { 190, 780, 226, 16 },  1.0f, -1 },
        { "Filter - Tilt",     { 190, 780, 226, 16 },  0.0f, 1 },
        { "Boost - Frequency", { 302, 350, 123, 16 },  0.0f, 1 },
        { "Width - Frequency", { 1043, 350, 123, 16 }, 0.0f, 1 },
        { "Filter - HPF",      { 183, 720, 115, 16 },  0.0f, 1 },
        { "Filter - LPF",      { 298, 720, 115, 16 },  0.85f, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (String (c.parameter) + " from " + String (c.start));
        session.set ("Filter - HPF", 0.0f);
        session.set ("Filter - LPF", 1.0f);
        session.set (c.parameter, c.start);

        const auto area = scaled (c.thumbRows, size.scale);
        float shown = -1.0f;
        const auto settledThumb = [&] (const char* shotName)
        {
            // two screenshots that agree: the window has drawn what the pointer did
            float previous = -2.0f;
            session.waitFor ([&]
            {
                previous = std::exchange (shown, faderThumbCentre (session.screenshot (shotName), area));
                return shown >= 0.0f && std::abs (shown - previous) < 0.2f;
            });
            return shown;
        };

        const auto start = settledThumb ("start");
        ASSERT_GE (start, 0.0f) << "no thumb in " << area.toString();

        const Point<int> pressed { roundToInt (start - 0.5f), area.getCentreY() };
        HeldPointer pointer (session, pressed);
        const auto end = c.direction > 0 ? 1.0f : 0.0f;
        const auto room = c.direction > 0 ? (float) area.getRight() - start : start - (float) area.getX();

        for (int moved = 9, step = 9; (float) moved < room - 6.0f; step = 37, moved += step)
        {
            pointer.moveBy ({ c.direction * step, 0 });

            // past the end of the track the thumb stops and the pointer goes on
            if (session.value (c.parameter) == end)
                break;

            // the thumb stays where it is drawn once the window has caught up with the pointer,
            // so one screenshot that shows it there is enough; one that never does is the fault
            const auto travelled = [&] { return (shown - start) * (float) c.direction; };
            const auto underThePointer = session.waitFor ([&]
            {
                shown = faderThumbCentre (session.screenshot ("moved"), area);
                return std::abs (travelled() - (float) moved) <= withinAPixel;
            }, thumbCatchesUpMs);

            if (! underThePointer)
            {
                ADD_FAILURE() << "after " << moved << " pixels the thumb has moved " << travelled();
                break;
            }
        }
    }
}
