// The product editor at work: meters and clip lights from the processor's levels, knob arcs
// from the amounts and "Magnitude", the Width high-pass controls, the hint line, Shift on the
// EQ knobs, the lava animation, the settings menu and the settings file, the build id, and
// editors opened and closed while another thread automates.

#include "support/MenuText.h"
#include "support/PanelRender.h"
#include "support/ProductEditorFixture.h"
#include "support/RecordingGraphics.h"
#include "support/RepaintRequests.h"
#include "support/UiEvents.h"

#include "processor/ParameterIDs.h"
#include "processor/StateKeys.h"
#include "ui/product/BuildId.h"
#include "ui/product/MeterScale.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <set>
#include <thread>

using namespace juce;
using namespace ProductEditorFixture;

namespace
{
    // Converts decibels to a linear amplitude as 10^(dB/20), so -20 dB gives 0.1 and 0 dB gives
    // 1.0; the cases below state levels this way so that each one reads as a point on the meter's
    // dB scale.
    float decibels (float dB) { return std::pow (10.0f, dB / 20.0f); }

    /** Runs what choosing a menu item runs (the menu shown is a copy, so a copy of the action). */
    void chooseFromMenu (const PopupMenu& menu, const String& text)
    {
        // Only the menu's top-level items are walked, and the first item whose text matches
        // exactly is the one that runs, so two items with the same text would make the second
        // unreachable.
        for (PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == text)
            {
                // The item's std::function is copied and called directly, which is what a real
                // selection runs; ASSERT_TRUE returns from this helper early if the item has no
                // action, rather than calling an empty function.
                auto action = it.getItem().action;
                ASSERT_TRUE (action != nullptr);
                action();
                return;
            }

        // Reached only when no item matched, so a renamed or missing menu entry fails the calling
        // test instead of silently doing nothing.
        FAIL() << "no item " << text;
    }

    /** Each control that has a hint, with its hint. */
    std::vector<std::pair<Component*, const char*>> hintsOf (EditorParts& e)
    {
        // Several controls share one hint: the Boost slider, its mode box and its frequency slider
        // all give the same sentence, and so do the Clip slider and switch, and the three EQ gain
        // knobs. The EQ frequency knobs are absent, because they have no hint of their own.
        return {
            { &e.boostSlider, "4 modes to boost the low end of your sound" },
            { e.boostModeBox.get(), "4 modes to boost the low end of your sound" },
            { &e.boostFrequencySlider, "4 modes to boost the low end of your sound" },
            { &e.inputSlider, "Input gain of the signal" },
            { &e.bodySlider, "Compress your sound to bring out the sustain and make your sound fuller" },
            { &e.outputSlider, "Output gain of the signal" },
            { &e.clipSlider, "Boosts your signal into a hard or soft clipper" },
            { &e.clipModeSwitch, "Boosts your signal into a hard or soft clipper" },
            { &e.punchSlider, "Increase to give your sound a punchier attack." },
            { &e.sizzleSlider, "3 modes to color the high frequencies of your drums" },
            { &e.mixSlider, "Controls the dry/wet" },
            { &e.heatSlider, "4 saturation modes to add warmth and harmonics to your sound" },
            { e.heatModeBox.get(), "4 saturation modes to add warmth and harmonics to your sound" },
            { &e.widthSlider, "Below 50%, stereo width of your signal is reduced. Above 50%, the stereo width is increased" },
            { &e.widthFrequencySlider, "Highpasses only the widened signal to your desired frequency" },
            { &e.eqLowShelfGainSlider, "Tip: hold shift to adjust EQ frequency" },
            { &e.eqMidPeakGainSlider, "Tip: hold shift to adjust EQ frequency" },
            { &e.eqHighShelfGainSlider, "Tip: hold shift to adjust EQ frequency" },
            { &e.signalFlowSwitch, "Switches the order of the signal flow" },
            { &e.polaritySwitch, "Inverts the polarity of the signal" },
            { &e.magnitudeSlider, "Increases or decreases every parameter simultaneously" },
            { &e.filterRangeSlider, "Filters out high and low frequencies" },
            { &e.tiltSlider, "Tilts the frequencies of the signal by boosting the highs and cutting the lows, or vice versa" },
        };
    }

    // Calls the editor's timer callback directly, so each tick is deterministic and needs no
    // running message loop; the smoothing, clip and lava numbers in the tests below all count
    // these calls.
    void tick (KestruneMorvekAudioProcessorEditor& editor, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            editor.onTimer();
    }
}

//==============================================================================
TEST (MeterPosition, PinnedLevelsAndTheLinesBetweenThem)
{
    // Each case pairs a linear level with the meter position expected for it, on a scale where 0
    // is the bottom and 1 is the top.
    struct Case { float level; float position; };

    // Between the pinned points the position is linear in dB: -40, -30 and -20 dB sit 0.2 apart,
    // so -25 and -35 fall halfway. Anything that is not a finite positive level (silence, a
    // negative value, NaN and even infinity) lands at the bottom, and levels above full scale stop
    // at 1.
    const Case cases[] {
        { 1.0f, 1.0f },                  // 0 dB
        { 2.0f, 1.0f },                  // +6 dB: no higher than full scale
        { 0.0f, 0.0f },                  // silence
        { decibels (-40.0f), 0.22f }, { decibels (-30.0f), 0.42f }, { decibels (-20.0f), 0.62f },
        { decibels (-10.0f), 0.81f }, { decibels (-5.0f), 0.91f },
        { decibels (-25.0f), 0.52f }, { decibels (-35.0f), 0.32f }, { decibels (-15.0f), 0.715f },
        { decibels (-7.5f), 0.86f }, { decibels (-2.5f), 0.955f }, { decibels (-70.0f), 0.11f },
        { decibels (-100.0f), 0.0f }, { decibels (-130.0f), 0.0f }, { -0.5f, 0.0f },
        { std::numeric_limits<float>::quiet_NaN(), 0.0f }, { std::numeric_limits<float>::infinity(), 0.0f },
    };

    // The level is streamed into the failure message so that a wrong case can be told apart from
    // the others.
    for (const auto& c : cases)
        EXPECT_NEAR (meterPositionForDecibels (c.level, 0.0f), c.position, 1.0e-4f) << c.level;

    // the bottom of the line rises with the floor
    EXPECT_NEAR (meterPositionForDecibels (0.0f, 0.1f), 0.1f, 1.0e-6f);
    // With a floor of 0.1 the lowest segment runs from the floor at -100 dB to 0.22 at -40 dB, so
    // -70 dB, its midpoint, gives (0.1 + 0.22) / 2 = 0.16. With a floor of 0 the same midpoint
    // gives 0.11, as in the cases above.
    EXPECT_NEAR (meterPositionForDecibels (decibels (-70.0f), 0.1f), 0.16f, 1.0e-4f);
}

