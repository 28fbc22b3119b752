// The editor's tick: when it runs against the display's refreshes, and what drives it with and
// without a window.

#include "support/MessageLoop.h"

#include "ui/editor/EditorTick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace juce;

namespace
{
    constexpr double interval = 33.0;

    /** The times ticks run at, for refreshes at these times, the first tick due at the first. */
    std::vector<double> tickTimes (const std::vector<double>& refreshes)
    {
        std::vector<double> ran;
        auto nextDue = refreshes.front();

        for (auto now : refreshes)
            for (auto due = EditorTick::ticksDueBy (now, nextDue, interval); due > 0; --due)
                ran.push_back (now);

        return ran;
    }

    std::vector<double> refreshesEvery (double period, double until, double from = 0.0)
    {
        std::vector<double> times;
        for (auto t = from; t <= until; t += period)
            times.push_back (t);
        return times;
    }
}

TEST (EditorTick, atAnyRefreshRateFasterThanTheTickEachTickRunsAtTheFirstRefreshOnOrAfterItsTime)
{
    // 100 Hz is what JUCE runs on a display that reports no rate (Xvfb); 60 and 144 Hz are
    // common screens
    for (const auto period : { 10.0, 1000.0 / 60.0, 1000.0 / 144.0 })
    {
        const auto refreshes = refreshesEvery (period, 2000.0);
        const auto ran = tickTimes (refreshes);

        std::vector<double> expected;
        for (double due = 0.0; due <= refreshes.back(); due += interval)
            for (auto r : refreshes)
                if (r >= due - 1.0e-9)
                {
                    expected.push_back (r);
                    break;
                }

        ASSERT_EQ (ran.size(), expected.size()) << "refresh every " << period << " ms";
        for (size_t i = 0; i < ran.size(); ++i)
            EXPECT_NEAR (ran[i], expected[i], 1.0e-9) << "tick " << i << ", refresh every " << period << " ms";
    }
}

TEST (EditorTick, aRefreshSlowerThanTheTickRunsTheTicksThatCameDueSoASecondHoldsAsManyTicks)
{
    // a 24 Hz refresh is slower than the tick: the meters must still fall at their speed
    const auto refreshes = refreshesEvery (1000.0 / 24.0, 990.0);
    const auto ran = tickTimes (refreshes);

    EXPECT_EQ ((int) ran.size(), (int) std::floor (refreshes.back() / interval) + 1);

    for (auto r : refreshes)
        EXPECT_LE (std::count (ran.begin(), ran.end(), r), EditorTick::maxTicksPerRefresh) << "at " << r;
}

TEST (EditorTick, afterAStallItRunsAtMostTwoTicksAndCountsOnFromThere)
{
    // refreshes every 10 ms, then none for half a second (a busy message thread), then again
    auto refreshes = refreshesEvery (10.0, 100.0);
    for (auto t : refreshesEvery (10.0, 700.0, 600.0))
        refreshes.push_back (t);

    const auto ran = tickTimes (refreshes);

    EXPECT_EQ (std::count (ran.begin(), ran.end(), 600.0), 2);
    // the next due one interval after the stall's end, not the ticks it missed
    const std::vector<double> after (std::find (ran.begin(), ran.end(), 600.0) + 2, ran.end());
    ASSERT_FALSE (after.empty());
    EXPECT_EQ (after.front(), 640.0);
}

TEST (EditorTick, aComponentInNoWindowTicksOnATimerAndInAWindowOnTheDisplayRefreshAlone)
{
    Component window, content;
    window.setSize (200, 100);
    window.addAndMakeVisible (content);
    content.setSize (200, 100);

    int ticks = 0;
    EditorTick tick (content, 33, [&] { ++ticks; });

    // no window yet: the timer stands in
    EXPECT_TRUE (tick.isUsingTimer());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ticks >= 3; }));

    // in a window: the first refresh takes over and the timer stops
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! tick.isUsingTimer(); })) << "no display refresh came";
    const auto atTakeOver = ticks;
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ticks >= atTakeOver + 3; })) << "the refresh ran no tick";
    EXPECT_FALSE (tick.isUsingTimer());

    // taken out of the window: no refresh any more, so the timer again
    window.removeChildComponent (&content);
    EXPECT_TRUE (tick.isUsingTimer());
    const auto atRemoval = ticks;
    EXPECT_TRUE (pumpMessagesUntil ([&] { return ticks >= atRemoval + 3; }));

    window.removeFromDesktop();
}
