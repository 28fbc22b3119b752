// JUCE's own access to Xlib, as the plug-in uses it: asked for before JUCE's header is read
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "HoldingWindowManager.h"

#include "MessageLoop.h"

#include <poll.h>

using namespace juce;

// One request taken from the server's queue. It waits in the list until carried out, or is dropped
// with the manager.
struct HoldingWindowManager::Request
{
    ::Window window;
    bool show;                  // a MapRequest; otherwise a ConfigureRequest to these bounds
    int x, y, width, height;
};

namespace
{
    // The comma operator makes JUCE's window system exist before its Xlib symbol table is fetched,
    // so the table is loaded when it is first used.
    X11Symbols& x11() { return (XWindowSystem::getInstance(), *X11Symbols::getInstance()); }
    ::Display* asDisplay (void* d) { return static_cast<::Display*> (d); }
    ::Window handleOf (Component& window) { return (::Window) (pointer_sized_uint) window.getPeer()->getNativeHandle(); }
}

// A connection of its own, apart from JUCE's. Requests redirected to it arrive here and not in
// JUCE's queue.
HoldingWindowManager::HoldingWindowManager()
    : display (x11().xOpenDisplay (nullptr))
{
    auto* d = asDisplay (display);

    if (d == nullptr)
        return;

    // the one client a server lets redirect its windows' requests is its window manager
    const auto root = x11().xDefaultRootWindow (d);
    x11().xSelectInput (d, root, SubstructureRedirectMask);
    XWindowAttributes attributes {};
    // The attributes call is a round trip, so the selection has been handled by then.
    // your_event_mask is this connection's own mask on the root, and it holds the redirect bit
    // only if the server granted it.
    inCharge = x11().xGetWindowAttributes (d, root, &attributes) != 0
            && (attributes.your_event_mask & SubstructureRedirectMask) != 0;
}

HoldingWindowManager::~HoldingWindowManager()
{
    if (display != nullptr)
        x11().xCloseDisplay (asDisplay (display));
}

void HoldingWindowManager::collect()
{
    auto* d = asDisplay (display);

    // what JUCE has asked for may still sit in its connection's buffer
    x11().xFlush (XWindowSystem::getInstance()->getDisplay());

    // Takes only the events that have already arrived, without blocking, and queues them in their
    // order of arrival.
    while (x11().xPending (d) > 0)
    {
        XEvent event {};
        x11().xNextEvent (d, &event);

        if (event.type == MapRequest)
        {
            waiting.push_back ({ event.xmaprequest.window, true, 0, 0, 0, 0 });
        }
        else if (event.type == ConfigureRequest)
        {
            // the parts a request leaves out hold the window's present ones
            const auto& r = event.xconfigurerequest;
            waiting.push_back ({ r.window, false, r.x, r.y, r.width, r.height });
        }
    }
}

void HoldingWindowManager::carryOut (const Request& request)
{
    auto* d = asDisplay (display);

    if (request.show)
        x11().xMapWindow (d, request.window);
    else
        x11().xMoveResizeWindow (d, request.window, request.x, request.y,
                                 (unsigned int) jmax (1, request.width), (unsigned int) jmax (1, request.height));

    // Waits until the server has acted, so a placeOf right after sees the result.
    x11().xSync (d, False);
}

bool HoldingWindowManager::waitUntilAskedToShow (Component& window, int timeoutMs)
{
    const auto handle = handleOf (window);
    const auto deadline = juce::Time::getMillisecondCounter() + (uint32) timeoutMs;

    for (;;)
    {
        collect();

        // Checks every waiting request, including those collected in earlier rounds.
        for (const auto& r : waiting)
            if (r.window == handle && r.show)
                return true;

        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        // Sleeps at most 10 ms, or until the connection has data, so the loop does not spin.
        pollfd ready { x11().xConnectionNumber (asDisplay (display)), POLLIN, 0 };
        poll (&ready, 1, 10);
    }
}

void HoldingWindowManager::carryOutUntilMovedOrResized (Component& window)
{
    collect();
    const auto handle = handleOf (window);
    const auto before = placeOf (window);

    // Rechecks the place after each request, so it stops at the first one that moved or resized
    // the window. Requests of other windows stay waiting in order.
    for (auto r = waiting.begin(); r != waiting.end() && placeOf (window) == before;)
    {
        if (r->window != handle)
        {
            ++r;
            continue;
        }

        const auto request = *r;
        // Erased before it is carried out. erase returns the next request, which keeps the
        // iterator valid.
        r = waiting.erase (r);
        carryOut (request);
    }
}

void HoldingWindowManager::carryOutUntilShown (Component& window)
{
    collect();
    const auto handle = handleOf (window);

    // Requests of other windows ahead of the showing are carried out too, in arrival order. If no
    // showing is waiting, every request is carried out.
    while (! waiting.empty())
    {
        const auto request = waiting.front();
        waiting.erase (waiting.begin());
        carryOut (request);

        if (request.window == handle && request.show)
            return;
    }
}

void HoldingWindowManager::carryOutEverythingFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
    {
        collect();

        for (const auto& r : waiting)
            carryOut (r);

        waiting.clear();
        // The condition never holds, so each round runs JUCE's loop for about 10 ms and lets the
        // windows make new requests.
        pumpMessagesUntil ([] { return false; }, 10);
    }
}

Rectangle<int> HoldingWindowManager::placeOf (Component& window)
{
    auto* d = asDisplay (display);
    XWindowAttributes attributes {};
    int x = 0, y = 0;
    ::Window child = 0;

    // An empty rectangle when either call fails. The translation gives the window's origin in
    // root, that is screen, coordinates.
    if (x11().xGetWindowAttributes (d, handleOf (window), &attributes) == 0
        || x11().xTranslateCoordinates (d, handleOf (window), attributes.root, 0, 0, &x, &y, &child) == 0)
        return {};

    return { x, y, attributes.width, attributes.height };
}
