#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Counts the repaints a component asks for, whole or in part, with no window: what a
    window would show depends on everything else on the X server (another test's window
    closing over it sends it paints of its own). A repaint a child asks for reaches its
    parent as a part, in the parent's coordinates, and goes no further up. */
struct RepaintRequests : juce::CachedComponentImage
{
    static RepaintRequests& countFor (juce::Component& c)
    {
        auto* counter = new RepaintRequests();
        c.setCachedComponentImage (counter);      // the component owns it
        counter->forget();                        // installing it asks for one
        return *counter;
    }

    void forget()
    {
        whole = parts = 0;
        areas.clear();
    }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++whole; return false; }
    bool invalidate (const juce::Rectangle<int>& area) override { ++parts; areas.push_back (area); return false; }
    void releaseResources() override {}

    int whole = 0, parts = 0;
    std::vector<juce::Rectangle<int>> areas;   // the parts, in the component's coordinates
};
