// The parameter slider bound to a parameter: dragging, the reset click of each plug-in format,
// click-to-step, typed entry, value texts, bubbles and thumb picking.

#include "ui/attachments/QBXSliderAttachment.h"
#include "ui/lookandfeel/QBXLookAndFeel.h"

#include "support/ControlFixture.h"
#include "support/MessageLoop.h"
#include "support/RepaintRequests.h"
#include "support/UiEvents.h"
#include "support/XServer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace juce;

namespace
{
    // each process of these tests on an X server of its own: typed entry takes the keyboard focus, hover moves the pointer
    const bool ownDisplayForParameterSlider = useOwnXServerFor ("ParameterSlider");

    // The centre of the 100 x 100 knob in its own coordinates. up50 is half the 100 pixels the
    // whole range takes.
    const Point<float> centre { 50.0f, 50.0f };
    const Point<float> up50 { 0.0f, -50.0f };
    // The modifier sets used by the reset and left-button cases.
    const ModifierKeys ctrl { ModifierKeys::ctrlModifier };
    const ModifierKeys alt { ModifierKeys::altModifier };
    const ModifierKeys shift { ModifierKeys::shiftModifier };
    const ModifierKeys ctrlAlt { ModifierKeys::ctrlModifier | ModifierKeys::altModifier };

    /** A 100 x 100 knob in a window, set up as an editor sets its sliders up and bound to one
        parameter of the fixture. */
    struct BoundSlider
    {
        explicit BoundSlider (const String& id, Slider::SliderStyle style = Slider::RotaryVerticalDrag,
                              AudioProcessor::WrapperType format = AudioProcessor::wrapperType_VST3)
        {
            // The slider is set up as an editor does it, which places it in the window. The
            // attachment is made last, after resetWithAlt is set, and binding gives it the
            // parameter's range and default.
            QBXSlider::setUpCommon (slider, &window, nullptr, style);
            slider.setBounds (100, 50, 100, 100);
            slider.resetWithAlt = QBXSlider::resetsWithAlt (format);
            attachment = makeSliderAttachment (processor.tree, id, slider);
        }

        ~BoundSlider() { attachment.reset(); }

        // The processor is declared first because host and attachment are built from it.
        ControlFixtureProcessor processor;
        HostRecord host { processor };
        DesktopWindow window;
        QBXSlider slider;
        std::unique_ptr<QBXSlider::SliderAttachment> attachment;
    };

    /** A two-value slider 230 x 40 over 0 to 100 in a window, moved by the pointer's travel
        rather than to where it is pressed, as the editor's FREQ bar is. */
    struct TwoThumbs
    {
        TwoThumbs()
        {
            QBXSlider::setUpCommon (slider, &window, nullptr, Slider::TwoValueHorizontal);
            slider.setBounds (10, 10, 230, 40);
            slider.setRange (0.0, 100.0);
            // With snapping off, a press leaves the thumbs where they are, and only the pointer's
            // travel moves them.
            slider.setSliderSnapsToMousePosition (false);
        }

        DesktopWindow window;
        QBXSlider slider;
    };

    void typeInto (Component& c, const String& text)
    {
        // Each character goes in as its own key press with key code 0, so the editor filters
        // characters as they are typed, just as for a user.
        for (auto ch : text)
            c.keyPressed (KeyPress (0, ModifierKeys(), ch));
    }

    /** The ways a value box closes without setting anything, as they reach it. */
    const std::pair<const char*, std::function<void (BoundSlider&)>> closingsWithoutAChange[] {
        { "Escape", [] (BoundSlider& b) { b.slider.valueEditor->keyPressed (KeyPress (KeyPress::escapeKey)); runPostedCalls(); } },
        { "a press outside the box", [] (BoundSlider& b) { b.window.clickThroughPeer ({ 20.0f, 20.0f }); runPostedCalls(); } },
        { "the keyboard going to another window", [] (BoundSlider&)
            {
                // A second window takes the keyboard; the box loses focus through the posted calls
                // run after it.
                DesktopWindow other;
                other.setWantsKeyboardFocus (true);
                other.grabKeyboardFocus();
                runPostedCalls();
            } },
    };
}

//==============================================================================
TEST (ParameterSlider, dragMovesItsParameterOnlyInOneGesture)
{
    // Drive defaults to 25 over 0 to 100: 50 pixels up give 75, 30 across give 55. Mode runs 0 to
    // 3: 0.7 x 3 = 2.1 rounds to 2. Freq starts at its default 1000, and half of its 19980 range
    // on gives 10990.
    struct Case { String id; Slider::SliderStyle style; Point<float> by; float expected; };
    const Case cases[] = {
        { "drive", Slider::RotaryVerticalDrag,   up50,          75.0f },   // 100 pixels for the whole range
        { "drive", Slider::RotaryHorizontalDrag, { 30.0f, 0 },  55.0f },
        { "mode",  Slider::RotaryHorizontalDrag, { 70.0f, 0 },  2.0f },    // 0.7 of 0..3, to the nearest step
        { "freq",  Slider::LinearHorizontal,     { 50.0f, 0 },  10990.0f }, // a fader that does not jump to the mouse: half the range on
    };

    for (const auto& c : cases)
    {
        BoundSlider b (c.id, c.style);
        b.slider.setSliderSnapsToMousePosition (false);
        // Snapping is off, so the press itself moves nothing and only the drag counts.
        dragOn (b.slider, centre, c.by);
        EXPECT_NEAR (b.processor.value (c.id), c.expected, 1.0e-3f) << c.id;
        // The whole drag, from press to release, must open and close one gesture and no more.
        EXPECT_TRUE (b.host.onlyOneGestureOn (c.id));
    }
}

TEST (ParameterSlider, shiftDragsTenTimesFiner)
{
    // With Shift the whole range takes 1000 pixels, so 50 pixels add 5: from 25 to 30.
    BoundSlider b ("drive");
    dragOn (b.slider, centre, up50, shift);
    EXPECT_NEAR (b.processor.value ("drive"), 30.0f, 1.0e-3f);
}

