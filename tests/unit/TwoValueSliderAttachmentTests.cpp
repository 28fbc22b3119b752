// The filter range: one two-thumb slider bound to "Filter - HPF" (lower thumb) and
// "Filter - LPF" (upper thumb) of the product's processor.

#include "support/MessageLoop.h"
#include "support/UiEvents.h"

#include "processor/KestruneMorvekAudioProcessor.h"
#include "processor/ParameterIDs.h"
#include "ui/attachments/TwoValueSliderAttachment.h"
#include "ui/widgets/QBXSlider.h"

#include <gtest/gtest.h>

#include <thread>

using namespace juce;

namespace
{
    /** What reaches the host from a parameter: gestures and values, in order. */
    struct HostLog : AudioProcessorParameter::Listener
    {
        // Registers with each watched parameter; the destructor removes it again, so a log must be
        // destroyed before the parameters it watches.
        explicit HostLog (std::initializer_list<RangedAudioParameter*> watched) : parameters (watched)
        {
            for (auto* p : parameters)
                p->addListener (this);
        }

        ~HostLog() override
        {
            for (auto* p : parameters)
                p->removeListener (this);
        }

        // Only the parameter index is logged, not the value, so tests compare counts and order
        // rather than numbers.
        void parameterValueChanged (int index, float) override  { events.add ("value " + String (index)); }
        void parameterGestureChanged (int index, bool starting) override
        {
            events.add ((starting ? "begin " : "end ") + String (index));
        }

        // Counts events that match exactly, e.g. "value 3" but not "value 30".
        int countOf (const String& event) const
        {
            int n = 0;
            for (const auto& e : events)
                n += e == event ? 1 : 0;
            return n;
        }

        std::vector<RangedAudioParameter*> parameters;
        StringArray events;
    };

    struct CountingListener : Slider::Listener
    {
        // Counts every slider change notification, whichever thumb moved.
        void sliderValueChanged (Slider*) override { ++changes; }
        int changes = 0;
    };

    // The slider is 400 by 40 pixels with no text box, so pixel positions from xOf map straight
    // onto the track; both parameters start at 100 Hz and 5000 Hz in every test.
    struct FilterRange : ::testing::Test
    {
        FilterRange()
        {
            slider.setSliderStyle (Slider::TwoValueHorizontal);
            slider.setTextBoxStyle (Slider::NoTextBox, true, 0, 0);
            slider.setBounds (0, 0, 400, 40);
            set (hpf, 100.0f);
            set (lpf, 5000.0f);
        }

        // The real value in Hz is converted to the parameter's 0 to 1 range before it is sent, so
        // set and value are inverses.
        void set (RangedAudioParameter* p, float value) { p->setValueNotifyingHost (p->convertTo0to1 (value)); }
        float value (RangedAudioParameter* p) const     { return p->convertFrom0to1 (p->getValue()); }

        /** Sets a parameter from another thread, as a host's automation does. */
        void setFromHostThread (RangedAudioParameter* p, float v)
        {
            // The lambda captures by reference, which is valid only because join waits for the
            // thread before the function returns.
            std::thread host ([&] { set (p, v); });
            host.join();
        }

        // The pixel x of a value on the track, used to press right on a thumb.
        float xOf (double v) { return (float) slider.getPositionOfValue (v); }

        KestruneMorvekAudioProcessor processor;
        // These members are initialised in order, so the processor must be declared first and the
        // tree before the two parameters read from it.
        AudioProcessorValueTreeState& tree = processor.getParameterTree();
        RangedAudioParameter* hpf = tree.getParameter (paramFilterHpf);
        RangedAudioParameter* lpf = tree.getParameter (paramFilterLpf);
        QBXSlider slider;
    };
}

TEST_F (FilterRange, theSliderTakesTheRangesAndCurrentValues)
{
    // Constructing the attachment copies the parameters' range, interval, skew and current values
    // onto the slider.
    TwoValueSliderAttachment attachment (tree, paramFilterHpf, paramFilterLpf, slider);

    EXPECT_EQ (slider.getMinimum(), 20.0);
    EXPECT_EQ (slider.getMaximum(), 20000.0);
    EXPECT_NEAR (slider.getInterval(), 0.1, 1e-6);
    EXPECT_EQ (slider.getSkewFactor(), 0.5);
    EXPECT_NEAR (slider.getMinValue(), 100.0, 1e-3);
    EXPECT_NEAR (slider.getMaxValue(), 5000.0, 1e-3);
}

TEST_F (FilterRange, missingParametersGiveTheDefaultRangeAndNoWrites)
{
    // Neither ID exists in the tree, so the slider keeps its own 0 to 1 range.
    TwoValueSliderAttachment attachment (tree, "noSuchLow", "noSuchHigh", slider);
    EXPECT_EQ (slider.getMinimum(), 0.0);
    EXPECT_EQ (slider.getMaximum(), 1.0);

    // Moving a thumb then must not touch either real parameter.
    slider.setMaxValue (0.5, sendNotificationSync);
    EXPECT_NEAR (value (hpf), 100.0f, 1e-3);
    EXPECT_NEAR (value (lpf), 5000.0f, 1e-3);
}

