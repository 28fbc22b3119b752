#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The editor's steady tick (meters, lava, arcs, the flags other threads leave).

    In a window it rides the window's display refresh, which the toolkit runs for every window
    anyway, and calls the tick on the first refresh at or after each tick's time: an open editor
    then wakes no thread of its own, and what a tick repaints is drawn in the same refresh.
    The ticks keep to the interval on average whatever the refresh rate (a refresh slower than
    the interval runs the ticks that came due, up to maxTicksPerRefresh; after a longer stall
    the count starts again from now rather than rushing through what was missed).

    A component in no window (not yet shown, or driven by a test) has no refresh to ride, so a
    timer at the interval stands in until the first refresh comes.

    Message thread only. */
class EditorTick : private juce::Timer,
                   private juce::ComponentListener
{
public:
    EditorTick (juce::Component& owner, int intervalMs, std::function<void()> onTick);
    ~EditorTick() override;

    /** The ticks that come due by nowMs, given the time the next one is due, which moves on
        past them: at most maxTicksPerRefresh, and after a longer stall the next is due one
        interval from now. */
    static int ticksDueBy (double nowMs, double& nextDueMs, double intervalMs) noexcept;

    /** More ticks than this in one refresh would only show the same picture several times. */
    static constexpr int maxTicksPerRefresh = 2;

    int getIntervalMs() const noexcept { return intervalMs; }

    /** Whether the stand-in timer runs (no display refresh has come since the owner lost or
        had no window). */
    bool isUsingTimer() const noexcept { return isTimerRunning(); }

private:
    void refreshed();
    void timerCallback() override;
    void componentParentHierarchyChanged (juce::Component&) override;

    juce::Component& owner;
    const int intervalMs;
    std::function<void()> onTick;
    double nextDueMs = 0.0;
    juce::VBlankAttachment displayRefresh;

    JUCE_DECLARE_NON_COPYABLE (EditorTick)
};
