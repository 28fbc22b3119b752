#pragma once

// Mouse and key input for editor tests, built from JUCE's own event types: events handed to a
// component directly, or fed to a window's peer so that JUCE dispatches them as it does
// the user's.

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** A mouse event at a point of the component, with the buttons and keys in mods. For an event
    after the press (drag, release) give the press position and whether the mouse moved. */
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                      int numberOfClicks = 1, bool wasDragged = false,
                                      std::optional<juce::Point<float>> pressPosition = {})
{
    const auto now = juce::Time::getCurrentTime();

    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, pressPosition.value_or (position), now,
                             numberOfClicks, wasDragged);
}

/** Presses at a point, drags by the given distance in steps and releases: the gesture a
    person makes on a knob or fader. Modifier keys apply to the whole gesture, and so does the
    mouse button. */
inline void dragOn (juce::Component& component, juce::Point<float> from, juce::Point<float> by,
                    juce::ModifierKeys keys = {}, int steps = 4,
                    juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier)
{
    const auto held = keys.withFlags (button);
    juce::ModifierKeys::currentModifiers = held;

    component.mouseDown (mouseEventAt (component, from, held));

    for (int i = 1; i <= steps; ++i)
        component.mouseDrag (mouseEventAt (component, from + by * ((float) i / (float) steps), held,
                                           1, true, from));

    // as JUCE delivers it: the release event still names the button, the keys no longer do
    juce::ModifierKeys::currentModifiers = keys;
    component.mouseUp (mouseEventAt (component, from + by, held, 1, true, from));
    juce::ModifierKeys::currentModifiers = {};
}

/** A press held while the pointer moves and the keys change, as a hand drags: every move
    comes with the keys held at that moment. The release ends it (or the end of the scope). */
class HeldDrag
{
public:
    HeldDrag (juce::Component& c, juce::Point<float> from, juce::ModifierKeys keys = {})
        : component (c), pressedAt (from), lastKeys (keys)
    {
        juce::ModifierKeys::currentModifiers = held (keys);
        component.mouseDown (mouseEventAt (component, from, held (keys)));
    }

    ~HeldDrag() { release(); }

    /** The pointer at a point with these keys held; a change of keys alone is a move to the
        same point, as JUCE reports it. */
    void moveTo (juce::Point<float> to, juce::ModifierKeys keys = {})
    {
        lastPosition = to;
        lastKeys = keys;
        juce::ModifierKeys::currentModifiers = held (keys);
        component.mouseDrag (mouseEventAt (component, to, held (keys), 1, true, pressedAt));
    }

    void release()
    {
        if (released)
            return;

        released = true;
        juce::ModifierKeys::currentModifiers = lastKeys;
        component.mouseUp (mouseEventAt (component, lastPosition.value_or (pressedAt), held (lastKeys), 1,
                                         lastPosition.has_value(), pressedAt));
        juce::ModifierKeys::currentModifiers = {};
    }

private:
    static juce::ModifierKeys held (juce::ModifierKeys keys) { return keys.withFlags (juce::ModifierKeys::leftButtonModifier); }

    juce::Component& component;
    juce::Point<float> pressedAt;
    std::optional<juce::Point<float>> lastPosition;
    juce::ModifierKeys lastKeys;
    bool released = false;
};

/** A press and release without movement. */
inline void clickOn (juce::Component& component, juce::Point<float> at, juce::ModifierKeys keys = {},
                     juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier)
{
    const auto held = keys.withFlags (button);
    juce::ModifierKeys::currentModifiers = held;
    component.mouseDown (mouseEventAt (component, at, held));
    juce::ModifierKeys::currentModifiers = keys;
    component.mouseUp (mouseEventAt (component, at, held));
    juce::ModifierKeys::currentModifiers = {};
}

/** Where to put a test window's top-left corner: just beside the X server's own pointer, so
    the pointer lies outside the window and no real crossing event, handled at any display
    refresh, moves the mouse that the test moves by hand. */
inline juce::Point<int> besideTheServersPointer()
{
    return juce::Desktop::getMousePosition() + juce::Point<int> (1, 1);
}

/** A component in a window of its own on the desktop (the tests run under Xvfb), for what
    only a showing component does: real mouse dispatch, fading, screen positions. */
struct DesktopWindow : juce::Component
{
    explicit DesktopWindow (int width = 400, int height = 300)
    {
        setBounds (100, 100, width, height);
        setOpaque (true);
        addToDesktop (0);
        setVisible (true);
    }

    ~DesktopWindow() override { removeFromDesktop(); }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }

    /** A press and release of a mouse button (the left unless named) at a point of the
        window, through its peer, as the operating system would deliver it, the press stamped
        with the time given (JUCE tells a double-click by the stamps). */
    void clickThroughPeer (juce::Point<float> at, juce::int64 time = juce::Time::currentTimeMillis(),
                           juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier)
    {
        auto* peer = getPeer();
        jassert (peer != nullptr);
        const auto type = juce::MouseInputSource::InputSourceType::mouse;
        peer->handleMouseEvent (type, at, button, 1.0f, 0.0f, time);
        peer->handleMouseEvent (type, at, juce::ModifierKeys(), 1.0f, 0.0f, time + 20);
    }
};