TEST_F (FilterRange, hostAutomationArrivesOnTheMessageThreadAsOneUpdate)
{
    TwoValueSliderAttachment attachment (tree, paramFilterHpf, paramFilterLpf, slider);
    CountingListener counter;
    slider.addListener (&counter);
    HostLog log { hpf, lpf };

    // Three writes from a non-message thread before any posted call runs; the 8000 write is
    // superseded by 9000.
    setFromHostThread (lpf, 8000.0f);
    setFromHostThread (lpf, 9000.0f);
    setFromHostThread (hpf, 300.0f);
    // The host events so far come from the three writes themselves; any later growth would be the
    // attachment writing back.
    const auto eventsFromHost = log.events.size();

    EXPECT_NEAR (slider.getMaxValue(), 5000.0, 1e-3) << "the slider waits for the message thread";
    EXPECT_NEAR (slider.getMinValue(), 100.0, 1e-3);

    ASSERT_TRUE (runPostedCalls());
    EXPECT_NEAR (slider.getMinValue(), 300.0, 0.05);
    EXPECT_NEAR (slider.getMaxValue(), 9000.0, 0.05);
    // Two slider changes in all, not three: the posted update applies only the latest value of
    // each parameter.
    EXPECT_EQ (counter.changes, 2) << "one update with the latest value of both";
    EXPECT_EQ (log.events.size(), eventsFromHost) << "nothing written back: " << log.events.joinIntoString (", ");

    slider.removeListener (&counter);
}

TEST_F (FilterRange, theHostPushingTheLowEndPastTheHighEndNudgesTheThumbButWritesNothingBack)
{
    TwoValueSliderAttachment attachment (tree, paramFilterHpf, paramFilterLpf, slider);

    // Written on the test's own thread, which is the message thread here, so the attachment
    // updates the slider without posting.
    set (hpf, 12000.0f);   // on the message thread: at once

    EXPECT_NEAR (slider.getMinValue(), 12000.0, 0.05);
    EXPECT_NEAR (slider.getMaxValue(), 12000.0, 0.05) << "the upper thumb is pushed";
    EXPECT_NEAR (value (lpf), 5000.0f, 0.05) << "the pushed thumb is not sent to the parameter";
    EXPECT_NEAR (value (hpf), 12000.0f, 0.05);
}

TEST_F (FilterRange, changesWhileTheRightButtonIsDownAreNotWritten)
{
    TwoValueSliderAttachment attachment (tree, paramFilterHpf, paramFilterLpf, slider);

    // The right button is set through the global modifier state and cleared right after, so the
    // next change counts as a normal one.
    ModifierKeys::currentModifiers = ModifierKeys (ModifierKeys::rightButtonModifier);
    slider.setMaxValue (10000.0, sendNotificationSync);
    ModifierKeys::currentModifiers = {};
    EXPECT_NEAR (value (lpf), 5000.0f, 0.05);

    slider.setMaxValue (11000.0, sendNotificationSync);
    EXPECT_NEAR (value (lpf), 11000.0f, 0.1) << "without it the change is written";
    EXPECT_NEAR (value (hpf), 100.0f, 0.05);
}

TEST_F (FilterRange, draggingTheLowThumbPastTheHighOnePushesItAndChangesBoth)
{
    TwoValueSliderAttachment attachment (tree, paramFilterHpf, paramFilterLpf, slider);
    HostLog log { hpf, lpf };

    const auto from = Point<float> (xOf (100.0), 20.0f);
    // Presses on the low thumb at 100 Hz and drags it to the pixel of 15000 Hz, past the upper
    // thumb at 5000 Hz.
    dragOn (slider, from, { xOf (15000.0) - from.x, 0.0f });
    ASSERT_TRUE (runPostedCalls());

    EXPECT_GT (value (hpf), 12000.0f);
    EXPECT_GT (value (lpf), 12000.0f) << "the high end was pushed along";
    // Both ends are written and end within 1 Hz of each other, since the upper thumb was pushed to
    // where the lower one stopped.
    EXPECT_NEAR (value (lpf), value (hpf), 1.0f);
    EXPECT_NEAR (slider.getMinValue(), value (hpf), 0.1);
    EXPECT_NEAR (slider.getMaxValue(), value (lpf), 0.1);
}

