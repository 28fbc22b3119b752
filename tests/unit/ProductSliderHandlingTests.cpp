// How the product editor's sliders handle: the drag speed each fader and the FREQ bar is
// given, a typed value's box while Shift swaps the EQ knobs, and the box's width for the
// longest value text of each slider.

#include "support/FaderThumb.h"
#include "support/MessageLoop.h"
#include "support/ProductEditorFixture.h"
#include "support/UiEvents.h"
#include "support/XServer.h"

#include "processor/ParameterIDs.h"

#include <gtest/gtest.h>

using namespace juce;
using namespace ProductEditorFixture;

namespace
{
    // typed entry takes the keyboard focus, which another process's window would take away
    const bool ownDisplayForProductSliderHandling = useOwnXServerFor ("ProductSliderHandling");

    const ModifierKeys shift { ModifierKeys::shiftModifier };

    const float scales[] { 0.8f, 0.9f, 1.0f };   // Small, Medium, Large, by size id 1, 2, 3

    /** The product editor in a window of its own (typed entry needs the focus). */
    struct ProductSliderHandling : ProductEditorTest
    {
        void SetUp() override
        {
            ProductEditorTest::SetUp();
            editor = openEditor();
            window.addAndMakeVisible (*editor);
        }

        void TearDown() override
        {
            ModifierKeys::currentModifiers = {};
            editor.reset();
            ProductEditorTest::TearDown();
        }

        void chooseSize (int id)
        {
            editor->guiSizeComboBox.setSelectedId (id, sendNotificationSync);
            dispatchPendingMessages();
        }

        /** A change of the modifier keys as JUCE delivers it: the keys first, then the control
            under the mouse told (which tells its parents). */
        static void keysChange (Component& underMouse, ModifierKeys keys)
        {
            ModifierKeys::currentModifiers = keys;
            underMouse.modifierKeysChanged (keys);
        }

        static void openValueBox (QBXSlider& slider)
        {
            slider.mouseDoubleClick (mouseEventAt (slider, slider.getLocalBounds().getCentre().toFloat(),
                                                   ModifierKeys::currentModifiers, 2));
            runPostedCalls();   // the box takes the focus and its text
        }

        static void press (TextEditor& box, const KeyPress& key)
        {
            box.keyPressed (key);
            runPostedCalls();
        }

        DesktopWindow window { 1300, 851 };
        std::unique_ptr<KestruneMorvekAudioProcessorEditor> editor;
    };
}

//==============================================================================
namespace
{
    /** Where a fader's thumb is drawn along x within a span of the slider, -1 for none. */
    float drawnThumbCentre (QBXSlider& fader, Range<int> span)
    {
        const auto picture = fader.createComponentSnapshot (fader.getLocalBounds(), true, 1.0f);
        return faderThumbCentre (picture, { span.getStart(), 0, span.getLength(), picture.getHeight() });
    }
}