// The meters rise 80 % of the remaining way each tick and fall by a factor of 0.92 each tick.
TEST_F (ProductEditorTest, MetersFollowTheLevelsRisingFastAndFallingSlowly)
{
    auto editor = openEditor();
    EditorParts parts (*editor);

    // The input is at full scale, so its target is 1.0 and the first tick reaches 0 + 0.8 × 1.0 =
    // 0.8. The output's target is -20 dB, or 0.62, and it reaches 0.8 × 0.62 = 0.496.
    processor.setLevels (1.0f, decibels (-20.0f));
    tick (*editor);
    EXPECT_NEAR (parts.inputMeter->value, 0.8f, 1.0e-5f);
    EXPECT_NEAR (parts.outputMeter->value, 0.8f * 0.62f, 1.0e-5f);
    // The second tick covers 80 % of the 0.2 that is left, so 0.8 + 0.16 = 0.96.
    tick (*editor);
    EXPECT_NEAR (parts.inputMeter->value, 0.96f, 1.0e-5f);

    // On silence the meter does not step toward 0; it decays multiplicatively, so 0.96 × 0.92 =
    // 0.8832 after one tick.
    processor.setLevels (0.0f, 0.0f);
    tick (*editor);
    EXPECT_NEAR (parts.inputMeter->value, 0.96f * 0.92f, 1.0e-5f);
}

TEST_F (ProductEditorTest, ClipLightComesOnAtFullScaleAndNotBelow)
{
    struct Case { float level; bool lit; };
    // The light comes on at 1.0 and above, 1.5 included. NaN and infinity leave it dark, which
    // agrees with the meter scale sending them to the bottom.
    const Case cases[] { { 1.0f, true }, { 0.999f, false }, { 1.5f, true }, { 0.0f, false },
                         { std::numeric_limits<float>::quiet_NaN(), false },
                         { std::numeric_limits<float>::infinity(), false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.level);
        // A fresh editor is opened for each case, because a light that came on stays on and would
        // carry into the next case.
        auto editor = openEditor();
        EditorParts parts (*editor);

        processor.setLevels (c.level, 0.0f);
        tick (*editor);
        EXPECT_EQ (parts.inputClipIndicator.clipped, c.lit);
        // The output light must not react to the input level.
        EXPECT_FALSE (parts.outputClipIndicator.clipped);

        // The input is set back to 0, but the input light may still be lit from above; only the
        // output light is checked after this point.
        processor.setLevels (0.0f, c.level);
        tick (*editor);
        EXPECT_EQ (parts.outputClipIndicator.clipped, c.lit);

        // a level that is no number leaves the meter dark
        if (! std::isfinite (c.level))
        {
            EXPECT_EQ (parts.outputMeter->value, 0.0f);
        }
    }
}

TEST_F (ProductEditorTest, ALitClipLightStaysOnWhenTheLevelFalls)
{
    // Once lit, a light is kept by its own hold timer rather than by the current level.
    auto editor = openEditor();
    EditorParts parts (*editor);

    processor.setLevels (1.0f, 1.0f);
    tick (*editor);
    processor.setLevels (0.1f, 0.1f);
    // Five ticks at a level well below full scale do not clear either light, and the input light
    // reports that it is in its hold.
    tick (*editor, 5);

    EXPECT_TRUE (parts.inputClipIndicator.clipped);
    EXPECT_TRUE (parts.outputClipIndicator.clipped);
    EXPECT_TRUE (parts.inputClipIndicator.holding);
}

TEST_F (ProductEditorTest, AClipLightHoldsTwoSecondsOnTheClockFromWhenItCameOn)
{
    // whether the level still clips when the hold ends, and so whether the next tick lights it again
    for (const bool stillClipping : { true, false })
    {
        SCOPED_TRACE (stillClipping ? "still clipping" : "fallen");
        auto editor = openEditor();
        auto& light = EditorParts (*editor).inputClipIndicator;
        // The light's clock is replaced by a lambda that reads `now`, so the test moves time by
        // hand. The hold is measured from 5000 ms, when the light first came on.
        double now = 5000.0;
        light.clock = [&now] { return now; };

        processor.setLevels (1.0f, 0.0f);
        tick (*editor);
        ASSERT_TRUE (light.clipped);
        // The level after the first tick decides what the last tick should show. At 1.0 the light
        // must come on again once the hold ends; at 0.2 it must stay dark.
        processor.setLevels (stillClipping ? 1.0f : 0.2f, 0.0f);

        // the editor's ticks every 33 ms ask again without lengthening the hold
        for (; now < 5000.0 + 1980.0; now += 33.0)
            tick (*editor);

        // The light's own timer callback is called directly at 1999 ms after it came on; this is
        // still inside the hold.
        now = 5000.0 + 1999.0;
        light.timerCallback();
        EXPECT_TRUE (light.clipped) << "lit 1.999 s after it came on";

        // At exactly 2000 ms the hold ends: the light goes dark and stops its timer. Roughly 60
        // clipping ticks in between have not pushed the end of the hold back.
        now = 5000.0 + 2000.0;
        light.timerCallback();
        EXPECT_FALSE (light.clipped) << "dark at 2 s";
        EXPECT_FALSE (light.isTimerRunning());

        // Only this editor tick can light the light again, and it does so only if the level still
        // clips.
        tick (*editor);
        EXPECT_EQ (light.clipped, stillClipping) << "lit again at the next tick only while the level clips";
    }
}

TEST_F (ProductEditorTest, ThePresetNameFollowsTheChangedFlagOnTheEditorsTick)
{
    auto editor = openEditor();
    // The preset name is set in italic while the preset manager's changed flag is set; the
    // editor's tick is the only thing that updates it.
    auto& bar = EditorParts (*editor).presetBar;
    const auto italic = [&bar] { return bar.presetNameLabel.getFont().isItalic(); };
    EXPECT_FALSE (bar.isTimerRunning()) << "the bar's own timer gives way to the editor's tick";

    // The flag is cleared first, so that the test starts from an upright name whatever an earlier
    // step left behind.
    processor.getPresetManager().setPresetChanged (false);
    tick (*editor);
    ASSERT_FALSE (italic());

    // Moving any parameter marks the preset as changed. The assertion makes sure that the italic
    // font checked below follows from this step.
    setParameter (processor, paramMix, 40.0f);
    ASSERT_TRUE (processor.getPresetManager().isPresetChanged());
    EXPECT_FALSE (italic()) << "not before the tick";
    tick (*editor);
    EXPECT_TRUE (italic());
}

