// An open value box (or a preset name being edited) in a plug-in's window under a host's
// window, as in Ardour: a click into it places the caret also when the window gets the
// keyboard back during the click, and keys the host's window passes on reach it. The keyboard,
// the mouse and the keys go through the X server, as they do for a person.

// gtest before Xlib, whose macros (None, Bool) would break it
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/MessageLoop.h"
#include "support/OtherXProgram.h"
#include "support/StateFixture.h"
#include "support/UiEvents.h"
#include "support/XServer.h"

#include "ui/editor/WindowEventsAlreadyRead.h"
#include "ui/presets/KestrunePresetMenuComponent.h"
#include "ui/widgets/QBXSlider.h"

using namespace juce;

namespace
{
    // the keyboard focus is the X server's: tests of other processes must not move it
    const bool ownDisplay = useOwnXServerFor ("ValueBoxKeyboard");

    /** Has the window hear of everything the X server sent it so far: a round trip brings it
        all into Xlib's queue, and the editor's own hand-over passes that on to JUCE. */
    void hearEverythingSentSoFar()
    {
        auto* display = XWindowSystem::getInstance()->getDisplay();

        {
            XWindowSystemUtilities::ScopedXLock xLock;
            X11Symbols::getInstance()->xSync (display, False);
        }

        QBX::handleWindowEventsAlreadyRead();
    }

    /** A knob at 12345 in a window that holds the keyboard, and the other program beside it. */
    struct KnobInAWindow
    {
        KnobInAWindow()
        {
            QBXSlider::setUpCommon (slider, &window, nullptr, Slider::RotaryVerticalDrag);
            slider.setBounds (100, 25, 100, 100);
            slider.setRange (0.0, 100000.0, 1.0);
            slider.setValue (12345.0, dontSendNotification);
            pumpMessagesUntil ([&] { return window.isShowing(); });
            other.letTheWindowHoldTheKeyboard (window);
        }

        ::Window ours() { return (::Window) window.getPeer()->getNativeHandle(); }

        /** Opens the knob's box with a double-click. */
        TextEditor& openBox()
        {
            slider.mouseDoubleClick (mouseEventAt (slider, { 50.0f, 50.0f }, {}, 2));
            return *slider.valueEditor;
        }

        DesktopWindow window { 300, 150 };
        QBXSlider slider;
        OtherXProgram other;
    };

    /** Counts the drags a component is sent, JUCE's repeated ones while a button is held
        among them. */
    struct DragCount : MouseListener
    {
        void mouseDrag (const MouseEvent&) override { ++drags; }
        int drags = 0;
    };
}

// What Ardour's window (and openbox around the window tool) does at a click into the plug-in's
// window: the host's window takes the keyboard first, and the plug-in hears of it; the press
// then gives the keyboard back to the plug-in's window, which hears of that only after the
// press, while the button is still down (a hand's click) or once it is up (xdotool's).
TEST (ValueBoxKeyboard, aClickIntoTheOpenBoxPlacesTheCaretAlsoWhenTheKeyboardComesBackDuringIt)
{
    struct Case
    {
        const char* what;
        bool keyboardTakenFirst;
        bool held;   // past JUCE's drag repeat, 100 ms into a press
    };

    const Case cases[] {
        { "the keyboard taken first, a click held as a hand holds it", true, true },
        { "the keyboard taken first, a quick click", true, false },
        { "the keyboard staying with the window", false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        KnobInAWindow k;
        ASSERT_TRUE (k.other.canPress()) << "XTest's library (libxtst-dev) is in tools/install_dependencies.sh";

        auto& box = k.openBox();
        ASSERT_TRUE (box.isVisible());
        ASSERT_TRUE (box.hasKeyboardFocus (true));
        ASSERT_EQ (box.getText(), String ("12345"));
        ASSERT_EQ (box.getHighlightedRegion(), Range<int> (0, 5)) << "the value shows selected as the box opens";

        if (c.keyboardTakenFirst)
        {
            ASSERT_TRUE (k.other.takeTheKeyboardAway()) << "the window never heard that it lost the keyboard";
            ASSERT_FALSE (box.hasKeyboardFocus (true));
            ASSERT_TRUE (box.isVisible());
        }

        // between "12" and "345"
        const auto betweenDigits = box.getTextBounds ({ 2, 3 }).getBounds();
        k.other.movePointerTo (box.localPointToGlobal (Point<int> (betweenDigits.getX(), betweenDigits.getCentreY())));
        hearEverythingSentSoFar();

        DragCount dragCount;
        box.addMouseListener (&dragCount, false);
        k.other.leftButton (true);

        if (c.held)
        {
            hearEverythingSentSoFar();
            EXPECT_TRUE (pumpMessagesUntil ([&] { return dragCount.drags > 0; }, 5000)) << "no drag repeat came";
        }

        k.other.leftButton (false);
        hearEverythingSentSoFar();
        box.removeMouseListener (&dragCount);

        ASSERT_TRUE (box.hasKeyboardFocus (true));
        EXPECT_TRUE (box.getHighlightedRegion().isEmpty())
            << "selected: " << box.getHighlightedText() << " (" << box.getHighlightedRegion().getStart()
            << " to " << box.getHighlightedRegion().getEnd() << ")";
        EXPECT_EQ (box.getCaretPosition(), 2);

        // a key typed now goes in at the caret, replacing nothing
        k.other.typeKey (XK_9);
        hearEverythingSentSoFar();
        EXPECT_EQ (box.getText(), String ("129345"));

        runPostedCalls();
    }
}

// Ardour holds the keyboard in its own window around the plug-in's after a click on its title
// bar or its own controls, and with its keyboard button on passes the keys on to the plug-in's
// window. JUCE hands keys that come while no component of the window has the keyboard to the
// window itself.
TEST (ValueBoxKeyboard, keysTheHostsWindowPassesOnReachTheOpenFieldWhichThenTakesTheKeyboard)
{
    struct Case
    {
        const char* what;
        std::function<TextEditor* (KnobInAWindow&, KestrunePresetMenuComponent&)> open;
    };

    const Case cases[] {
        { "a knob's value box", [] (KnobInAWindow& k, KestrunePresetMenuComponent&) { return &k.openBox(); } },
        { "the preset's name being edited", [] (KnobInAWindow&, KestrunePresetMenuComponent& bar)
            {
                bar.presetNameLabel.showEditor();
                return bar.presetNameLabel.getCurrentTextEditor();
            } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        KnobInAWindow k;
        ASSERT_TRUE (k.other.canPress()) << "XTest's library (libxtst-dev) is in tools/install_dependencies.sh";
        StateFixtureProcessor processor;
        KestrunePresetMenuComponent bar (&processor.getPresetManager());
        k.window.addAndMakeVisible (bar);
        bar.setBounds (0, 0, 100, 25);

        auto* field = c.open (k, bar);
        ASSERT_NE (field, nullptr);
        ASSERT_TRUE (field->hasKeyboardFocus (true));
        field->selectAll();

        ASSERT_TRUE (k.other.takeTheKeyboardAway()) << "the window never heard that it lost the keyboard";
        ASSERT_FALSE (field->hasKeyboardFocus (true));

        k.other.passKeyOnTo (k.ours(), XK_7);
        hearEverythingSentSoFar();
        EXPECT_EQ (field->getText(), String ("7"));
        EXPECT_TRUE (field->hasKeyboardFocus (true));

        // the next keys come to the window straight from the X server, not through the host
        k.other.typeKey (XK_8);
        hearEverythingSentSoFar();
        EXPECT_EQ (field->getText(), String ("78"));

        runPostedCalls();
    }
}