TEST (ParameterSlider, shiftPressedOrLetGoMidDragChangesTheSpeedFromTheValueReached)
{
    // from 25: 20 pixels at the normal speed (100 for the whole range), 10 with Shift (1000),
    // 10 without; each change of the key first comes as a move to the same point
    struct Case { Slider::SliderStyle style; Point<float> onePixelMore; };
    const Case cases[] = {
        { Slider::RotaryVerticalDrag,   { 0.0f, -1.0f } },
        { Slider::RotaryHorizontalDrag, { 1.0f, 0.0f } },
        { Slider::LinearHorizontal,     { 1.0f, 0.0f } },   // a fader that does not snap to the mouse
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (String ((int) c.style));
        BoundSlider b ("drive", c.style);
        b.slider.setSliderSnapsToMousePosition (false);
        const auto at = [&] (float pixels) { return centre + c.onePixelMore * pixels; };

        // HeldDrag keeps the button down between moves, so each moveTo is part of one drag.
        HeldDrag drag (b.slider, centre);
        drag.moveTo (at (20));
        EXPECT_NEAR (b.processor.value ("drive"), 45.0f, 1.0e-3f);
        drag.moveTo (at (20), shift);
        EXPECT_NEAR (b.processor.value ("drive"), 45.0f, 1.0e-3f) << "Shift alone moves nothing";
        drag.moveTo (at (30), shift);
        EXPECT_NEAR (b.processor.value ("drive"), 46.0f, 1.0e-3f);
        drag.moveTo (at (30));
        EXPECT_NEAR (b.processor.value ("drive"), 46.0f, 1.0e-3f) << "letting Shift go moves nothing";
        drag.moveTo (at (40));
        EXPECT_NEAR (b.processor.value ("drive"), 56.0f, 1.0e-3f);

        // back to where the drag began: what was gained fast is undone at the normal speed
        drag.moveTo (centre);
        // 56 - 40 = 16: all 40 pixels back count at the normal speed, though 10 of them were
        // covered with Shift held.
        EXPECT_NEAR (b.processor.value ("drive"), 16.0f, 1.0e-3f);
        drag.release();
        EXPECT_TRUE (b.host.onlyOneGestureOn ("drive"));
    }
}

TEST (ParameterSlider, pastEitherEndTheValueMovesBackAsSoonAsThePointerDoes)
{
    // 100 pixels for the whole range: 60 pixels past the end are forgotten, so 20 back are
    // 20 % of the range off the end
    struct Case { const char* what; Slider::SliderStyle style; Point<float> onePixelMore; float start; float pastTheEnd, back, expected; };
    const Case cases[] = {
        { "a knob past its top",       Slider::RotaryVerticalDrag, { 0.0f, -1.0f }, 75.0f, 85.0f,  -20.0f, 80.0f },
        { "a knob past its bottom",    Slider::RotaryVerticalDrag, { 0.0f, -1.0f }, 25.0f, -85.0f, 20.0f,  20.0f },
        { "a fader past its right end", Slider::LinearHorizontal,  { 1.0f, 0.0f },  75.0f, 85.0f,  -20.0f, 80.0f },
        { "a fader past its left end",  Slider::LinearHorizontal,  { 1.0f, 0.0f },  25.0f, -85.0f, 20.0f,  20.0f },
    };

    for (const auto& c : cases)
    {
        BoundSlider b ("drive", c.style);
        b.slider.setSliderSnapsToMousePosition (false);
        // A normalised 0.75 or 0.25 puts drive at 75 or 25.
        b.processor.parameter ("drive").setValueNotifyingHost (c.start / 100.0f);

        HeldDrag drag (b.slider, centre);
        drag.moveTo (centre + c.onePixelMore * c.pastTheEnd);
        // From 75, 85 pixels up go past the top: 25 reach 100 and the other 60 are dropped. Twenty
        // back then give 80, not 100 minus the leftover travel.
        EXPECT_NEAR (b.processor.value ("drive"), c.pastTheEnd > 0.0f ? 100.0f : 0.0f, 1.0e-3f) << c.what;
        drag.moveTo (centre + c.onePixelMore * (c.pastTheEnd + c.back));
        EXPECT_NEAR (b.processor.value ("drive"), c.expected, 1.0e-3f) << c.what;
    }
}

TEST (ParameterSlider, aThumbOfATwoValueSliderPastAnEndMovesBackAsSoonAsThePointerDoes)
{
    TwoThumbs t;
    auto& slider = t.slider;
    // 100 pixels for the whole 0 to 100 range, so one pixel is one unit.
    slider.setDragSensitivity (100);

    // the lower thumb 40 pixels below the start, then 10 back; the upper 30 past the end, then 10 back
    slider.setMinAndMaxValues (10.0, 90.0, dontSendNotification);
    {
        const Point<float> onLow { (float) slider.getPositionOfValue (10.0), 20.0f };
        HeldDrag drag (slider, onLow);
        drag.moveTo (onLow + Point<float> (-50.0f, 0.0f));
        drag.moveTo (onLow + Point<float> (-40.0f, 0.0f));
    }
    {
        const Point<float> onHigh { (float) slider.getPositionOfValue (90.0), 20.0f };
        HeldDrag drag (slider, onHigh);
        drag.moveTo (onHigh + Point<float> (40.0f, 0.0f));
        drag.moveTo (onHigh + Point<float> (30.0f, 0.0f));
    }

    // The lower thumb goes from 10 to 0 in 10 of its 50 pixels, and the 10 pixels back return it
    // to 10. The upper goes from 90 to 100 in 10 of its 40, and 10 back return it to 90.
    EXPECT_NEAR (slider.getMinValue(), 10.0, 1.0e-9);
    EXPECT_NEAR (slider.getMaxValue(), 90.0, 1.0e-9);
}

TEST (ParameterSlider, theDragSpeedAnOwnerGivesHoldsForEveryDrag)
{
    BoundSlider b ("drive", Slider::LinearHorizontal);
    b.slider.setSliderSnapsToMousePosition (false);
    // 200 pixels for the range: each 50-pixel drag adds 25, from 25 to 50 and then to 75.
    b.slider.setDragSensitivity (200);

    for (const float expected : { 50.0f, 75.0f })
    {
        dragOn (b.slider, centre, { 50.0f, 0.0f });
        EXPECT_NEAR (b.processor.value ("drive"), expected, 1.0e-3f);
    }

    dragOn (b.slider, centre, { 50.0f, 0.0f }, shift);
    // Shift does not scale the owner's 200: it is 1000 pixels for the range, so 50 pixels add 5,
    // from 75 to 80.
    EXPECT_NEAR (b.processor.value ("drive"), 80.0f, 1.0e-3f) << "Shift is still the fine speed";
}