// Checks which repaints a tick asks for. The RepaintRequests counter keeps whole-window repaints
// in `whole` and rectangle repaints in `areas`.
TEST_F (ProductEditorTest, ATickRepaintsOnlyWhereTheMetersShownFramesChanged)
{
    auto editor = openEditor();   // "Medium": the canvas is drawn through a transform
    EditorParts parts (*editor);
    editor->setVisible (true);
    ASSERT_FALSE (parts.animationEnabled);

    // the meters settled on a level: their smoothing creeps on, their frames stay
    processor.setLevels (0.3f, 0.3f);
    // Sixty ticks toward a fixed target leave a remaining gap of 0.2^60, which is far smaller than
    // one frame of the filmstrip. The values keep creeping, but the frame that is drawn no longer
    // changes.
    tick (*editor, 60);
    const auto creeping = parts.inputMeter->value;
    auto& requests = RepaintRequests::countFor (*editor);

    // Three more ticks at a settled level must ask for no repaint at all. A failure prints the
    // value before and after, to show that the value did move while the frame stayed the same.
    tick (*editor, 3);
    EXPECT_EQ (requests.whole, 0);
    EXPECT_TRUE (requests.areas.empty()) << "no frame moved, nothing repaints (value " << creeping << " then "
                                         << parts.inputMeter->value << ")";

    // the input jumps to full scale: its meter and its clip light, which lies on the meter
    const auto inputMeterArea = editor->getLocalArea (parts.inputMeter.get(), parts.inputMeter->getLocalBounds());
    // A level of 0.3 is about -10.5 dB, or about 0.80 on the scale. One tick toward full scale
    // moves the meter to about 0.96, so only a short stretch of the lit column changes.
    processor.setLevels (1.0f, 0.3f);
    tick (*editor);

    EXPECT_EQ (requests.whole, 0) << "never the whole window";
    ASSERT_FALSE (requests.areas.empty());

    for (const auto& area : requests.areas)
        EXPECT_TRUE (inputMeterArea.contains (area)) << area.toString() << " outside the input meter's " << inputMeterArea.toString();

    // only where the meter's frames differ: its lit column, from the old top to the new one
    RectangleList<int> repainted;
    for (const auto& area : requests.areas)
        repainted.add (area);

    const auto changed = repainted.getBounds();
    // The combined repainted box must be narrower than a third of the meter's width and shorter
    // than half of its height. This rules out simply repainting the whole meter.
    EXPECT_LT (changed.getWidth() * 3, inputMeterArea.getWidth()) << changed.toString();
    EXPECT_LT (changed.getHeight() * 2, inputMeterArea.getHeight()) << changed.toString();
}

//==============================================================================
TEST_F (ProductEditorTest, ArcsShowTheAmountsScaledByMagnitude)
{
    auto editor = openEditor();
    EditorParts parts (*editor);

    // A stage's arc is amount/100 × magnitude/100, so Punch at 100 with Magnitude at 50 shows 0.5.
    // The Magnitude arc itself shows magnitude/100.
    setParameter (processor, paramMagnitude, 50.0f);
    setParameter (processor, paramPunch, 100.0f);
    EXPECT_NEAR (parts.knobArcs.punchArc.value, 0.5f, 1.0e-6f);
    EXPECT_NEAR (parts.knobArcs.magnitudeArc.value, 0.5f, 1.0e-6f);

    struct Case { float width, arc; };
    // Width is drawn around its middle: 0.5 + (width/100 - 0.5) × magnitude/100. At Magnitude 50,
    // width 80 gives 0.5 + 0.3 × 0.5 = 0.65, and width 0 gives 0.25.
    for (const auto& c : { Case { 100.0f, 0.75f }, Case { 0.0f, 0.25f }, Case { 50.0f, 0.5f }, Case { 80.0f, 0.65f } })
    {
        setParameter (processor, paramWidth, c.width);
        EXPECT_NEAR (parts.knobArcs.widthArc.value, c.arc, 1.0e-6f) << c.width;
    }

    // every stage's own arc, and a new magnitude redraws them all
    const std::pair<const String*, QBX::FilmstripComponent*> stages[] {
        { &paramBoost, &parts.knobArcs.boostArc }, { &paramBody, &parts.knobArcs.bodyArc }, { &paramHeat, &parts.knobArcs.heatArc },
        { &paramSizzle, &parts.knobArcs.sizzleArc }, { &paramClip, &parts.knobArcs.clipArc }
    };

    for (const auto& [id, arc] : stages)
    {
        setParameter (processor, *id, 40.0f);
        EXPECT_NEAR (arc->value, 0.2f, 1.0e-6f) << *id;
    }

    setParameter (processor, paramWidth, 100.0f);
    // Setting Magnitude to 100 must redraw every arc without any stage being touched: the stages
    // at 40 now show 0.4, and Punch and Width at 100 reach 1.0.
    setParameter (processor, paramMagnitude, 100.0f);
    EXPECT_NEAR (parts.knobArcs.punchArc.value, 1.0f, 1.0e-6f);
    EXPECT_NEAR (parts.knobArcs.widthArc.value, 1.0f, 1.0e-6f);
    EXPECT_NEAR (parts.knobArcs.magnitudeArc.value, 1.0f, 1.0e-6f);
    for (const auto& [id, arc] : stages)
        EXPECT_NEAR (arc->value, 0.4f, 1.0e-6f) << *id;

    // no magnitude: the stage arcs are dark and Width sits at its neutral middle
    setParameter (processor, paramMagnitude, 0.0f);
    // EXPECT_EQ is used for exact zeros here, because at Magnitude 0 the product is exactly 0.
    EXPECT_EQ (parts.knobArcs.punchArc.value, 0.0f);
    EXPECT_NEAR (parts.knobArcs.widthArc.value, 0.5f, 1.0e-6f);
    EXPECT_EQ (parts.knobArcs.magnitudeArc.value, 0.0f);
}

TEST (KnobArcs, WidthIsPulledToItsMiddleAsMagnitudeFalls)
{
    struct Case { float width, magnitude, arc; };

    // Tests the static helpers directly. For example, width 20 at Magnitude 75 gives 0.5 + (0.2 -
    // 0.5) × 0.75 = 0.275, and any width at Magnitude 0 gives the neutral 0.5.
    for (const auto& c : { Case { 100, 100, 1.0f }, Case { 0, 100, 0.0f }, Case { 100, 0, 0.5f }, Case { 0, 0, 0.5f },
                           Case { 100, 50, 0.75f }, Case { 0, 50, 0.25f }, Case { 20, 75, 0.275f }, Case { 50, 30, 0.5f } })
        EXPECT_NEAR (MorvekKnobArcs::widthArcValue (c.width, c.magnitude), c.arc, 1.0e-6f) << c.width << " at " << c.magnitude;

    EXPECT_NEAR (MorvekKnobArcs::stageArcValue (100, 50), 0.5f, 1.0e-6f);
    EXPECT_NEAR (MorvekKnobArcs::stageArcValue (30, 100), 0.3f, 1.0e-6f);
}

