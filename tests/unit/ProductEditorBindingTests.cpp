// The product editor's controls and the 39 parameters: each parameter is driven by exactly one
// control of the kind it needs, a person moving that control changes that parameter and no
// other, and the host automating a parameter, from the message thread or from another
// thread, moves that control and no other.

#include "support/ControlFixture.h"
#include "support/ProductEditorFixture.h"

#include "processor/ParameterIDs.h"

#include <thread>

using namespace juce;
using namespace ProductEditorFixture;

namespace
{
    // The kinds a parameter's control can be; isOfKind checks each one, and
    // MovingEachControlChangesOnlyItsParameter uses range to pick which thumb of the FREQ slider
    // it moves.
    enum class Kind
    {
        knob,          // a rotary filmstrip knob
        fader,         // a linear fader
        flipSwitch,    // a two-position switch drawn from a filmstrip, stepped by a click
        stageSwitch,   // an image button that switches a stage on and off
        powerButton,   // the header's power switch
        modeBox,       // a mode selector's list
        range          // the two-thumb filter range
    };

    // One row per parameter: its ID, a function that finds its control in EditorParts, and the
    // kind that control must be. The ID is kept as a pointer so a row can be matched by address,
    // as the test that moves controls does with &paramFilterHpf.
    struct Binding
    {
        const String* id;
        Component* (*control) (EditorParts&);
        Kind kind;
    };

    // Each macro makes a lambda with no captures, which converts to Binding's plain function
    // pointer. MODE_BOX reaches through a mode selector to its inner comboBox, whose parent
    // isOfKind then requires to be a MorvekComboBox.
    #define CONTROL(member) [] (EditorParts& e) -> Component* { return &e.member; }
    #define MODE_BOX(member) [] (EditorParts& e) -> Component* { return &e.member->comboBox; }

    // Of the 39 rows, two point at the same control: the HPF and LPF parameters both map to
    // filterRangeSlider, one per thumb.
    const Binding bindings[] {
        { &paramIn, CONTROL (inputSlider), Kind::knob },
        { &paramOut, CONTROL (outputSlider), Kind::knob },
        { &paramMix, CONTROL (mixSlider), Kind::knob },
        { &paramInvertPolarity, CONTROL (polaritySwitch), Kind::flipSwitch },
        { &paramUseAlternateSignalPath, CONTROL (signalFlowSwitch), Kind::flipSwitch },
        { &paramMagnitude, CONTROL (magnitudeSlider), Kind::knob },
        { &paramPunch, CONTROL (punchSlider), Kind::knob },
        { &paramPunchBypass, CONTROL (punchSwitch), Kind::stageSwitch },
        { &paramBoost, CONTROL (boostSlider), Kind::knob },
        { &paramBoostFrequency, CONTROL (boostFrequencySlider), Kind::fader },
        { &paramBoostBypass, CONTROL (boostSwitch), Kind::stageSwitch },
        { &paramBoostMode, MODE_BOX (boostModeBox), Kind::modeBox },
        { &paramBody, CONTROL (bodySlider), Kind::knob },
        { &paramBodyBypass, CONTROL (bodySwitch), Kind::stageSwitch },
        { &paramHeat, CONTROL (heatSlider), Kind::knob },
        { &paramHeatMode, MODE_BOX (heatModeBox), Kind::modeBox },
        { &paramHeatBypass, CONTROL (heatSwitch), Kind::stageSwitch },
        { &paramSizzle, CONTROL (sizzleSlider), Kind::knob },
        { &paramSizzleBypass, CONTROL (sizzleSwitch), Kind::stageSwitch },
        { &paramSizzleMode, MODE_BOX (sizzleModeBox), Kind::modeBox },
        { &paramWidth, CONTROL (widthSlider), Kind::knob },
        { &paramWidthUseHighPass, CONTROL (widthHighPassSwitch), Kind::flipSwitch },
        { &paramWidthBypass, CONTROL (widthSwitch), Kind::stageSwitch },
        { &paramWidthFrequency, CONTROL (widthFrequencySlider), Kind::fader },
        { &paramClip, CONTROL (clipSlider), Kind::knob },
        { &paramClipMode, CONTROL (clipModeSwitch), Kind::flipSwitch },
        { &paramClipBypass, CONTROL (clipSwitch), Kind::stageSwitch },
        { &paramFilterBypass, CONTROL (filterSwitch), Kind::stageSwitch },
        { &paramFilterHpf, CONTROL (filterRangeSlider), Kind::range },
        { &paramFilterLpf, CONTROL (filterRangeSlider), Kind::range },
        { &paramFilterTilt, CONTROL (tiltSlider), Kind::fader },
        { &paramEQBypass, CONTROL (eqSwitch), Kind::stageSwitch },
        { &paramEQLowShelfGain, CONTROL (eqLowShelfGainSlider), Kind::knob },
        { &paramEQHighShelfGain, CONTROL (eqHighShelfGainSlider), Kind::knob },
        { &paramEQLowMidPeakGain, CONTROL (eqMidPeakGainSlider), Kind::knob },
        { &paramEQLowShelfFreq, CONTROL (eqLowShelfFrequencySlider), Kind::knob },
        { &paramEQLowMidPeakFreq, CONTROL (eqMidPeakFrequencySlider), Kind::knob },
        { &paramEQHighShelfFreq, CONTROL (eqHighShelfFrequencySlider), Kind::knob },
        { &paramPower, CONTROL (powerButton), Kind::powerButton },
    };