//==============================================================================
TEST (ParameterSlider, theResetClickIsCtrlInTheVst3BuildAndAltInTheAaxBuild)
{
    EXPECT_FALSE (QBXSlider::resetsWithAlt (AudioProcessor::wrapperType_VST3));
    EXPECT_TRUE (QBXSlider::resetsWithAlt (AudioProcessor::wrapperType_AAX));

    struct Case { AudioProcessor::WrapperType format; ModifierKeys keys; bool resets; };
    // In the VST3 build Ctrl resets, with or without Alt. In the AAX build Alt resets only when
    // Ctrl is not also held.
    const Case cases[] = {
        { AudioProcessor::wrapperType_VST3, ctrl,    true },
        { AudioProcessor::wrapperType_VST3, alt,     false },
        { AudioProcessor::wrapperType_VST3, ctrlAlt, true },
        { AudioProcessor::wrapperType_AAX,  alt,     true },
        { AudioProcessor::wrapperType_AAX,  ctrlAlt, false },
        { AudioProcessor::wrapperType_AAX,  ctrl,    false },
    };

    for (const auto& c : cases)
    {
        BoundSlider b ("drive", Slider::RotaryVerticalDrag, c.format);
        b.processor.parameter ("drive").setValueNotifyingHost (0.8f);
        // Set-up and the 0.8 are cleared from the host record, so only what the click itself does
        // is seen.
        b.host.clear();

        clickOn (b.slider, centre, c.keys);

        const auto text = String (c.format == AudioProcessor::wrapperType_AAX ? "AAX " : "VST3 ")
                          + (c.keys.isCtrlDown() ? "Ctrl " : "") + (c.keys.isAltDown() ? "Alt" : "");
        if (c.resets)
        {
            // 25 is drive's default. The reset must reach the host as changes inside a gesture.
            EXPECT_NEAR (b.processor.value ("drive"), 25.0f, 1.0e-4f) << text;
            EXPECT_TRUE (b.host.onlyInGesturesOn ("drive")) << text;
        }
        else
        {
            EXPECT_NEAR (b.processor.value ("drive"), 80.0f, 1.0e-4f) << text;

            // and a drag with those keys moves the knob as a plain drag does
            dragOn (b.slider, centre, up50, c.keys);
            EXPECT_NEAR (b.processor.value ("drive"), 100.0f, 1.0e-4f) << text;
        }
    }
}

TEST (ParameterSlider, aDragAfterTheCtrlResetLeavesTheDefault)
{
    BoundSlider b ("drive");
    dragOn (b.slider, centre, up50);                // an earlier drag leaves JUCE's drag state behind
    ASSERT_NEAR (b.processor.value ("drive"), 75.0f, 1.0e-3f);
    b.host.clear();

    // A Ctrl press at (50, 80) resets to 25, and the 10 pixels dragged after it must not move the
    // value off the default.
    dragOn (b.slider, { 50.0f, 80.0f }, { 0.0f, -10.0f }, ctrl);
    EXPECT_NEAR (b.processor.value ("drive"), 25.0f, 1.0e-4f);
    // The reset and the drag after it together make one gesture.
    EXPECT_TRUE (b.host.onlyOneGestureOn ("drive"));
}

TEST (ParameterSlider, theAltResetInTheAaxBuildLetsADragFollowFromTheDefault)
{
    BoundSlider b ("drive", Slider::RotaryVerticalDrag, AudioProcessor::wrapperType_AAX);
    b.processor.parameter ("drive").setValueNotifyingHost (0.8f);

    // The Alt press resets 80 to 25, and the 20 pixels dragged after it count from there: 25 + 20
    // = 45.
    dragOn (b.slider, centre, { 0.0f, -20.0f }, alt);
    EXPECT_NEAR (b.processor.value ("drive"), 45.0f, 1.0e-3f);
}

//==============================================================================
TEST (ParameterSlider, stepOnClickCyclesThroughTheStepsAndWrapsToZero)
{
    BoundSlider b ("mode", Slider::RotaryHorizontalDrag);
    b.slider.stepOnClick = true;

    // Each click adds one step of the 0 to 3 range, and a click on 3 wraps to 0.
    for (const float expected : { 1.0f, 2.0f, 3.0f, 0.0f, 1.0f })
    {
        b.host.clear();
        clickOn (b.slider, centre);
        EXPECT_EQ (b.processor.value ("mode"), expected);
        EXPECT_TRUE (b.host.onlyOneGestureOn ("mode"));
    }
}

TEST (ParameterSlider, stepOnClickIgnoresDragsCtrlClicksAndDoubleClicks)
{
    // The AAX build is used, so Ctrl is not the reset key here either, and the Ctrl-click must
    // neither step nor reset.
    BoundSlider b ("mode", Slider::RotaryHorizontalDrag, AudioProcessor::wrapperType_AAX);
    b.slider.stepOnClick = true;

    clickOn (b.slider, centre, ctrl);
    EXPECT_EQ (b.processor.value ("mode"), 0.0f) << "Ctrl-click";

    // A 2-pixel drag does not count as a click and does not step.
    dragOn (b.slider, centre, { 2.0f, 0.0f });
    EXPECT_EQ (b.processor.value ("mode"), 0.0f) << "a small drag";

    b.slider.mouseDoubleClick (mouseEventAt (b.slider, centre, {}, 2));
    EXPECT_EQ (b.processor.value ("mode"), 0.0f) << "double-click";
    // A double-click on a stepped switch opens no value box.
    EXPECT_FALSE (b.slider.valueEditor->isVisible());
}

TEST (ParameterSlider, onlyTheLeftButtonChangesAValueOrOpensAGesture)
{
    // a press of another button, dragged or not, with or without the reset key: a host in
    // touch mode writes whatever a gesture spans, so not even a gesture may open
    constexpr auto right = ModifierKeys::rightButtonModifier;
    constexpr auto middle = ModifierKeys::middleButtonModifier;

    struct Case { const char* what; String id; Slider::SliderStyle style; bool steps; ModifierKeys::Flags button; ModifierKeys keys; Point<float> by; };
    const Case cases[] = {
        { "a knob dragged with the right button",  "drive", Slider::RotaryVerticalDrag,   false, right,  {},   up50 },
        { "a knob dragged with the middle button", "drive", Slider::RotaryVerticalDrag,   false, middle, {},   up50 },
        { "a right Ctrl-click on a knob",          "drive", Slider::RotaryVerticalDrag,   false, right,  ctrl, {} },
        { "a fader dragged with the right button", "drive", Slider::LinearHorizontal,     false, right,  {},   { 50.0f, 0.0f } },
        { "a right-click on a switch",             "mode",  Slider::RotaryHorizontalDrag, true,  right,  {},   {} },
        { "a middle-click on a switch",            "mode",  Slider::RotaryHorizontalDrag, true,  middle, {},   {} },
    };

    for (const auto& c : cases)
    {
        BoundSlider b (c.id, c.style);
        b.slider.setSliderSnapsToMousePosition (false);
        b.slider.stepOnClick = c.steps;
        dragOn (b.slider, centre, up50);   // JUCE keeps a drag's state after it: a later press must not reuse it
        // A normalised third puts drive at about 33.3 and mode at 1, away from both ends and from
        // the defaults.
        b.processor.parameter (c.id).setValueNotifyingHost (1.0f / 3.0f);
        const auto before = b.processor.value (c.id);
        b.host.clear();

        dragOn (b.slider, centre, c.by, c.keys, 4, c.button);

        EXPECT_EQ (b.processor.value (c.id), before) << c.what;
        // The host record must stay empty: no gesture opened and no value sent.
        EXPECT_TRUE (b.host.counts.empty()) << c.what << ": the host heard of it";
    }
}