TEST_F (FilterRange, aDragOpensAGestureOnlyOnTheParametersItChangesAndAClickNone)
{
    // as the editor has it: the thumbs move by the pointer's travel. A host in touch mode
    // writes whatever a gesture spans, so an edge the user did not move must get none
    slider.setSliderSnapsToMousePosition (false);
    TwoValueSliderAttachment attachment (tree, paramFilterHpf, paramFilterLpf, slider);
    // Indexes as strings, matching the "begin 3" or "value 3" form HostLog writes.
    const auto low = String (hpf->getParameterIndex()), high = String (lpf->getParameterIndex());

    struct Case { const char* what; double pressedThumb; float by; bool lowChanges, highChanges; };
    const Case cases[] {
        { "the low thumb dragged",                  100.0,  20.0f,  true,  false },   // 100 pixels for the whole range
        { "the high thumb dragged",                 5000.0, -20.0f, false, true },
        { "the low thumb pushing the high one",     100.0,  300.0f, true,  true },
        { "a click on the low thumb",               100.0,  0.0f,   false, false },
        { "a click on the high thumb",              5000.0, 0.0f,   false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case resets both parameters before its log exists, so the reset itself is not
        // logged.
        set (hpf, 100.0f);
        set (lpf, 5000.0f);
        HostLog log { hpf, lpf };

        dragOn (slider, { xOf (c.pressedThumb), 20.0f }, { c.by, 0.0f });   // no message loop in between
        ASSERT_TRUE (runPostedCalls());

        // each parameter's events alone: a begin, its values, an end; or nothing at all
        for (const auto& [index, changes] : { std::pair (low, c.lowChanges), std::pair (high, c.highChanges) })
        {
            StringArray own;
            for (const auto& e : log.events)
                if (e.endsWith (" " + index))
                    own.add (e.upToFirstOccurrenceOf (" ", false, false));

            if (! changes)
            {
                EXPECT_TRUE (own.isEmpty()) << index << ": " << own.joinIntoString (", ");
                continue;
            }

            // A changed parameter needs at least a begin, one value and an end.
            ASSERT_GE (own.size(), 3) << index << ": " << own.joinIntoString (", ");
            EXPECT_EQ (own[0], "begin") << index;
            EXPECT_EQ (own[own.size() - 1], "end") << index;
            // The values in this list must be all of its entries except the first and last, so no
            // value falls outside the gesture and no extra begin or end appears.
            EXPECT_EQ (own.size() - 2, log.countOf ("value " + index)) << index << ": " << own.joinIntoString (", ");
        }
    }
}

TEST_F (FilterRange, withoutSnappingAClickMovesNoEdgeAndADragMovesItsThumbByThePointersTravel)
{
    // the thumbs stand at about x = 25 (100 Hz) and x = 200 (5 kHz) of 400; 200 pixels drag
    // across the whole range, 1000 with Shift
    slider.setSliderSnapsToMousePosition (false);
    // With 200 pixels for the whole range, a 50 pixel drag is a quarter of the normalised range;
    // with Shift it is 50 / 1000 = 0.05.
    slider.setDragSensitivity (200);
    TwoValueSliderAttachment attachment (tree, paramFilterHpf, paramFilterLpf, slider);
    // Normalised values, so the expected movements below are fractions of the range.
    const auto hpfBefore = hpf->getValue(), lpfBefore = lpf->getValue();

    struct Case { float pressX, dragX; ModifierKeys keys; float hpfMoved, lpfMoved; const char* what; };
    const Case cases[] {
        { 80.0f,  0.0f,   {}, 0.0f,  0.0f,   "a click nearer the low thumb" },
        { 170.0f, 0.0f,   {}, 0.0f,  0.0f,   "a click nearer the high thumb" },
        { 380.0f, 0.0f,   {}, 0.0f,  0.0f,   "a click beyond the high thumb" },
        { 80.0f,  50.0f,  {}, 0.25f, 0.0f,   "the low thumb a quarter up" },
        { 170.0f, -50.0f, {}, 0.0f,  -0.25f, "the high thumb a quarter down" },
        { 80.0f,  50.0f,  ModifierKeys (ModifierKeys::shiftModifier), 0.05f, 0.0f, "Shift: the low thumb alone, finely" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        hpf->setValueNotifyingHost (hpfBefore);
        lpf->setValueNotifyingHost (lpfBefore);
        HostLog log { hpf, lpf };

        if (c.dragX == 0.0f)
            clickOn (slider, { c.pressX, 20.0f });
        else
            dragOn (slider, { c.pressX, 20.0f }, { c.dragX, 0.0f }, c.keys);
        // Its result is not checked here, unlike the other tests.
        runPostedCalls();

        EXPECT_NEAR (hpf->getValue(), hpfBefore + c.hpfMoved, 1.0e-4f);
        EXPECT_NEAR (lpf->getValue(), lpfBefore + c.lpfMoved, 1.0e-4f);

        // A plain click must produce no value event at all, even one that leaves the value
        // unchanged.
        if (c.dragX == 0.0f)
            EXPECT_FALSE (log.events.joinIntoString (" ").contains ("value")) << log.events.joinIntoString (", ");
    }
}
