/*
 * Runs the tick from the window's display refresh, with a timer as fallback. The timer runs from
 * construction, the first refresh stops it, and losing the peer restarts it. Both paths share
 * nextDueMs, so the timer's last tick sets when the first refresh tick falls due.
 */
#include "EditorTick.h"

EditorTick::EditorTick (juce::Component& ownerToTick, int interval, std::function<void()> tick)
    : owner (ownerToTick),
      intervalMs (interval),
      onTick (std::move (tick)),
      displayRefresh (&ownerToTick, [this] { refreshed(); })
{
    owner.addComponentListener (this);
    startTimer (intervalMs);
}

EditorTick::~EditorTick()
{
    owner.removeComponentListener (this);
    stopTimer();
}

int EditorTick::ticksDueBy (double nowMs, double& nextDueMs, double interval) noexcept
{
    int due = 0;

    // Take interval 30, next due 100 and now 165. Ticks at 100 and 130 run and reach the cap. The
    // next due time would be 160, which is still at or before 165, so it moves to 195.
    while (nowMs >= nextDueMs && due < maxTicksPerRefresh)
    {
        nextDueMs += interval;
        ++due;
    }

    if (nowMs >= nextDueMs)
        nextDueMs = nowMs + interval;

    return due;
}

void EditorTick::refreshed()
{
    const auto now = juce::Time::getMillisecondCounterHiRes();

    // the first refresh takes over from the timer, one interval after its last tick
    if (isTimerRunning())
        stopTimer();

    for (auto due = ticksDueBy (now, nextDueMs, intervalMs); due > 0; --due)
        onTick();
}

void EditorTick::timerCallback()
{
    nextDueMs = juce::Time::getMillisecondCounterHiRes() + intervalMs;
    onTick();
}

void EditorTick::componentParentHierarchyChanged (juce::Component&)
{
    // a window gone takes its refreshes with it
    if (owner.getPeer() == nullptr && ! isTimerRunning())
        startTimer (intervalMs);
}