TEST_F (ProductEditorTest, ArcsOpenAtTheCurrentValues)
{
    // The parameters are set before the editor exists, so the arcs must be filled in when the
    // editor is built. Heat 60 at Magnitude 50 is 0.3, and Width 0 at 50 is 0.25.
    setParameter (processor, paramMagnitude, 50.0f);
    setParameter (processor, paramHeat, 60.0f);
    setParameter (processor, paramWidth, 0.0f);

    auto editor = openEditor();
    EditorParts parts (*editor);
    EXPECT_NEAR (parts.knobArcs.heatArc.value, 0.3f, 1.0e-6f);
    EXPECT_NEAR (parts.knobArcs.widthArc.value, 0.25f, 1.0e-6f);
    EXPECT_NEAR (parts.knobArcs.magnitudeArc.value, 0.5f, 1.0e-6f);
    // Punch was never set here, and its arc opens dark.
    EXPECT_EQ (parts.knobArcs.punchArc.value, 0.0f);
}

TEST_F (ProductEditorTest, ChangesFromAnotherThreadReachTheArcsOnTheMessageThread)
{
    auto editor = openEditor();
    EditorParts parts (*editor);
    setParameter (processor, paramMagnitude, 50.0f);

    // The changes are made on another thread, and join makes sure that both have happened before
    // anything is checked on this thread.
    std::thread automation ([this] {
        setParameter (processor, paramPunch, 100.0f);
        setParameter (processor, paramWidth, 100.0f);
    });
    automation.join();

    // nothing touched a component from the other thread
    EXPECT_EQ (parts.knobArcs.punchArc.value, 0.0f);
    EXPECT_NEAR (parts.knobArcs.widthArc.value, 0.5f, 1.0e-6f);

    // The editor's tick is where pending parameter changes reach the components: Punch becomes 100
    // × 0.5 = 0.5, and Width becomes 0.75.
    tick (*editor);
    EXPECT_NEAR (parts.knobArcs.punchArc.value, 0.5f, 1.0e-6f);
    EXPECT_NEAR (parts.knobArcs.widthArc.value, 0.75f, 1.0e-6f);
}

TEST_F (ProductEditorTest, HeatModeChangesNothingInTheEditor)
{
    auto editor = openEditor();
    EditorParts parts (*editor);
    setParameter (processor, paramMagnitude, 70.0f);
    setParameter (processor, paramHeat, 30.0f);
    setParameter (processor, paramWidth, 90.0f);
    // Queued messages are flushed so that the snapshot below reflects every earlier change.
    dispatchPendingMessages();

    const auto arcs = arcValues (*editor);
    const auto states = controlStates (*editor);
    const auto hint = parts.hintLabel.getText();

    // The listener callback is called directly with mode values while the parameter itself stays
    // unchanged, to show that the callback alone moves no arc, control or hint.
    for (const float mode : { 3.0f, 1.0f, 2.0f })
        editor->parameterChanged (paramHeatMode, mode);

    dispatchPendingMessages();
    tick (*editor);
    EXPECT_EQ (arcValues (*editor), arcs);
    EXPECT_TRUE (changedControls (states, controlStates (*editor)).empty());
    EXPECT_EQ (parts.hintLabel.getText(), hint);
    // Heat mode must not change the visibility of the Width high-pass frequency control either.
    EXPECT_FALSE (parts.widthFrequencySlider.isVisible());

    // through the parameter only its own selector moves
    setParameter (processor, paramHeatMode, 3.0f);
    dispatchPendingMessages();
    EXPECT_EQ (arcValues (*editor), arcs);
    // A real parameter change must move exactly one control, the heat mode box's combo box, and
    // leave the arcs as they were.
    EXPECT_EQ (changedControls (states, controlStates (*editor)), std::vector<Component*> { &parts.heatModeBox->comboBox });
}

//==============================================================================
TEST_F (ProductEditorTest, WidthFrequencyShowsOnlyWithTheHighPassOn)
{
    {
        // The inner scope opens and closes an editor. The high-pass parameter set inside it stays
        // on in the processor, so the second editor opens with it on.
        auto editor = openEditor();
        EditorParts parts (*editor);
        EXPECT_FALSE (parts.widthFrequencySlider.isVisible());
        EXPECT_FALSE (parts.widthFrequencyBaseComponent.isVisible());

        // A change made on the message thread shows the control straight away, with no tick
        // needed.
        setParameter (processor, paramWidthUseHighPass, 1.0f);
        EXPECT_TRUE (parts.widthFrequencySlider.isVisible());
        EXPECT_TRUE (parts.widthFrequencyBaseComponent.isVisible());
    }

    auto editor = openEditor();   // opened with the high-pass on
    EditorParts parts (*editor);
    EXPECT_TRUE (parts.widthFrequencySlider.isVisible());
    EXPECT_TRUE (parts.widthFrequencyBaseComponent.isVisible());

    setParameter (processor, paramWidthUseHighPass, 0.0f);
    EXPECT_FALSE (parts.widthFrequencySlider.isVisible());
    EXPECT_FALSE (parts.widthFrequencyBaseComponent.isVisible());
}

TEST_F (ProductEditorTest, HighPassFromAnotherThreadIsShownAndHiddenOnTheMessageThread)
{
    // Records the id of the thread on which each visibility change arrives at the listened-to
    // component.
    struct ThreadRecord : ComponentListener
    {
        void componentVisibilityChanged (Component&) override { threads.push_back (Thread::getCurrentThreadId()); }
        std::vector<Thread::ThreadID> threads;
    };

    auto editor = openEditor();
    EditorParts parts (*editor);
    ThreadRecord slider, slot;
    parts.widthFrequencySlider.addComponentListener (&slider);
    parts.widthFrequencyBaseComponent.addComponentListener (&slot);

    for (const float on : { 1.0f, 0.0f, 1.0f })
    {
        // The parameter is flipped on another thread, and join waits for the flip to finish.
        std::thread automation ([&] { setParameter (processor, paramWidthUseHighPass, on); });
        automation.join();
        // Right after the other thread's change nothing has been shown or hidden yet, because that
        // waits for the message thread.
        EXPECT_NE (parts.widthFrequencySlider.isVisible(), on != 0.0f);

        // The tick applies the pending visibility, and the slider and its slot always switch
        // together.
        tick (*editor);
        EXPECT_EQ (parts.widthFrequencySlider.isVisible(), on != 0.0f);
        EXPECT_EQ (parts.widthFrequencyBaseComponent.isVisible(), on != 0.0f);
    }

    const auto messageThread = Thread::getCurrentThreadId();
    // Three changes give three callbacks for each component, all on the test's own thread, which
    // acts as the message thread.
    EXPECT_EQ (slider.threads, std::vector<Thread::ThreadID> (3, messageThread));
    EXPECT_EQ (slot.threads, std::vector<Thread::ThreadID> (3, messageThread));

    // The listeners are locals destroyed before the editor, so they are removed first; otherwise
    // the components would keep pointers to objects that no longer exist.
    parts.widthFrequencySlider.removeComponentListener (&slider);
    parts.widthFrequencyBaseComponent.removeComponentListener (&slot);
}

