#include "WindowPlace.h"

#include <X11/Xlib.h>

juce::Rectangle<int> windowAreaOnScreen (juce::Component& window)
{
    // a connection of its own, kept for the life of the process: JUCE's is not to be shared
    static Display* const display = XOpenDisplay (nullptr);
    auto* peer = window.getPeer();

    if (display == nullptr || peer == nullptr)
        return {};

    const auto handle = (Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    XWindowAttributes attributes {};
    int x = 0, y = 0;
    Window child = None;

    if (XGetWindowAttributes (display, handle, &attributes) == 0
        || XTranslateCoordinates (display, handle, attributes.root, 0, 0, &x, &y, &child) == 0)
        return {};

    return { x, y, attributes.width, attributes.height };
}