TEST_F (ProductSliderHandling, EachFadersThumbStaysUnderThePointerOverItsWholeTrackAtEverySize)
{
    EditorParts parts (*editor);

    // each thumb pressed where it is drawn and dragged along its track in steps, to the far
    // end; the FREQ bar's thumbs each over their half of it, where the other thumb is not (its
    // upper thumb from below the end, where the slider's edge cuts it). The looks draw a thumb
    // on whole pixels, up to one behind its place
    constexpr float withinAPixel = 1.01f;
    enum class Part { whole, lowerHalf, upperHalf };
    struct Case { const char* name; QBXSlider* slider; const String* id; float startValue; int direction; Part part; };
    const Case cases[] {
        { "Tilt to its left end",    &parts.tiltSlider,           &paramFilterTilt,     100.0f,   -1, Part::whole },
        { "Tilt to its right end",   &parts.tiltSlider,           &paramFilterTilt,     0.0f,     1,  Part::whole },
        { "Boost frequency",         &parts.boostFrequencySlider, &paramBoostFrequency, 0.0f,     1,  Part::whole },
        { "Width frequency",         &parts.widthFrequencySlider, &paramWidthFrequency, 60.0f,    1,  Part::whole },
        { "FREQ bar, its HPF thumb", &parts.filterRangeSlider,    &paramFilterHpf,      20.0f,    1,  Part::lowerHalf },
        { "FREQ bar, its LPF thumb", &parts.filterRangeSlider,    &paramFilterLpf,      15000.0f, -1, Part::upperHalf },
    };

    setParameter (processor, paramWidthUseHighPass, 1.0f);   // shows the Width frequency fader

    for (int sizeId = 1; sizeId <= 3; ++sizeId)
    {
        chooseSize (sizeId);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (String (c.name) + " at size " + String (sizeId));
            setParameter (processor, paramFilterHpf, 20.0f);
            setParameter (processor, paramFilterLpf, 20000.0f);
            setParameter (processor, *c.id, c.startValue);

            auto& fader = *c.slider;
            const bool twoThumbs = c.part != Part::whole;
            const auto half = fader.getWidth() / 2;
            const auto span = c.part == Part::lowerHalf ? Range<int> (0, half)
                            : c.part == Part::upperHalf ? Range<int> (half, fader.getWidth())
                                                        : Range<int> (0, fader.getWidth());
            const auto start = drawnThumbCentre (fader, span);
            ASSERT_GE (start, 0.0f);

            // the pointer stops short of the other thumb's half, or goes on until the parameter
            // is at the end of its range, where the thumb stops and the pointer goes on
            const Point<float> pressed { start, (float) fader.getHeight() / 2.0f };
            const auto room = c.direction > 0 ? (float) span.getEnd() - start : start - (float) span.getStart();
            auto& p = parameter (processor, *c.id);
            HeldDrag drag (fader, pressed);

            for (float moved = 7.0f; moved < room - (twoThumbs ? 8.0f : 0.0f); moved += 17.0f)
            {
                drag.moveTo (pressed + Point<float> ((float) c.direction * moved, 0.0f));

                if (p.getValue() == (c.direction > 0 ? 1.0f : 0.0f))
                    break;

                const auto thumb = drawnThumbCentre (fader, span);
                EXPECT_NEAR ((thumb - start) * (float) c.direction, moved, withinAPixel) << "after " << moved << " pixels";
            }
        }
    }
}

//==============================================================================
TEST_F (ProductSliderHandling, OnTheEqPairShiftChoosesTheKnobNotTheSpeedAndTheDraggedKnobStaysInFront)
{
    EditorParts parts (*editor);
    auto& gain = parts.eqLowShelfGainSlider;
    auto& frequency = parts.eqLowShelfFrequencySlider;

    // 20 pixels up with Shift as the press found it, 20 more with it the other way: the knob
    // pressed turns at the normal speed (100 pixels for the whole range) all along, in front
    // until the mouse goes up; then the knob that the keys held now choose shows
    struct Case { const char* what; bool shiftAtPress; QBXSlider* pressed; const String* turned; const String* kept; };
    const Case cases[] {
        { "the gain knob, Shift pressed mid-drag",     false, &gain,      &paramEQLowShelfGain, &paramEQLowShelfFreq },
        { "the frequency knob, Shift let go mid-drag", true,  &frequency, &paramEQLowShelfFreq, &paramEQLowShelfGain },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        parameter (processor, paramEQLowShelfGain).setValueNotifyingHost (0.2f);
        parameter (processor, paramEQLowShelfFreq).setValueNotifyingHost (0.2f);
        const auto keptBefore = parameter (processor, *c.kept).getValue();
        auto& other = c.pressed == &gain ? frequency : gain;
        const auto keysAtPress = c.shiftAtPress ? shift : ModifierKeys();
        const auto keysLater = c.shiftAtPress ? ModifierKeys() : shift;

        keysChange (*c.pressed, keysAtPress);
        ASSERT_TRUE (c.pressed->isVisible());

        const Point<float> centre { 51.0f, 51.0f };
        HeldDrag drag (*c.pressed, centre, keysAtPress);
        drag.moveTo (centre + Point<float> (0.0f, -20.0f), keysAtPress);
        EXPECT_NEAR (parameter (processor, *c.turned).getValue(), 0.4f, 0.011f);

        keysChange (*c.pressed, keysLater);
        drag.moveTo (centre + Point<float> (0.0f, -20.0f), keysLater);
        EXPECT_TRUE (c.pressed->isVisible()) << "the knob being dragged";
        EXPECT_FALSE (other.isVisible());

        drag.moveTo (centre + Point<float> (0.0f, -40.0f), keysLater);
        EXPECT_NEAR (parameter (processor, *c.turned).getValue(), 0.6f, 0.011f);
        EXPECT_TRUE (c.pressed->isVisible());
        EXPECT_FALSE (other.isVisible());

        drag.release();
        EXPECT_FALSE (c.pressed->isVisible()) << "the mouse is up: the keys choose again";
        EXPECT_TRUE (other.isVisible());
        EXPECT_EQ (parameter (processor, *c.kept).getValue(), keptBefore);
    }
}