TEST (ParameterSlider, ctrlClickOnASteppedSwitchInTheVst3BuildReturnsToTheDefault)
{
    BoundSlider b ("mode", Slider::RotaryHorizontalDrag);
    b.slider.stepOnClick = true;
    // The mode is put at 2, so a Ctrl-click that stepped would give 3; the reset gives the default
    // 0.
    b.processor.parameter ("mode").setValueNotifyingHost (b.processor.parameter ("mode").convertTo0to1 (2.0f));

    clickOn (b.slider, centre, ctrl);
    EXPECT_EQ (b.processor.value ("mode"), 0.0f);
}

//==============================================================================
TEST (ParameterSlider, doubleClickOpensTypedEntryCentredOverTheSlider)
{
    BoundSlider b ("drive");
    b.slider.setTextValueSuffix ("%");
    auto& editor = *b.slider.valueEditor;
    // Set-up parents the value box to the window, not to the slider.
    ASSERT_EQ (editor.getParentComponent(), &b.window) << "set-up moved the editor into the parent";
    EXPECT_FALSE (editor.isVisible());

    b.slider.mouseDoubleClick (mouseEventAt (b.slider, centre, {}, 2));

    EXPECT_TRUE (editor.isVisible());
    EXPECT_EQ (editor.getHeight(), 28);
    EXPECT_GE (editor.getWidth(), 40);
    // The 28-pixel box is centred on the slider: x 100 + 50 = 150, and top 100 - 14 = 86.
    EXPECT_NEAR (editor.getBounds().getCentreX(), 100 + 50, 1);
    EXPECT_EQ (editor.getY(), 50 + 50 - 14);
    // The box opens with the current value as text, one decimal and the suffix.
    EXPECT_EQ (editor.getText(), "25.0%");
    EXPECT_TRUE (editor.hasKeyboardFocus (true));
}

TEST (ParameterSlider, onlyAnOpenValueBoxHasACaret)
{
    // a caret blinks on a timer of its own, also in a hidden box
    std::vector<std::pair<const char*, std::function<void (BoundSlider&)>>> closings (std::begin (closingsWithoutAChange),
                                                                                     std::end (closingsWithoutAChange));
    // Return is added to the closings without a change, since it also hides the box.
    closings.push_back ({ "Return", [] (BoundSlider& b) { b.slider.textEditorReturnKeyPressed (*b.slider.valueEditor); } });

    const auto caretsIn = [] (Component& box)
    {
        // A std::function lets the lambda call itself to count carets in every descendant.
        std::function<int (Component&)> count = [&count] (Component& c)
        {
            int n = dynamic_cast<CaretComponent*> (&c) != nullptr ? 1 : 0;
            for (auto* child : c.getChildren())
                n += count (*child);
            return n;
        };
        return count (box);
    };

    for (const auto& [how, close] : closings)
    {
        SCOPED_TRACE (how);
        BoundSlider b ("drive");
        auto& box = *b.slider.valueEditor;
        // Built and hidden, the box has no caret, even though a caret's timer would also run in a
        // hidden box.
        EXPECT_EQ (caretsIn (box), 0);

        b.slider.mouseDoubleClick (mouseEventAt (b.slider, centre, {}, 2));
        ASSERT_TRUE (box.isVisible());
        EXPECT_EQ (caretsIn (box), 1);

        close (b);
        EXPECT_FALSE (box.isVisible());
        EXPECT_EQ (caretsIn (box), 0);
    }
}

TEST (ParameterSlider, theValueBoxIsWideEnoughForTheLongestTextAnywhereInTheRange)
{
    BoundSlider b ("drive");
    // The long text appears only between 45 and 55, away from the current 25 and from both ends. A
    // width taken from those values alone would be too narrow.
    b.slider.textFromValueFunction = [] (double v) { return v > 45.0 && v < 55.0 ? String ("around the middle") : String (v, 1); };
    b.slider.mouseDoubleClick (mouseEventAt (b.slider, centre, {}, 2));

    const auto& box = *b.slider.valueEditor;
    EXPECT_GT ((float) box.getWidth(), box.getFont().getStringWidthFloat ("around the middle") + (float) box.getLeftIndent());
}

TEST (ParameterSlider, typedEntry)
{
    struct Case { String id; String typed; bool replaceText; float expected; const char* what; };
    const Case cases[] = {
        { "drive", "2.5",   true,  2.5f,     "a valid number" },
        { "drive", "4a2",   true,  42.0f,    "letters are refused as they are typed" },
        { "drive", "250",   true,  100.0f,   "above the range: clamped" },
        { "drive", "-5",    true,  0.0f,     "below the range: clamped" },
        { "freq",  "1.5k",  true,  1500.0f,  "a \"k\" typed means thousands" },
        { "freq",  "2K",    true,  2000.0f,  "and so does a \"K\"" },
        { "freq",  "",      false, 2500.0f,  "2540 shows as \"2.5k\", which confirmed means 2500" },
        { "freq",  "99999", true,  20000.0f, "clamped" },
    };

    for (const auto& c : cases)
    {
        BoundSlider b (c.id);
        // Freq is set to 2540 in every case. The empty case confirms the shown "2.5k" unchanged,
        // which reads back as 2500.
        b.processor.parameter ("freq").setValueNotifyingHost (b.processor.parameter ("freq").convertTo0to1 (2540.0f));
        b.host.clear();

        b.slider.mouseDoubleClick (mouseEventAt (b.slider, centre, {}, 2));
        runPostedCalls();   // as between a click and the first key: the editor takes its text
        auto& editor = *b.slider.valueEditor;

        if (c.replaceText)
        {
            // Everything is selected first, so the typed text replaces the shown value.
            editor.selectAll();
            typeInto (editor, c.typed);
        }

        editor.keyPressed (KeyPress (KeyPress::returnKey));
        runPostedCalls();   // the editor tells its listeners through a posted message

        // "4a2" gives 42 because the "a" is refused on its way in. Out-of-range numbers clamp to
        // the ends of the range.
        EXPECT_NEAR (b.processor.value (c.id), c.expected, 1.0e-3f) << c.what;
        EXPECT_TRUE (b.host.onlyOneGestureOn (c.id)) << c.what;
        EXPECT_FALSE (editor.isVisible()) << c.what;
    }
}