    #undef CONTROL
    #undef MODE_BOX

    /** Whether a control is of the kind a parameter needs. */
    ::testing::AssertionResult isOfKind (Component& control, Kind kind)
    {
        // A control that is not a QBXSlider gets Rotary only so that style always has a value;
        // every slider case below also demands slider != nullptr, so such a control fails them
        // anyway.
        auto* slider = dynamic_cast<QBXSlider*> (&control);
        const auto style = slider != nullptr ? slider->getSliderStyle() : Slider::Rotary;
        const auto rotary = style == Slider::RotaryVerticalDrag || style == Slider::RotaryHorizontalDrag;
        bool ok = false;

        switch (kind)
        {
            // Knobs and flip switches are both rotary QBXSliders. stepOnClick tells them apart,
            // and a flip switch also needs a range exactly one wide, so it has two positions.
            case Kind::knob:        ok = slider != nullptr && rotary && ! slider->stepOnClick; break;
            case Kind::fader:       ok = slider != nullptr && style == Slider::LinearHorizontal; break;
            case Kind::flipSwitch:  ok = slider != nullptr && rotary && slider->stepOnClick
                                         && slider->getMaximum() - slider->getMinimum() == 1.0; break;
            case Kind::range:       ok = slider != nullptr && style == Slider::TwoValueHorizontal; break;
            case Kind::stageSwitch:
                if (auto* button = dynamic_cast<QBXSimpleImageButton*> (&control))
                    ok = button->getClickingTogglesState();
                break;
            // The power button must toggle on click and must not be a QBXSimpleImageButton, the
            // type the stage switches are checked for.
            case Kind::powerButton:
                if (auto* button = dynamic_cast<QBXImageButton*> (&control))
                    ok = button->getClickingTogglesState() && dynamic_cast<QBXSimpleImageButton*> (&control) == nullptr;
                break;
            // The checked control is the inner ComboBox that MODE_BOX returns, so its parent must
            // be the MorvekComboBox.
            case Kind::modeBox:
                ok = dynamic_cast<ComboBox*> (&control) != nullptr
                     && dynamic_cast<MorvekComboBox*> (control.getParentComponent()) != nullptr;
                break;
        }

        return ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "wrong kind of control";
    }

    /** A normalised value away from the parameter's current one that a control can show
        exactly: the other end of a switch or list, or a point well inside a range. */
    float otherValue (RangedAudioParameter& p)
    {
        // Parameters with at most four steps are switches or lists, and the result lands on one of
        // their steps. With 2 steps, steps is 1: a value of 0.5 or less gives ceil(0.5)/1 = 1.0,
        // anything above 0.5 gives 0. With 4 steps, steps is 3: a low value gives ceil(1.5)/3 =
        // 2/3.
        if (p.getNumSteps() <= 4)   // switches and mode lists
        {
            const auto steps = (float) (p.getNumSteps() - 1);
            return p.getValue() > 0.5f ? 0.0f : 1.0f / steps * std::ceil (steps * 0.5f);
        }

        // For continuous parameters, 0.75 is chosen when the value is 0.5 or below and 0.25 when
        // it is above. The result is therefore at least 0.25 away from the current value, and
        // never at an end where it might clamp.
        return p.getValue() > 0.5f ? 0.25f : 0.75f;
    }

    // Describes the controls that changed when the count is wrong. Each address is printed in hex
    // beside its dynamic type name, so two controls of the same class can still be told apart.
    String namesOf (const std::vector<Component*>& controls)
    {
        StringArray names;
        for (auto* c : controls)
            names.add (String::toHexString ((pointer_sized_int) c) + " " + typeid (*c).name());
        return names.joinIntoString (", ");
    }
}

// For each row, checks that the control is of its kind and, where the control can report it, that
// it is bound to that very parameter. The table must list 39 distinct IDs, matching the
// processor's 39 parameters.
TEST_F (ProductEditorTest, EveryParameterHasOneControlOfItsKind)
{
    auto editor = openEditor();
    EditorParts parts (*editor);
    // The table's length is asserted first, so a row added or dropped fails here before the loop
    // runs.
    ASSERT_EQ (std::size (bindings), 39u);

    StringArray ids;
    for (const auto& b : bindings)
    {
        SCOPED_TRACE (b.id->toStdString());
        // addIfNotAlreadyThere drops repeats, so ids reaches 39 only if no parameter appears in
        // two rows.
        ids.addIfNotAlreadyThere (*b.id);
        auto* control = b.control (parts);
        EXPECT_TRUE (isOfKind (*control, b.kind));

        // the host asks a control which parameter it stands for
        if (auto* bound = dynamic_cast<QBXParametrizable*> (control); bound != nullptr && b.kind != Kind::range)
        {
            // Range rows are skipped, because filterRangeSlider stands for both HPF and LPF and
            // one getParameter() can match only one of them.
            EXPECT_EQ (bound->getParameter(), &parameter (processor, *b.id));
        }
    }

    EXPECT_EQ (ids.size(), 39);
    EXPECT_EQ (processor.getParameters().size(), 39);
}