//==============================================================================
TEST_F (ProductEditorTest, ShiftSwapsTheEqGainKnobsForTheFrequencyKnobs)
{
    auto editor = openEditor();
    EditorParts parts (*editor);
    // These are initializer lists of pointers, used only to loop over the three gain knobs and the
    // three frequency knobs.
    auto gains = { &parts.eqLowShelfGainSlider, &parts.eqMidPeakGainSlider, &parts.eqHighShelfGainSlider };
    auto frequencies = { &parts.eqLowShelfFrequencySlider, &parts.eqMidPeakFrequencySlider,
                         &parts.eqHighShelfFrequencySlider };

    const auto expectShown = [&] (bool frequenciesShown)
    {
        for (auto* gain : gains)
            EXPECT_EQ (gain->isVisible(), ! frequenciesShown);
        for (auto* frequency : frequencies)
            EXPECT_EQ (frequency->isVisible(), frequenciesShown);
    };

    expectShown (false);

    // the keys reach the editor through the control under the mouse and its parents
    parts.eqMidPeakGainSlider.modifierKeysChanged (ModifierKeys (ModifierKeys::shiftModifier));
    expectShown (true);
    // The release arrives through the frequency knob, which is now the one shown, and the swap is
    // undone.
    parts.eqMidPeakFrequencySlider.modifierKeysChanged (ModifierKeys());
    expectShown (false);

    // Shift held together with Ctrl still counts as Shift, while Ctrl alone counts as no Shift.
    editor->modifierKeysChanged (ModifierKeys (ModifierKeys::shiftModifier | ModifierKeys::ctrlModifier));
    expectShown (true);
    editor->modifierKeysChanged (ModifierKeys (ModifierKeys::ctrlModifier));
    expectShown (false);
}

//==============================================================================
TEST_F (ProductEditorTest, EachControlShowsItsHintAndLeavingItClearsTheLine)
{
    auto editor = openEditor();
    auto& e = *editor;
    EditorParts parts (e);

    for (const auto& [control, text] : hintsOf (parts))
    {
        // the event as the control's mouse listener receives it
        e.mouseEnter (mouseEventAt (*control, { 1.0f, 1.0f }, {}));
        EXPECT_EQ (parts.hintLabel.getText(), String (text));
        e.mouseExit (mouseEventAt (*control, { 1.0f, 1.0f }, {}));
        // Leaving a control empties the hint line rather than restoring an earlier hint.
        EXPECT_EQ (parts.hintLabel.getText(), String());
    }

    // controls without a hint leave the line as it is
    e.mouseEnter (mouseEventAt (parts.punchSlider, { 1.0f, 1.0f }, {}));
    for (Component* quiet : { (Component*) &parts.eqLowShelfFrequencySlider, (Component*) &parts.punchSwitch,
                              (Component*) &parts.backgroundComponent, (Component*) &parts.expandButton,
                              (Component*) parts.sizzleModeBox.get(), (Component*) &parts.powerButton })
    {
        e.mouseEnter (mouseEventAt (*quiet, { 1.0f, 1.0f }, {}));
        EXPECT_EQ (parts.hintLabel.getText(), String ("Increase to give your sound a punchier attack."));
    }
}

TEST_F (ProductEditorTest, MovingTheMouseFromAKnobOntoTheBackgroundClearsTheHint)
{
    auto editor = openEditor();
    EditorParts parts (*editor);
    // A real desktop peer is used here, so that the component under the mouse is found by
    // hit-testing and not handed over by the test.
    editor->setTopLeftPosition (besideTheServersPointer());
    editor->addToDesktop (0);
    editor->setVisible (true);
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);

    auto source = Desktop::getInstance().getMainMouseSource();
    const auto moveTo = [&] (Point<float> canvas)
    {
        // At "Medium" the window is 0.9 times the canvas (1300 × 0.9 = 1170 wide), so canvas
        // points are scaled before they are given to the peer. The knob at (197, 237) is sent as
        // (177.3, 213.3).
        const auto scale = 0.9f;   // "Medium"
        peer->handleMouseEvent (MouseInputSource::InputSourceType::mouse, canvas * scale, {}, 1.0f, 0.0f,
                                Time::currentTimeMillis());
        // Enter and exit callbacks may be delivered through the message queue, so the queue is
        // flushed before anything is checked.
        dispatchPendingMessages();
    };

    moveTo ({ 197.0f, 237.0f });   // over the punch knob
    EXPECT_EQ (source.getComponentUnderMouse(), &parts.punchSlider);
    EXPECT_EQ (parts.hintLabel.getText(), String ("Increase to give your sound a punchier attack."));

    moveTo ({ 650.0f, 80.0f });    // over the background above the lava
    EXPECT_EQ (source.getComponentUnderMouse(), &parts.backgroundComponent);
    EXPECT_EQ (parts.hintLabel.getText(), String());

    // Moving from the bare background straight onto a control must set that control's hint again.
    moveTo ({ 363.0f, 318.0f });   // the Boost mode selector
    EXPECT_EQ (parts.hintLabel.getText(), String ("4 modes to boost the low end of your sound"));

    editor->removeFromDesktop();
}