TEST (ParameterSlider, escapeAPressOutsideOrTheKeyboardGoingElsewhereLeavesTheValue)
{
    for (const auto& [how, close] : closingsWithoutAChange)
    {
        SCOPED_TRACE (how);
        BoundSlider b ("drive");
        b.slider.mouseDoubleClick (mouseEventAt (b.slider, centre, {}, 2));
        runPostedCalls();   // as between a click and the first key: the editor takes its text
        auto& editor = *b.slider.valueEditor;
        editor.selectAll();
        // 60 is typed but never confirmed.
        typeInto (editor, "60");

        close (b);

        EXPECT_FALSE (editor.isVisible());
        // Drive keeps its default 25, and the host record shows no changed ids.
        EXPECT_NEAR (b.processor.value ("drive"), 25.0f, 1.0e-4f);
        EXPECT_TRUE (b.host.changedIDs().isEmpty());
    }
}

// Under a window manager every click into the window first moves the keyboard focus to the
// host's window; when it comes back, JUCE gives it to the control that had it when it left,
// which for the second click of a double-click is the knob, not the box the click opened.
TEST (ParameterSlider, theFocusTheWindowGivesBackToAnotherControlGoesOnToTheOpenBox)
{
    BoundSlider b ("drive");
    QBXSlider other;
    QBXSlider::setUpCommon (other, &b.window, nullptr, Slider::RotaryVerticalDrag);
    other.setBounds (250, 50, 100, 100);

    // The other knob holds the keyboard when the window loses it, as happens on the first click of
    // a double-click.
    other.grabKeyboardFocus();
    ASSERT_TRUE (other.hasKeyboardFocus (false));
    auto* window = b.window.getPeer();
    window->handleFocusLoss();

    b.slider.mouseDoubleClick (mouseEventAt (b.slider, centre, {}, 2));
    auto& box = *b.slider.valueEditor;
    ASSERT_TRUE (box.hasKeyboardFocus (true));

    // Regaining focus first hands the keys back to the other knob. The posted calls then pass them
    // on to the open box.
    window->handleFocusGain();
    ASSERT_TRUE (other.hasKeyboardFocus (false)) << "JUCE gives the focus back where it was";
    runPostedCalls();

    EXPECT_TRUE (box.isVisible());
    EXPECT_TRUE (box.hasKeyboardFocus (true));

    // and what is typed, where the keys now go, reaches the parameter
    auto* focused = Component::getCurrentlyFocusedComponent();
    ASSERT_NE (focused, nullptr);
    // Whatever now holds the focus gets the keys, so the typed 60 must reach drive through it.
    typeInto (*focused, "60");
    focused->keyPressed (KeyPress (KeyPress::returnKey));
    runPostedCalls();
    EXPECT_NEAR (b.processor.value ("drive"), 60.0f, 1.0e-3f);
}

// Under a window manager every click into the window takes the keyboard from it for a moment,
// the click into the open box (to place the caret) among them.
TEST (ParameterSlider, theWindowLosingTheKeyboardForAMomentLeavesTheBoxOpenWithTheKeys)
{
    BoundSlider b ("drive");
    b.slider.mouseDoubleClick (mouseEventAt (b.slider, centre, {}, 2));
    auto& box = *b.slider.valueEditor;
    ASSERT_TRUE (box.hasKeyboardFocus (true));

    auto* window = b.window.getPeer();
    // A momentary loss of the keyboard must not close the box.
    window->handleFocusLoss();
    runPostedCalls();
    EXPECT_TRUE (box.isVisible());

    window->handleFocusGain();
    runPostedCalls();
    // When the keyboard comes back, the box must hold it again, so typing and Return still set the
    // value.
    ASSERT_TRUE (box.hasKeyboardFocus (true));
    box.selectAll();
    typeInto (box, "60");
    box.keyPressed (KeyPress (KeyPress::returnKey));
    runPostedCalls();
    EXPECT_NEAR (b.processor.value ("drive"), 60.0f, 1.0e-3f);
}

TEST (ParameterSlider, openingAValueBoxClosesTheOneOpenOnAnotherSlider)
{
    BoundSlider b ("drive");
    QBXSlider other;
    QBXSlider::setUpCommon (other, &b.window, nullptr, Slider::RotaryVerticalDrag);
    other.setBounds (250, 50, 100, 100);
    // A different range for the other slider keeps its box clearly its own.
    other.setRange (0.0, 10.0);

    // straight to the sliders, without the press that closes a box first
    b.slider.mouseDoubleClick (mouseEventAt (b.slider, centre, {}, 2));
    ASSERT_TRUE (b.slider.valueEditor->isVisible());
    // The second double-click comes straight in, so only the opening itself can close the first
    // box.
    other.mouseDoubleClick (mouseEventAt (other, centre, {}, 2));

    EXPECT_FALSE (b.slider.valueEditor->isVisible());
    EXPECT_TRUE (other.valueEditor->isVisible());
    EXPECT_TRUE (other.valueEditor->hasKeyboardFocus (true));
}

TEST (ParameterSlider, withoutTypedEntryADoubleClickResetsOnlyWhenAsked)
{
    for (const bool resets : { false, true })
    {
        BoundSlider b ("drive");
        // With typed entry off, a double-click opens no box. It resets to the default 25 only when
        // doubleClickResets is set; otherwise 80 stays.
        b.slider.typedEntryEnabled = false;
        b.slider.doubleClickResets = resets;
        b.processor.parameter ("drive").setValueNotifyingHost (0.8f);

        b.slider.mouseDoubleClick (mouseEventAt (b.slider, centre, {}, 2));
        EXPECT_FALSE (b.slider.valueEditor->isVisible());
        EXPECT_NEAR (b.processor.value ("drive"), resets ? 25.0f : 80.0f, 1.0e-4f);
    }
}