// Each parameter is moved on the message thread, and pending messages are dispatched. The before
// and after control snapshots must then differ in exactly one control, the row's own. The
// parameter is restored afterwards, so each row starts from the editor's opening state.
TEST_F (ProductEditorTest, HostAutomationOnTheMessageThreadMovesOnlyItsControl)
{
    auto editor = openEditor();
    EditorParts parts (*editor);

    for (const auto& b : bindings)
    {
        SCOPED_TRACE (b.id->toStdString());
        auto& p = parameter (processor, *b.id);
        const auto original = p.getValue();

        const auto before = controlStates (*editor);
        p.setValueNotifyingHost (otherValue (p));
        dispatchPendingMessages();
        const auto changed = changedControls (before, controlStates (*editor));

        // ASSERT rather than EXPECT: with no changed control, front() below would read an empty
        // vector.
        ASSERT_EQ (changed.size(), 1u) << namesOf (changed);
        EXPECT_EQ (changed.front(), b.control (parts));

        // Restored and dispatched, so this change cannot appear as a stray difference in the next
        // row's snapshot.
        p.setValueNotifyingHost (original);
        dispatchPendingMessages();
    }
}

// The change is made on a separate thread that is joined before any messages are pumped.
// pumpMessagesUntil waits for the first visible change and fails if none comes. A further dispatch
// then lets any later stray update land before the changed controls are counted.
TEST_F (ProductEditorTest, HostAutomationFromAnotherThreadMovesOnlyItsControl)
{
    auto editor = openEditor();
    EditorParts parts (*editor);

    for (const auto& b : bindings)
    {
        SCOPED_TRACE (b.id->toStdString());
        auto& p = parameter (processor, *b.id);
        const auto original = p.getValue();
        const auto target = otherValue (p);

        const auto before = controlStates (*editor);
        std::thread automation ([&] { p.setValueNotifyingHost (target); });
        automation.join();

        auto* expected = b.control (parts);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return ! changedControls (before, controlStates (*editor)).empty(); }));
        dispatchPendingMessages();
        const auto changed = changedControls (before, controlStates (*editor));

        ASSERT_EQ (changed.size(), 1u) << namesOf (changed);
        EXPECT_EQ (changed.front(), expected);

        p.setValueNotifyingHost (original);
        dispatchPendingMessages();
    }
}

// HostRecord collects the parameter IDs the host is told of. It is cleared per row, so each
// control's move must report exactly its own parameter.
TEST_F (ProductEditorTest, MovingEachControlChangesOnlyItsParameter)
{
    auto editor = openEditor();
    EditorParts parts (*editor);
    HostRecord host (processor);

    for (const auto& b : bindings)
    {
        SCOPED_TRACE (b.id->toStdString());
        auto* control = b.control (parts);
        auto& p = parameter (processor, *b.id);
        const auto original = p.getValue();
        const auto target = otherValue (p);
        host.clear();

        if (auto* slider = dynamic_cast<Slider*> (control))
        {
            // Sliders take the target in the parameter's own units. The FREQ slider's HPF row
            // moves the lower thumb and its LPF row the upper one. Synchronous notification runs
            // the slider's listeners before the host record is read.
            const auto v = (double) p.convertFrom0to1 (target);

            if (b.kind == Kind::range && b.id == &paramFilterHpf)
                slider->setMinValue (v, sendNotificationSync, true);
            else if (b.kind == Kind::range)
                slider->setMaxValue (v, sendNotificationSync, true);
            else
                slider->setValue (v, sendNotificationSync);
        }
        else if (auto* button = dynamic_cast<Button*> (control))
        {
            // Buttons are flipped rather than set to target; for two-position switches both reach
            // the other end.
            button->setToggleState (! button->getToggleState(), sendNotificationSync);
        }
        else if (auto* box = dynamic_cast<ComboBox*> (control))
        {
            // The target is scaled to an item index; with three items and a target of 0.5,
            // roundToInt(0.5 * 2) = 1 selects the middle item.
            box->setSelectedItemIndex (roundToInt (target * (float) (box->getNumItems() - 1)), sendNotificationSync);
        }

        dispatchPendingMessages();
        EXPECT_EQ (host.changedIDs(), StringArray (*b.id));

        // the control moved to the nearest value the parameter takes
        const auto& range = p.getNormalisableRange();
        // The expected value is the target turned into real units, snapped to the nearest value
        // the parameter allows, and turned back to 0..1. A control that lands on a legal step
        // therefore passes even where the target falls between steps.
        EXPECT_NEAR (p.getValue(), range.convertTo0to1 (range.snapToLegalValue (range.convertFrom0to1 (target))), 1.0e-4f);

        p.setValueNotifyingHost (original);
        dispatchPendingMessages();
    }
}