TEST_F (ProductEditorTest, EveryHintShowsWholeInsideItsLineAtEverySize)
{
    auto editor = openEditor();
    auto& e = *editor;
    EditorParts parts (e);

    // the hint line's box and font in canvas units, which the window scales as a whole; a hint
    // that must shrink stays as large as the small captions
    const Rectangle<float> box (0.0f, 0.0f, 360.0f, 50.0f);
    constexpr float hintFontHeight = 20.0f, smallestFontHeight = 16.0f;

    for (const int sizeId : { 1, 2, 3 })
    {
        e.guiSizeComboBox.setSelectedId (sizeId, sendNotificationSync);
        dispatchPendingMessages();
        // The label's bounds are the same at every size, because the scaling is applied to the
        // whole window and not to the layout.
        ASSERT_EQ (parts.hintLabel.getBounds(), Rectangle<int> (462, 580, 360, 50));

        for (const auto& [control, text] : hintsOf (parts))
        {
            SCOPED_TRACE (String ("size ") + String (sizeId) + ": " + text);
            e.mouseEnter (mouseEventAt (*control, { 1.0f, 1.0f }, {}));
            ASSERT_EQ (parts.hintLabel.getText(), String (text));

            // Paints the label into a recorder that lists each glyph drawn, with its glyph number,
            // origin and font height.
            const auto drawn = paintAndRecord (parts.hintLabel);
            ASSERT_FALSE (drawn.empty());
            const auto height = drawn.front().fontHeight;
            EXPECT_LE (height, hintFontHeight);
            EXPECT_GE (height, smallestFontHeight);

            // the text's own glyphs, every one of them in order, and nothing else ("...")
            const Font font (height);
            Array<int> numbers;
            Array<float> offsets;
            font.getGlyphPositions (text, numbers, offsets);
            // One glyph per byte holds only when the hint is single-byte text, and every hint here
            // is.
            ASSERT_EQ (numbers.size(), (int) std::strlen (text));

            std::vector<int> ink;
            // Whitespace draws no glyph, so `ink` keeps the indices of the characters that are
            // expected to appear among the drawn glyphs.
            for (int i = 0; i < numbers.size(); ++i)
                if (! CharacterFunctions::isWhitespace (text[i]))
                    ink.push_back (i);

            ASSERT_EQ (drawn.size(), ink.size());
            std::set<float> baselines;

            for (size_t g = 0; g < drawn.size(); ++g)
            {
                const auto i = ink[g];
                ASSERT_EQ (drawn[g].glyphNumber, numbers[i]) << "glyph " << g << " is not '" << text[i] << "'";

                // the glyph's advance and the font's line, inside the box
                const Rectangle<float> glyph (drawn[g].origin.x, drawn[g].origin.y - font.getAscent(),
                                              offsets[i + 1] - offsets[i], font.getHeight());
                EXPECT_TRUE (box.contains (glyph)) << "'" << text[i] << "' at " << glyph.toString();
                baselines.insert (drawn[g].origin.y);
            }

            // a hint that fits on one line keeps its font and its place
            if (Font (hintFontHeight).getStringWidthFloat (text) <= box.getWidth())
            {
                EXPECT_EQ (height, hintFontHeight);
                EXPECT_EQ (baselines.size(), 1u);
                const auto left = drawn.front().origin.x;
                const auto right = drawn.back().origin.x + offsets[ink.back() + 1] - offsets[ink.back()];
                EXPECT_NEAR ((left + right) * 0.5f, box.getCentreX(), 1.0f) << "centred";
            }
        }
    }

    // each size's picture of the longest hint, for a person to look at
    e.mouseEnter (mouseEventAt (parts.widthSlider, { 1.0f, 1.0f }, {}));
    for (const int sizeId : { 1, 2, 3 })
    {
        e.guiSizeComboBox.setSelectedId (sizeId, sendNotificationSync);
        dispatchPendingMessages();
        // The snapshot is widened by 20 pixels on each side, so that any ink spilling past the
        // line would be visible in it.
        const auto onScreen = e.getLocalArea (&parts.hintLabel, parts.hintLabel.getLocalBounds()).expanded (20);
        keepRenderForLooking (e.createComponentSnapshot (onScreen), "width-hint-size-" + String (sizeId));
    }
}

//==============================================================================
TEST_F (ProductEditorTest, WithoutAnimationTheLavaShowsItsLastFrameFullyLit)
{
    auto editor = openEditor();
    EditorParts parts (*editor);
    ASSERT_FALSE (parts.animationEnabled);   // off unless the settings switch it on
    // The opacity is lowered first, to show that the tick sets it back to full.
    parts.lavaGlowComponent.setOpacity (0.2f);

    processor.setLevels (0.5f, 0.5f);
    tick (*editor);
    // Without animation the level of 0.5 has no effect: the filmstrip stays on its last frame, the
    // glow is fully opaque and the phase stays at 0.
    EXPECT_EQ (parts.lavaFilmstrip->value, 1.0f);
    EXPECT_EQ (parts.lavaGlowComponent.getOpacity(), 1.0f);
    EXPECT_EQ (parts.lava.phase, 0.0f);
}

TEST_F (ProductEditorTest, TheLavaPulsesOnItsOwnAndRisesWithTheOutput)
{
    auto editor = openEditor();
    EditorParts parts (*editor);
    editor->setAnimationEnabled (true);
    parts.lavaGlowComponent.setOpacity (0.0f);

    // One tick at full output moves the glow level from 0 to 0.4 and the phase from 0 to 0.05. The
    // filmstrip shows glowLevel + 0.3 × sin(phase), and the glow's alpha follows the same 0.4.
    processor.setLevels (0.0f, 1.0f);
    tick (*editor);
    EXPECT_NEAR (parts.lava.phase, 0.05f, 1.0e-6f);
    EXPECT_NEAR (parts.lava.glowLevel, 0.4f, 1.0e-6f);
    EXPECT_NEAR (parts.lavaFilmstrip->value, 0.4f + 0.3f * std::sin (0.05f), 1.0e-5f);
    EXPECT_NEAR (parts.lava.glowAlpha, 0.4f, 1.0e-6f);
    // The wider tolerance allows for the opacity being stored less precisely than the float that
    // was set.
    EXPECT_NEAR (parts.lavaGlowComponent.getOpacity(), 0.4f, 1.0e-2f);

    // falling: the glow level by 8 % and its opacity by 4 % of the way per tick
    processor.setLevels (0.0f, 0.0f);
    tick (*editor);
    // The fall is 0.4 × 0.92 = 0.368 for the level and 0.4 × 0.96 = 0.384 for the alpha, so the
    // alpha lags behind the level.
    EXPECT_NEAR (parts.lava.glowLevel, 0.4f * 0.92f, 1.0e-6f);
    EXPECT_NEAR (parts.lava.glowAlpha, 0.4f * 0.96f, 1.0e-6f);

    // the phase steps 0.05 a tick, 0.2 just past the middle of the half cycle, and wraps at pi
    std::vector<float> phases;
    // Two ticks have already run, so phases[i] is the value after i + 3 ticks; phases[29] is after
    // 32 ticks, 32 × 0.05 = 1.60.
    for (int i = 0; i < 70; ++i)
    {
        tick (*editor);
        phases.push_back (parts.lava.phase);
    }

    EXPECT_NEAR (phases[29], 1.60f, 1.0e-4f);   // 32 ticks of 0.05 in all
    EXPECT_NEAR (phases[30], 1.80f, 1.0e-4f);
    EXPECT_NEAR (phases[31], 2.00f, 1.0e-4f);

    // past pi the phase starts again from the remainder
    const auto beforeWrap = std::adjacent_find (phases.begin(), phases.end(), [] (float a, float b) { return b < a; });
    ASSERT_NE (beforeWrap, phases.end());
    EXPECT_GT (*beforeWrap, 3.09f);
    EXPECT_LT (*(beforeWrap + 1), 0.06f);
}

