#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce { bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); }

/** Runs the message thread's queue (timers, posted calls) until a condition holds or time runs out.
    JUCE's own loop-until is compiled out with modal loops off, as in the plug-in. */
inline bool pumpMessagesUntil (const std::function<bool()>& done, int timeoutMilliseconds = 2000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}

/** Runs what is waiting on the message thread's queue now, without waiting for more. */
inline void dispatchPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true)) {}
}

/** Runs every call posted to the message thread so far: they run in order, so once a marker
    posted last has run, so have they. */
inline bool runPostedCalls()
{
    auto done = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([done] { *done = true; });
    return pumpMessagesUntil ([done] { return *done; });
}

/** Runs the message thread's queue for a while, as a host's loop does meanwhile. */
inline void runMessagesFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    pumpMessagesUntil ([end] { return juce::Time::getMillisecondCounter() > end; }, milliseconds + 1000);
}