//==============================================================================
TEST (ParameterSlider, specialValuesShowAndReadTheirOwnTexts)
{
    QBXSlider slider;
    // A step of 1 makes values show without decimals, such as "-6 dB".
    slider.setRange (-60.0, 12.0, 1.0);
    slider.setTextValueSuffix (" dB");
    slider.specialValue1 = -60.0f;
    slider.specialText1 = "-inf";
    slider.specialValue2 = 0.0f;
    slider.specialText2 = "unity";

    EXPECT_EQ (slider.getTextFromValue (-60.0), "-inf");
    EXPECT_EQ (slider.getTextFromValue (0.0), "unity");
    EXPECT_EQ (slider.getTextFromValue (-6.0), "-6 dB");
    EXPECT_EQ (slider.getValueFromText ("-inf"), -60.0);
    EXPECT_EQ (slider.getValueFromText ("unity"), 0.0);
    // "Unity" misses the exact text; read as a number, it gives 0 as well.
    EXPECT_EQ (slider.getValueFromText ("Unity"), 0.0) << "texts match exactly; the rest is read as a number";
    EXPECT_EQ (slider.getValueFromText ("-3 dB"), -3.0);

    slider.specialText2 = {};
    // With the second text empty, 0 shows as an ordinary value.
    EXPECT_EQ (slider.getTextFromValue (0.0), "0 dB") << "an empty text switches the pair off";
}

TEST (ParameterSlider, bindingSetsRangeDefaultAndParameterAndSwitchesJucesDoubleClickOff)
{
    BoundSlider b ("freq");
    EXPECT_EQ (b.slider.getParameter(), &b.processor.parameter ("freq"));
    // Binding copies freq's 20 to 20000 range and its 1000 default into the slider. JUCE's own
    // double-click return is still switched off.
    EXPECT_EQ (b.slider.getMinimum(), 20.0);
    EXPECT_EQ (b.slider.getMaximum(), 20000.0);
    EXPECT_EQ (b.slider.getDoubleClickReturnValue(), 1000.0);
    EXPECT_FALSE (b.slider.isDoubleClickReturnEnabled());

    QBXSlider unbound;
    // An unknown id leaves the slider without a parameter and the inner attachment null.
    auto none = makeSliderAttachment (b.processor.tree, "no such parameter", unbound);
    EXPECT_EQ (unbound.getParameter(), nullptr);
    EXPECT_EQ (none->attachment, nullptr);
}

TEST (ParameterSlider, bindingTheParameterItHoldsAgainRepaintsNothing)
{
    ControlFixtureProcessor processor;
    QBXSlider slider;
    slider.setBounds (0, 0, 50, 50);
    slider.setVisible (true);
    auto& requests = RepaintRequests::countFor (slider);

    slider.setParameter (&processor.parameter ("drive"));
    EXPECT_GT (requests.whole + requests.parts, 0) << "another parameter repaints";

    // The counters are zeroed, so only the second binding is measured.
    requests.whole = requests.parts = 0;
    slider.setParameter (&processor.parameter ("drive"));
    EXPECT_EQ (requests.whole + requests.parts, 0);
}

TEST (ParameterSlider, setUpCommonAddsTheSliderWithJucesBubbleAndNoTextBox)
{
    Component parent;
    QBXSlider slider;
    // A text box is set first, so the check below shows set-up removing it.
    slider.setTextBoxStyle (Slider::TextBoxBelow, false, 60, 20);
    LookAndFeel_V4 look;

    QBXSlider::setUpCommon (slider, &parent, &look, Slider::LinearHorizontal);

    EXPECT_EQ (slider.getParentComponent(), &parent);
    EXPECT_TRUE (slider.isVisible());
    EXPECT_EQ (slider.getSliderStyle(), Slider::LinearHorizontal);
    EXPECT_EQ (slider.getTextBoxPosition(), Slider::NoTextBox);
    EXPECT_EQ (&slider.getLookAndFeel(), &look);
    EXPECT_EQ (slider.valueEditor->getParentComponent(), &parent);
    EXPECT_FALSE (slider.valueEditor->isVisible());
    EXPECT_EQ (&slider.valueEditor->getLookAndFeel(), &look);
    EXPECT_EQ (slider.getMouseDragSensitivity(), 100);
    // The look and feel is declared after the slider and destroyed before it, so both pointers to
    // it are cleared here.
    slider.setLookAndFeel (nullptr);
    slider.valueEditor->setLookAndFeel (nullptr);
}

//==============================================================================
TEST (ParameterSlider, hitMarginsNarrowTheArea)
{
    QBXSlider slider;
    slider.setSize (100, 40);
    slider.useHitMargins = true;
    slider.hitLeft = 10;
    slider.hitRight = -10;
    slider.hitTop = 5;
    slider.hitBottom = 0;

    // With margins on, x must lie strictly between hitLeft and width + hitRight (10 < x < 90), and
    // y must exceed hitTop (5) and stay below height + hitBottom (40).
    EXPECT_FALSE (slider.hitTest (10, 20));
    EXPECT_TRUE (slider.hitTest (11, 20));
    EXPECT_TRUE (slider.hitTest (89, 20));
    EXPECT_FALSE (slider.hitTest (90, 20));
    EXPECT_FALSE (slider.hitTest (50, 5));
    EXPECT_TRUE (slider.hitTest (50, 39));

    slider.useHitMargins = false;
    // With margins off, the whole bounds hit, corner included.
    EXPECT_TRUE (slider.hitTest (0, 0));
}

TEST (ParameterSlider, pickingAThumbOfATwoValueSlider)
{
    QBXSlider slider;
    slider.setSliderStyle (Slider::TwoValueHorizontal);
    slider.setRange (0.0, 100.0);
    slider.setSize (200, 20);
    // Over 0 to 100 in 200 pixels, 20 and 60 sit at x 40 and 120, halfway at 80.
    slider.setMinAndMaxValues (20.0, 60.0, dontSendNotification);   // thumbs at x 40 and 120

    // Exactly halfway picks the maximum (2); a pixel nearer the minimum picks 1.
    EXPECT_EQ (slider.pickThumb ({ 80.0f, 10.0f }), 2) << "halfway picks the maximum";
    EXPECT_EQ (slider.pickThumb ({ 79.0f, 10.0f }), 1);
    EXPECT_EQ (slider.pickThumb ({ 0.0f, 10.0f }), 1);
    EXPECT_EQ (slider.pickThumb ({ 200.0f, 10.0f }), 2);

    slider.setMinAndMaxValues (50.0, 50.0, dontSendNotification);
    // Thumbs at the same place always pick the maximum.
    EXPECT_EQ (slider.pickThumb ({ 100.0f, 10.0f }), 2) << "thumbs on top of each other: the maximum";

    slider.setSliderStyle (Slider::LinearHorizontal);
    // A one-value slider picks 0.
    EXPECT_EQ (slider.pickThumb ({ 80.0f, 10.0f }), 0);

    // a press stores the picked thumb, a plain slider none
    slider.setSliderStyle (Slider::TwoValueHorizontal);
    slider.setMinAndMaxValues (20.0, 60.0, dontSendNotification);
    // A press at 45, nearer the lower thumb, stores 1 in draggedThumb.
    clickOn (slider, { 45.0f, 10.0f });
    EXPECT_EQ (slider.draggedThumb, 1);
}