//==============================================================================
TEST_F (ProductSliderHandling, ATypedValuesKnobStaysInFrontOfItsBoxWhileShiftChanges)
{
    EditorParts parts (*editor);
    auto& gain = parts.eqLowShelfGainSlider;
    auto& frequency = parts.eqLowShelfFrequencySlider;

    struct Case { const char* what; bool shiftAtDoubleClick; const char* typed; const String* id; float expected; };
    const Case cases[] {
        // Shift is let go to type the digits
        { "a frequency typed after Shift-double-click", true, "440", &paramEQLowShelfFreq, 440.0f },
        // on keyboards whose digits need Shift
        { "a gain typed with Shift pressed", false, "6", &paramEQLowShelfGain, 6.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        keysChange (gain, c.shiftAtDoubleClick ? shift : ModifierKeys());
        auto& knob = c.shiftAtDoubleClick ? frequency : gain;
        auto& other = c.shiftAtDoubleClick ? gain : frequency;
        ASSERT_TRUE (knob.isVisible());

        openValueBox (knob);
        auto& box = *knob.valueEditor;
        ASSERT_TRUE (box.isVisible());

        keysChange (knob, c.shiftAtDoubleClick ? ModifierKeys() : shift);
        EXPECT_TRUE (knob.isVisible()) << "the knob whose value is typed";
        EXPECT_FALSE (other.isVisible());
        EXPECT_TRUE (box.isVisible());
        EXPECT_EQ (box.getBounds().getCentre(), knob.getBounds().getCentre());

        box.selectAll();
        for (auto ch : String (c.typed))
            box.keyPressed (KeyPress (0, {}, ch));
        press (box, KeyPress (KeyPress::returnKey));

        EXPECT_FALSE (box.isVisible());
        EXPECT_NEAR (value (processor, *c.id), c.expected, 1.0e-3f);

        // with the box closed the knobs follow the keys held now again
        EXPECT_EQ (frequency.isVisible(), ! c.shiftAtDoubleClick);
        EXPECT_EQ (gain.isVisible(), c.shiftAtDoubleClick);
    }
}

//==============================================================================
TEST_F (ProductSliderHandling, TheValueBoxShowsTheLongestValueTextOfEachSliderWholeAtEverySize)
{
    std::vector<Component*> all;
    collect (editor->mainContainer.viewContainer, all);

    for (int sizeId = 1; sizeId <= 3; ++sizeId)
    {
        chooseSize (sizeId);
        ASSERT_NEAR (editor->getWidth(), 1300 * scales[sizeId - 1], 1.0);
        int checked = 0;

        for (auto* c : all)
        {
            auto* slider = dynamic_cast<QBXSlider*> (c);
            if (slider == nullptr || ! slider->typedEntryEnabled || slider->stepOnClick)
                continue;

            SCOPED_TRACE (slider->getParameter()->getName (100) + " at size " + String (sizeId));
            auto& box = *slider->valueEditor;
            const auto& font = box.getFont();

            // the texts of the range's ends, the default and a few values between, as the box
            // shows them: the parameter's text and the slider's suffix
            String longest;
            double valueOfLongest = 0.0;
            for (const auto v : { slider->getMinimum(), slider->getMaximum(), slider->getDoubleClickReturnValue(),
                                  slider->proportionOfLengthToValue (0.25), slider->proportionOfLengthToValue (0.5),
                                  slider->proportionOfLengthToValue (0.75) })
            {
                const auto text = slider->Slider::getTextFromValue ((double) (float) v);
                if (font.getStringWidthFloat (text) > font.getStringWidthFloat (longest))
                {
                    longest = text;
                    valueOfLongest = v;
                }
            }

            slider->setValue (valueOfLongest, dontSendNotification);
            openValueBox (*slider);
            ASSERT_TRUE (box.isVisible());
            ASSERT_EQ (box.getText(), longest);

            // with all of it selected and the caret after it: not scrolled, and not cut at the end
            const auto shown = box.getTextBounds ({ 0, box.getTotalNumChars() }).getBounds();
            EXPECT_EQ (shown.getX(), box.getBorder().getLeft() + box.getLeftIndent()) << longest;
            EXPECT_LE (shown.getRight(), box.getWidth() - box.getBorder().getRight()) << longest;
            EXPECT_GE ((float) box.getWidth(), font.getStringWidthFloat (longest) + (float) box.getLeftIndent()) << longest;

            press (box, KeyPress (KeyPress::escapeKey));
            ++checked;
        }

        EXPECT_EQ (checked, 20) << "every slider but the FREQ bar and the four switches";
    }
}