//==============================================================================
TEST_F (ProductEditorTest, SettingsMenuOffersAnimationManualAndTheBuild)
{
    auto editor = openEditor();
    EditorParts parts (*editor);

    const auto expected = [&] (bool ticked)
    {
        // Expected menu text in menuText's format: each item is written as its text and "#" plus
        // its id, followed by "ticked" or "disabled" where that applies, and "---" stands for a
        // separator. The last line is the build, with id -1, shown disabled.
        return String ("Enable animation #1") + (ticked ? " ticked" : "") + "\nOpen manual #2\n---\n"
             + editor->getWrapperTypeName() + " 64-bit v1.0.3 #-1 disabled";
    };

    EXPECT_EQ (menuText (parts.settingsMenu), expected (false));

    // choosing "Enable animation" flips it, in the menu and in the settings
    chooseFromMenu (parts.settingsMenu, "Enable animation");

    EXPECT_TRUE (parts.animationEnabled);
    EXPECT_EQ (menuText (parts.settingsMenu), expected (true));

    // The separator counts as an item, so four steps of the iterator land on the build line, whose
    // colour must be the grey given here.
    PopupMenu::MenuItemIterator it (parts.settingsMenu);
    for (int i = 0; i < 4; ++i)
        it.next();
    EXPECT_EQ (it.getItem().colour, Colour (0xff808080));
}

TEST_F (ProductEditorTest, SettingsFileRoundTrip)
{
    writeSettings ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<settings other=\"kept\"><gui size=\"3\" enable_animation=\"1\" show_welcome_screen=\"0\"/></settings>");
    {
        auto editor = openEditor();
        EditorParts parts (*editor);
        EXPECT_TRUE (parts.animationEnabled);
        EXPECT_TRUE (menuText (parts.settingsMenu).startsWith ("Enable animation #1 ticked"));
        // The largest size is the canvas at full scale, 1300 × 665.
        EXPECT_EQ (editor->getWidth(), 1300);
        EXPECT_EQ (editor->getHeight(), 665);
        EXPECT_TRUE (parts.tipsOverlay.dontShowAgainToggle.getToggleState());
        EXPECT_FALSE (parts.tipsOverlay.isVisible());

        chooseFromMenu (parts.settingsMenu, "Enable animation");
        // Both changes are made while the editor is open. The file is checked only after the scope
        // closes it, because the settings are written on close.
        editor->guiSizeComboBox.setSelectedId (1, sendNotificationSync);
    }

    auto saved = savedSettings();
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("other"), "kept");
    auto* gui = saved->getChildByName ("gui");
    ASSERT_NE (gui, nullptr);
    EXPECT_EQ (gui->getStringAttribute ("enable_animation"), "0");
    EXPECT_EQ (gui->getStringAttribute ("size"), "1");
    EXPECT_EQ (gui->getStringAttribute ("show_welcome_screen"), "0");

    {
        auto editor = openEditor();
        EditorParts parts (*editor);
        EXPECT_FALSE (parts.animationEnabled);
        // Size 1 is 0.8 times the canvas: 1300 × 0.8 = 1040 and 665 × 0.8 = 532.
        EXPECT_EQ (editor->getWidth(), 1040);
        EXPECT_EQ (editor->getHeight(), 532);

        // switched on from the menu, it is on the next time
        chooseFromMenu (parts.settingsMenu, "Enable animation");
    }

    EXPECT_EQ (savedSettings()->getChildByName ("gui")->getStringAttribute ("enable_animation"), "1");
    // The editor opened here is a temporary that is destroyed at the end of the statement, which
    // writes the settings file once more.
    EXPECT_TRUE (EditorParts (*openEditor()).animationEnabled);
}

TEST_F (ProductEditorTest, WithoutSettingsTheEditorOpensAtMediumAndClosingWritesTheFile)
{
    {
        auto editor = openEditor();
        EditorParts parts (*editor);
        // Medium is 0.9 times the canvas: 1300 × 0.9 = 1170, and 665 × 0.9 = 598.5, shown as 598.
        EXPECT_EQ (editor->getWidth(), 1170);
        EXPECT_EQ (editor->getHeight(), 598);
        EXPECT_FALSE (parts.animationEnabled);
        EXPECT_FALSE (parts.tipsOverlay.dontShowAgainToggle.getToggleState());
        EXPECT_FALSE (settingsFile().exists());   // nothing written while open
    }

    auto saved = savedSettings();
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getTagName(), "settings");
    // A file written from nothing holds exactly one child, the "gui" element.
    ASSERT_EQ (saved->getNumChildElements(), 1);
    auto* gui = saved->getChildByName ("gui");
    ASSERT_NE (gui, nullptr);
    EXPECT_EQ (gui->getStringAttribute ("size"), "2");
    EXPECT_EQ (gui->getStringAttribute ("enable_animation"), "0");
}

TEST_F (ProductEditorTest, AnUnknownSavedSizeOpensAtMedium)
{
    // The size 9 matches no entry in the size list, so the editor falls back to Medium, id 2. Only
    // the size is checked here, not how "yes" is read.
    writeSettings ("<settings><gui size=\"9\" enable_animation=\"yes\"/></settings>");
    auto editor = openEditor();
    dispatchPendingMessages();
    EXPECT_EQ (editor->getWidth(), 1170);
    EXPECT_EQ (editor->guiSizeComboBox.getSelectedId(), 2);
}

//==============================================================================
TEST_F (ProductEditorTest, TheLogoOpensTheMakersPageAndTheSizeButtonTheSizeList)
{
    auto editor = openEditor();
    EditorParts parts (*editor);
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0);
    editor->setVisible (true);

    // the address is kept as text: assigning a juce::URL copies its empty post data through a
    // null pointer, which the undefined-behaviour checker reports
    String opened;
    // The web-page opener is replaced, so that the click only records the address it would open.
    parts.openWebPage = [&] (const URL& url) { opened = url.toString (false); };

    clickOn (parts.logoButton, { 5.0f, 5.0f });
    EXPECT_EQ (opened, String ("https://www.kestrune.com"));

    // the list opens from the hidden chooser (a second press closing it is a real-window test)
    clickOn (parts.sizeButton, { 5.0f, 5.0f });
    EXPECT_TRUE (editor->guiSizeComboBox.isPopupActive());
    EXPECT_FALSE (editor->guiSizeComboBox.isVisible());

    // Open menus are dismissed and the queue is flushed before the window leaves the desktop.
    PopupMenu::dismissAllActiveMenus();
    dispatchPendingMessages();
    editor->removeFromDesktop();
}