TEST (ParameterSlider, jucesDragOfATwoValueSliderThatDoesNotSnapTakesThePickedThumb)
{
    // JUCE places the thumbs a thumb's radius in from the ends and picks by those places;
    // between its halfway point and ours the two picks differ, and JUCE's bubble must name the
    // thumb that moves
    TwoThumbs t;
    auto& slider = t.slider;
    slider.setMinAndMaxValues (10.0, 50.0, dontSendNotification);

    // 10 and 50 of 0 to 100 are 0.1 and 0.5 of the 230-pixel width, so the halfway used for
    // picking is 69.
    const auto ourHalfway = 230.0f * (0.1f + 0.5f) / 2.0f;
    const auto jucesHalfway = (slider.getPositionOfValue (10.0) + slider.getPositionOfValue (50.0)) / 2.0f;
    // The two halfway points must be more than 2 pixels apart for a point between them to be
    // picked differently by each.
    ASSERT_GT (std::abs (ourHalfway - jucesHalfway), 2.0f);
    const Point<float> between { (ourHalfway + jucesHalfway) / 2.0f, 20.0f };

    HeldDrag drag (slider, between);
    const auto picked = slider.draggedThumb;
    // JUCE's idea of the dragged thumb must match the one picked at the press.
    EXPECT_EQ (slider.getThumbBeingDragged(), picked);

    drag.moveTo (between + Point<float> (10.0f, 0.0f));
    // Only the picked thumb moves 10 pixels; the other keeps its value.
    EXPECT_EQ (slider.getMinValue() != 10.0, picked == 1);
    EXPECT_EQ (slider.getMaxValue() != 50.0, picked == 2);
}

TEST (ParameterSlider, typedEntryOnATwoValueSliderSetsThePickedThumb)
{
    DesktopWindow window;
    QBXSlider slider;
    QBXSlider::setUpCommon (slider, &window, nullptr, Slider::TwoValueHorizontal);
    slider.setRange (0.0, 100.0, 1.0);
    slider.setBounds (0, 0, 200, 20);
    slider.setMinAndMaxValues (20.0, 60.0, dontSendNotification);

    // A double-click at 130, past the 80-pixel halfway, picks the maximum, and the box opens with
    // "60".
    slider.mouseDoubleClick (mouseEventAt (slider, { 130.0f, 10.0f }, {}, 2));
    runPostedCalls();
    EXPECT_EQ (slider.valueEditor->getText(), "60");
    slider.valueEditor->selectAll();
    typeInto (*slider.valueEditor, "70");
    slider.valueEditor->keyPressed (KeyPress (KeyPress::returnKey));
    runPostedCalls();

    EXPECT_EQ (slider.getMinValue(), 20.0);
    // Only the maximum takes the typed 70.
    EXPECT_EQ (slider.getMaxValue(), 70.0);
}

TEST (ParameterSlider, anInvertedInvisibleSliderFallsWhenDraggedUp)
{
    InvisibleSlider slider;
    slider.setRange (60.0, 200.0);
    slider.setValue (120.0);
    slider.setSize (50, 50);

    InvisibleSlider upright;
    upright.setRange (60.0, 200.0);
    upright.setValue (120.0);
    upright.setSize (50, 50);

    slider.inverted = true;
    EXPECT_NEAR (slider.valueToProportionOfLength (60.0), 1.0, 1.0e-9);
    // Inverted over 60 to 200, 60 sits at proportion 1, and 0.25 gives 200 - 0.25 x 140 = 165.
    EXPECT_NEAR (slider.proportionOfLengthToValue (0.25), 165.0, 1.0e-9);

    dragOn (slider, { 25.0f, 25.0f }, { 0.0f, -10.0f });
    dragOn (upright, { 25.0f, 25.0f }, { 0.0f, -10.0f });
    // The same 10-pixel upward drag lowers the inverted slider and raises the upright one.
    EXPECT_LT (slider.getValue(), 120.0);
    EXPECT_GT (upright.getValue(), 120.0);
}

//==============================================================================
namespace
{
    struct HelpRecorder : ContextualHelpManager
    {
        // Records each help request's source and text, in order.
        void showContextualHelp (Component& source, const String& text) override
        {
            sources.add (&source);
            texts.add (text);
        }

        Array<Component*> sources;
        StringArray texts;
    };

    struct ParentSeeingKeys : Component
    {
        // Records the raw flags of every modifier change that reaches this parent.
        void modifierKeysChanged (const ModifierKeys& m) override { seen.add (m.getRawFlags()); }
        Array<int> seen;
    };
}

TEST (ParameterSlider, mouseMovesReportTheHintEvenWhenEmpty)
{
    QBXSlider slider;
    HelpRecorder help;
    slider.helpManager = &help;

    // Before any hint is set, the move still reports an empty text.
    slider.mouseMove (mouseEventAt (slider, centre, {}));
    slider.setHint ("Input gain");
    slider.mouseMove (mouseEventAt (slider, centre, {}));

    EXPECT_EQ (help.texts, StringArray ({ "", "Input gain" }));
    EXPECT_EQ (help.sources.getFirst(), &slider);
}

TEST (ParameterSlider, modifierKeyChangesReachTheParent)
{
    ParentSeeingKeys parent;
    QBXSlider slider;
    parent.addAndMakeVisible (slider);
    // A modifier change on the slider must be passed on to its parent.
    slider.modifierKeysChanged (shift);
    EXPECT_EQ (parent.seen, Array<int> ({ ModifierKeys::shiftModifier }));
}

