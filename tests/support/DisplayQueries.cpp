/*
 * Answers window questions by walking the X server's window tree with raw Xlib calls over the one
 * connection opened in the constructor and closed in the destructor. Small helpers read a property
 * holding one window, test whether a property is present, find a window's parent, visit every
 * descendant depth-first and read a window's WM_NAME; the public methods combine them. Each public
 * method first checks the connection and returns an empty or false answer if it could not be
 * opened, so callers need not check isOpen first.
 */
#include "DisplayQueries.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>

namespace
{
    // The header holds the connection as void* so that no Xlib type leaks into it; this cast is
    // the only way back to the real type.
    Display* asDisplay (void* d) { return static_cast<Display*> (d); }

    /** A property holding one window, or None. */
    Window windowProperty (Display* display, Window w, Atom property)
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* data = nullptr;
        Window result = None;

        // Asks for at most one item of type WINDOW without deleting the property; a property of
        // another type, format or length leaves the result as None rather than a misread value.
        if (XGetWindowProperty (display, w, property, 0, 1, False, XA_WINDOW, &type, &format, &items, &left, &data) == Success)
        {
            // With format 32, Xlib hands the items back as unsigned long, so the window id is read
            // at that width and not as 32 bits.
            if (type == XA_WINDOW && format == 32 && items == 1 && data != nullptr)
                result = (Window) *reinterpret_cast<unsigned long*> (data);

            // Xlib may hand back data even when the type check above fails, so it is freed
            // whenever present.
            if (data != nullptr)
                XFree (data);
        }

        return result;
    }

    bool hasProperty (Display* display, Window w, Atom property)
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* data = nullptr;

        // Reading one item of any type is enough: only the returned type matters, and None means
        // the window has no such property.
        if (XGetWindowProperty (display, w, property, 0, 1, False, AnyPropertyType, &type, &format, &items, &left, &data) != Success)
            return false;

        if (data != nullptr)
            XFree (data);

        return type != None;
    }

    Window parentOf (Display* display, Window w)
    {
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;

        // XQueryTree returns 0 on failure, for instance on a window that has gone; None then
        // stands for "parent unknown".
        if (XQueryTree (display, w, &root, &parent, &children, &count) == 0)
            return None;

        if (children != nullptr)
            XFree (children);

        return parent;
    }

    // Pre-order: each child is visited before its own children, all the way down from top, which
    // itself is not visited.
    void forEachWindowBelow (Display* display, Window top, const std::function<void (Window)>& visit)
    {
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, top, &root, &parent, &children, &count) == 0)
            return;

        for (unsigned int i = 0; i < count; ++i)
        {
            visit (children[i]);
            forEachWindowBelow (display, children[i], visit);
        }

        // The children array is freed only after the loop, since the loop reads it after each
        // recursive call.
        if (children != nullptr)
            XFree (children);
    }

    /** WM_NAME as its bytes: JUCE writes it as UTF-8 (which XFetchName does not read), the
        menus' and dialogs' names are plain ASCII either way. */
    juce::String titleOf (Display* display, Window w)
    {
        XTextProperty title {};

        // A window without a name, or a failed read, gives the empty string, which matches no
        // title a caller asks for.
        if (XGetWMName (display, w, &title) == 0 || title.value == nullptr)
            return {};

        // The value holds nitems bytes and is read by that length, without relying on a
        // terminating zero.
        const auto text = juce::String::fromUTF8 ((const char*) title.value, (int) title.nitems);
        XFree (title.value);
        return text;
    }
}

DisplayQueries::DisplayQueries (const juce::String& displayName)
    : display (XOpenDisplay (displayName.toRawUTF8()))
{
}

DisplayQueries::~DisplayQueries()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

bool DisplayQueries::windowManagerIsRunning()
{
    auto* d = asDisplay (display);

    if (d == nullptr)
        return false;

    // The selection name is "WM_S" followed by the default screen's number, e.g. WM_S0 for screen
    // 0.
    const auto selection = XInternAtom (d, ("WM_S" + juce::String (DefaultScreen (d))).toRawUTF8(), False);

    if (XGetSelectionOwner (d, selection) == None)
        return false;

    const auto check = XInternAtom (d, "_NET_SUPPORTING_WM_CHECK", False);
    const auto named = windowProperty (d, DefaultRootWindow (d), check);
    // The check window must name itself: a property left behind by a manager that has exited names
    // a window that is gone or no longer points back, and the answer is then false.
    return named != None && windowProperty (d, named, check) == named;
}

juce::Array<juce::Rectangle<int>> DisplayQueries::windowsNamed (const juce::String& name)
{
    juce::Array<juce::Rectangle<int>> found;
    auto* d = asDisplay (display);

    if (d == nullptr)
        return found;

    forEachWindowBelow (d, DefaultRootWindow (d), [&] (Window w)
    {
        XWindowAttributes attributes {};

        // Skips windows that are not viewable, including mapped ones under an unmapped ancestor,
        // and windows whose title differs.
        if (XGetWindowAttributes (d, w, &attributes) == 0 || attributes.map_state != IsViewable || titleOf (d, w) != name)
            return;

        int x = 0, y = 0;
        Window child = None;

        // Translating the window's own origin to the root gives its place on screen inside any
        // frame, so the rectangle leaves out the frame's border and title bar.
        if (XTranslateCoordinates (d, w, attributes.root, 0, 0, &x, &y, &child) != 0)
            found.add ({ x, y, attributes.width, attributes.height });
    });

    return found;
}

bool DisplayQueries::isManaged (const juce::String& name)
{
    auto* d = asDisplay (display);

    if (d == nullptr)
        return false;

    const auto wmState = XInternAtom (d, "WM_STATE", False);
    bool managed = false;

    forEachWindowBelow (d, DefaultRootWindow (d), [&] (Window w)
    {
        // Once one window matches (a reparented window of that title that also has WM_STATE), the
        // || keeps the answer true for the rest of the walk.
        managed = managed || (titleOf (d, w) == name && parentOf (d, w) != DefaultRootWindow (d) && hasProperty (d, w, wmState));
    });

    return managed;
}

bool DisplayQueries::isActive (const juce::String& name)
{
    auto* d = asDisplay (display);

    if (d == nullptr)
        return false;

    // The root window's _NET_ACTIVE_WINDOW names the active client window, or is None when no
    // window is active.
    const auto active = windowProperty (d, DefaultRootWindow (d), XInternAtom (d, "_NET_ACTIVE_WINDOW", False));
    return active != None && titleOf (d, active) == name;
}
