#pragma once

// A window manager on the process's own X server that carries out what the process's windows
// ask for (to be shown, moved, resized) only when the test says so, for the moment a real one
// (openbox on a loaded machine) is still busy with a window's first requests while the
// process already reads what came of them. Like a real one it takes charge of the server's
// top-level windows: from its construction on, every request of theirs waits here until it is
// carried out; requests still waiting when it ends are dropped. Xlib's names stay in the
// source file (they clash with JUCE's).
//
// Message thread only: it flushes JUCE's own X connection and runs the message loop.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class HoldingWindowManager
{
public:
    HoldingWindowManager();
    ~HoldingWindowManager();

    /** Whether it took charge of the server (no other window manager had). */
    bool isInCharge() const noexcept { return inCharge; }

    /** Waits, without running the message loop, until the process's requests to show this
        window have arrived, with all the window's requests made before; whether they did. */
    bool waitUntilAskedToShow (juce::Component& window, int timeoutMs = 30000);

    /** Carries out the window's waiting requests, in order, until one has moved or resized
        it, leaving the rest waiting. */
    void carryOutUntilMovedOrResized (juce::Component& window);

    /** Carries out the waiting requests, of every window, up to and including the showing of
        this one, as a window manager takes a new window in before it reads further. */
    void carryOutUntilShown (juce::Component& window);

    /** For this long, carries out every request as it comes while the message loop runs. */
    void carryOutEverythingFor (int milliseconds);

    /** Where the X server shows the window on the screen (its frame is the window itself). */
    juce::Rectangle<int> placeOf (juce::Component& window);

private:
    struct Request;

    void collect();
    void carryOut (const Request&);

    void* display = nullptr;
    bool inCharge = false;
    std::vector<Request> waiting;

    JUCE_DECLARE_NON_COPYABLE (HoldingWindowManager)
};