TEST_F (ProductEditorTest, CaptionsTitlesAndTheHeaderReadAsTheyShould)
{
    auto editor = openEditor();
    EditorParts parts (*editor);
    // The captions are checked by index in this order, so a caption that moves in the editor's
    // list fails here.
    const StringArray texts { "PUNCH", "BOOST", "BODY", "HEAT", "SIZZLE", "WIDTH", "CLIP", "MAGNITUDE", "IN", "OUT",
                              "HP", "SOFT", "HARD", "FREQ", "TILT", "LOW", "MID", "HIGH", "MIX", "SIGNAL FLOW",
                              String::fromUTF8 ("\xc3\x98") };

    for (int i = 0; i < texts.size(); ++i)
    {
        EXPECT_EQ (parts.captions[(size_t) i].getText(), texts[i]);
        // The three switch captions and the last caption use the small 16-unit font, and every
        // other caption uses 18.
        const auto small = texts[i] == "HP" || texts[i] == "SOFT" || texts[i] == "HARD" || i == 20;
        EXPECT_EQ (parts.captions[(size_t) i].getFont().getHeight(), small ? 16.0f : 18.0f) << texts[i];
    }

    EXPECT_EQ (parts.filterTitle.text, "FILTER");
    EXPECT_EQ (parts.eqTitle.text, "EQ");
    EXPECT_EQ (parts.mixTitle.text, "MIX");
    EXPECT_EQ (parts.mixTitle.colour, Colour (0xff747d81));
    EXPECT_EQ (parts.hintLabel.getFont().getHeight(), 20.0f);
    EXPECT_EQ (parts.boostModeBox->label.getText(), "KICK 1");
    EXPECT_EQ (parts.sizzleModeBox->label.getText(), "GRIT");
    EXPECT_FALSE (editor->mainContainer.topBar.isVisible());
    EXPECT_FALSE (parts.tipsOverlay.isVisible());
    // The editor makes its own look the global default while it is open; the last test below
    // checks what happens when it closes.
    EXPECT_EQ (&LookAndFeel::getDefaultLookAndFeel(), parts.defaultLookAndFeel.get());
}

//==============================================================================
TEST (BuildId, WholeMinutesSince1970InHex)
{
    // TZ is saved, then pinned to UTC, and tzset is called so that the C library reads the new
    // zone; this keeps the expected ids the same on any machine.
    const auto* previous = std::getenv ("TZ");
    const String kept (previous != nullptr ? previous : "");
    setenv ("TZ", "UTC", 1);
    tzset();

    EXPECT_EQ (makeBuildId ("Mar 14 2024", "12:34:56"), "1b2fb72");
    EXPECT_EQ (makeBuildId ("Dec 31 1999", "23:59:00"), "f0c11f");
    // A day padded with a space reads the same as a day padded with zero.
    EXPECT_EQ (makeBuildId ("Mar  4 2024", "12:34:56"), makeBuildId ("Mar 04 2024", "12:34:56"));

    // An unknown month name, a short month, the wrong order, an empty date, a malformed time or
    // null pointers all give "0".
    for (const auto* bad : { "", "Foo 14 2024", "Ma 14 2024", "14 Mar 2024" })
        EXPECT_EQ (makeBuildId (bad, "12:34:56"), "0") << bad;
    EXPECT_EQ (makeBuildId ("Mar 14 2024", "noon"), "0");
    EXPECT_EQ (makeBuildId (nullptr, nullptr), "0");

    // The previous TZ is put back, or removed if there was none, so that later tests see the zone
    // they started with.
    if (previous != nullptr)
        setenv ("TZ", kept.toRawUTF8(), 1);
    else
        unsetenv ("TZ");
    tzset();
}

//==============================================================================
TEST_F (ProductEditorTest, EditorsOpenedAndClosedWhileAnotherThreadAutomates)
{
    std::atomic<bool> stop { false };
    // A second thread keeps moving random parameters and levels until it is told to stop. The
    // fixed seed makes the run repeatable, and levels up to 1.2 go past full scale, so the clip
    // lights take part too.
    std::thread automation ([&] {
        Random random (7);
        const auto& parameters = processor.getParameters();
        while (! stop.load())
        {
            parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat());
            processor.setLevels (random.nextFloat() * 1.2f, random.nextFloat() * 1.2f);
            std::this_thread::yield();
        }
    });

    // Twelve editors are opened, ticked and closed while the automation runs, alternating
    // animation on and off. The test passes by finishing without a crash or a sanitizer report.
    for (int round = 0; round < 12; ++round)
    {
        auto editor = openEditor();
        editor->setAnimationEnabled (round % 2 == 0);
        for (int i = 0; i < 5; ++i)
        {
            tick (*editor);
            dispatchPendingMessages();
        }
    }

    // The thread is stopped and joined before the final flush, so that it cannot queue any more
    // messages afterwards.
    stop.store (true);
    automation.join();
    dispatchPendingMessages();
}

TEST_F (ProductEditorTest, TwoInstancesClosedInEitherOrderLeaveNoDefaultLookBehind)
{
    // The default look that was in place before any editor opened, which must be back once both
    // editors have closed.
    auto& original = LookAndFeel::getDefaultLookAndFeel();

    for (const bool firstClosesFirst : { true, false })
    {
        LevelledProcessor other;
        auto first = openEditor();
        // The second editor runs on its own processor, and opening it makes its look the default,
        // replacing the first editor's.
        auto second = std::make_unique<KestruneMorvekAudioProcessorEditor> (other, other.getParameterTree());
        EXPECT_EQ (&LookAndFeel::getDefaultLookAndFeel(), EditorParts (*second).defaultLookAndFeel.get());

        auto* staying = EditorParts (firstClosesFirst ? *second : *first).defaultLookAndFeel.get();
        (firstClosesFirst ? first : second).reset();
        EXPECT_EQ (&LookAndFeel::getDefaultLookAndFeel(), staying);

        // the editor still open draws with its own look
        auto& open = firstClosesFirst ? *second : *first;
        // Colour() is fully transparent black, so a different pixel at (600, 300) shows that the
        // open editor still paints.
        EXPECT_NE (open.createComponentSnapshot (open.getLocalBounds()).getPixelAt (600, 300), Colour());

        (firstClosesFirst ? second : first).reset();
        // Once both editors are closed, the default look must be the same object as before the
        // first editor opened.
        EXPECT_EQ (&LookAndFeel::getDefaultLookAndFeel(), &original);
    }
}
