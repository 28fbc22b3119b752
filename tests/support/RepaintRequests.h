#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Counts the repaints a component asks for, whole or in part, with no window: what a
    window would show depends on everything else on the X server (another test's window
    closing over it sends it paints of its own). */
struct RepaintRequests : juce::CachedComponentImage
{
    static RepaintRequests& countFor (juce::Component& c)
    {
        auto* counter = new RepaintRequests();
        c.setCachedComponentImage (counter);      // the component owns it
        counter->whole = counter->parts = 0;      // installing it asks for one
        return *counter;
    }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++whole; return false; }
    bool invalidate (const juce::Rectangle<int>&) override { ++parts; return false; }
    void releaseResources() override {}

    int whole = 0, parts = 0;
};