TEST (ParameterSlider, ownBubbleShowsWhilePressedAndFollowsTheValue)
{
    BoundSlider b ("drive");
    b.slider.setTextValueSuffix ("%");
    // JUCE's own bubble is switched off, so any bubble seen is the slider's own.
    b.slider.setPopupDisplayEnabled (false, false, nullptr, 2000);
    b.slider.ownPopupEnabled = true;
    b.slider.ownPopupParent = &b.window;
    b.slider.popupOffset = { 0, 65 };

    // The current modifiers say the left button is down, so the press counts as a left-button
    // press.
    ModifierKeys::currentModifiers = ModifierKeys::leftButtonModifier;
    b.slider.mouseDown (mouseEventAt (b.slider, centre));
    auto* bubble = b.slider.getOwnPopup();
    ASSERT_NE (bubble, nullptr);
    EXPECT_EQ (bubble->getParentComponent(), &b.window);
    EXPECT_TRUE (bubble->isVisible());
    EXPECT_EQ (bubble->getText(), "25.0%");
    EXPECT_FALSE (bubble->isTimerRunning()) << "no time-out while pressed";

    // it points at the slider moved down by the offset: below the slider's own area
    EXPECT_GT (bubble->getBounds().getBottom(), b.slider.getBottom());

    // 10 pixels up from the centre is 10 % of the range: 25 to 35.
    b.slider.mouseDrag (mouseEventAt (b.slider, { 50.0f, 40.0f }, ModifierKeys::currentModifiers, 1, true, centre));
    EXPECT_EQ (b.slider.getOwnPopup()->getText(), "35.0%");

    ModifierKeys::currentModifiers = {};
    // The button is released in the current modifiers before mouseUp. The bubble goes, and the
    // time it went is recorded.
    b.slider.mouseUp (mouseEventAt (b.slider, { 50.0f, 40.0f }, ModifierKeys::leftButtonModifier, 1, true, centre));
    EXPECT_EQ (b.slider.getOwnPopup(), nullptr);
    EXPECT_GT (b.slider.lastOwnPopupDismissal, 0.0);
}

TEST (ParameterSlider, ownBubblePointsAtTheSliderFromAnotherParent)
{
    DesktopWindow window;
    Component panel;
    window.addAndMakeVisible (panel);
    panel.setBounds (200, 150, 100, 100);
    QBXLookAndFeel look ("dummy", 60, false);   // places bubbles above, as the slider asks
    QBXSlider slider;
    slider.setLookAndFeel (&look);
    panel.addAndMakeVisible (slider);
    slider.setBounds (10, 10, 50, 50);
    slider.ownPopupParent = &window;

    slider.createOwnPopup();
    auto* bubble = slider.getOwnPopup();
    ASSERT_NE (bubble, nullptr);

    // above the slider, at its centre: the arrow ends 5 pixels into the gap of 15
    EXPECT_EQ (bubble->getBounds().getCentreX(), 200 + 10 + 25);
    EXPECT_EQ (bubble->getBottom(), 150 + 10 + 5);

    slider.popupOffset = { 0, 30 };
    bubble->updatePosition ("0");
    // An offset of 30 moves the point aimed at down by 30, and the bubble with it.
    EXPECT_EQ (bubble->getBottom(), 150 + 10 + 30 + 5);

    // The bubble is destroyed, and the look and feel cleared, before the local look and feel goes
    // out of scope.
    slider.destroyOwnPopup();
    slider.setLookAndFeel (nullptr);
}

TEST (ParameterSlider, ownBubbleOnHoverWaitsAQuarterSecondAfterTheLastOneAndTimesOut)
{
    BoundSlider b ("drive");
    b.slider.setPopupDisplayEnabled (false, false, nullptr, 2000);
    b.slider.ownPopupEnabled = true;
    b.slider.ownPopupParent = &b.window;
    // A 100 ms time-out, so the first bubble closes well within the 1 s allowed below.
    b.slider.ownPopupTimeout = 100;

    auto* peer = b.window.getPeer();
    ASSERT_NE (peer, nullptr);
    auto hoverAt = [&] (float x)
    {
        // the pointer itself moves too: JUCE asks the display where it is
        Desktop::setMousePosition (b.window.localPointToGlobal (Point<int> ((int) x, 100)));
        // The event goes through the window's peer, as a real pointer move would.
        peer->handleMouseEvent (MouseInputSource::InputSourceType::mouse, { x, 100.0f }, {}, 1.0f, 0.0f,
                                Time::currentTimeMillis());
    };

    hoverAt (150.0f);   // over the slider
    ASSERT_TRUE (b.slider.isMouseOver (true));
    ASSERT_NE (b.slider.getOwnPopup(), nullptr);

    EXPECT_TRUE (pumpMessagesUntil ([&] { return b.slider.getOwnPopup() == nullptr; }, 1000)) << "time-out";

    // A hover right after the time-out should not bring the bubble back inside the quarter second.
    hoverAt (151.0f);

    // only where the machine did not stall past the quarter second in between
    if (Time::getMillisecondCounterHiRes() - b.slider.lastOwnPopupDismissal < 200.0)
        EXPECT_EQ (b.slider.getOwnPopup(), nullptr) << "right after a bubble closed";
    else
        b.slider.destroyOwnPopup();

    // Running the loop for 300 ms, past the quarter second, lets the next hover show a bubble
    // again.
    pumpMessagesUntil ([] { return false; }, 300);
    hoverAt (152.0f);
    EXPECT_NE (b.slider.getOwnPopup(), nullptr);

    hoverAt (20.0f);    // away from the slider
    // Moving off the slider removes the bubble at once.
    EXPECT_EQ (b.slider.getOwnPopup(), nullptr);
}

TEST (ParameterSlider, aClickOnATwoValueSliderThatDoesNotSnapLeavesBothThumbsExactlyWhereTheyWere)
{
    // no steps to round a hair's move away: the thumbs must not move at all
    TwoThumbs t;
    auto& slider = t.slider;
    slider.setRange (20.0, 20000.0, 0.0);
    // A continuous, skewed range: any travel at all would show in the values.
    slider.setSkewFactor (0.5);

    for (const auto low : { 21.3, 87.0, 433.3, 1999.9 })
    {
        // The upper thumb is always 4.1 times the lower, spread over the skewed range.
        slider.setMinAndMaxValues (low, low * 4.1, dontSendNotification);

        for (const float x : { 5.0f, 60.0f, 100.0f, 150.0f, 220.0f })
        {
            // A click is a press and release with no travel; at any of these points it must leave
            // both values exactly equal.
            clickOn (slider, { x, 20.0f });
            EXPECT_EQ (slider.getMinValue(), low) << x;
            EXPECT_EQ (slider.getMaxValue(), low * 4.1) << x;
        }
    }
}
