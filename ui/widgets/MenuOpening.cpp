/*
 * Runs a menu's open callback once the process is in the foreground, so the menu gets the
 * keyboard. If the process is not in the foreground, the component's window is asked for focus
 * first. If the process is then in the foreground, the callback runs at once. Otherwise a
 * WaitingMenu polls every pollMs and runs it when the process comes forward or longestWaitMs has
 * passed. Only one menu waits at a time, and its component's deletion drops it.
 */
#include "MenuOpening.h"

namespace QBX
{

namespace
{
    bool windowHasTheKeyboard() { return juce::Process::isForegroundProcess(); }

    /** A menu waiting for the keyboard. Lives no longer than the component it opens from, so
        nothing of it is left once an editor has closed. */
    class WaitingMenu : private juce::Timer,
                        private juce::ComponentListener
    {
    public:
        static void start (juce::Component& from, std::function<void()> open)
        {
            // A newer request drops the older one without calling its open.
            cancel();
            waiting = new WaitingMenu (from, std::move (open));
        }

        static void cancel() { delete waiting; }

    private:
        WaitingMenu (juce::Component& c, std::function<void()> o)
            : from (c), open (std::move (o)), since (juce::Time::getMillisecondCounter())
        {
            from.addComponentListener (this);
            startTimer (pollMs);
        }

        ~WaitingMenu() override
        {
            from.removeComponentListener (this);
            // This lets cancel after the menu has deleted itself delete nothing.
            waiting = nullptr;
        }

        void timerCallback() override
        {
            const auto waited = juce::Time::getMillisecondCounter() - since;

            if (! windowHasTheKeyboard() && waited < (juce::uint32) MenuOpening::longestWaitMs)
                return;

            // The callback is moved out before delete this, which would destroy it; open itself
            // may then start another wait.
            auto toOpen = std::move (open);
            delete this;
            toOpen();
        }

        void componentBeingDeleted (juce::Component&) override { delete this; }

        static constexpr int pollMs = 5;
        static inline WaitingMenu* waiting = nullptr;

        juce::Component& from;
        std::function<void()> open;
        juce::uint32 since;
    };
}

void MenuOpening::openWithTheKeyboard (juce::Component& from, std::function<void()> open)
{
    if (! windowHasTheKeyboard())
        if (auto* peer = from.getPeer())
            peer->grabFocus();

    if (windowHasTheKeyboard())
    {
        // This keeps an older waiting menu from opening after this one.
        WaitingMenu::cancel();
        open();
    }
    else
    {
        WaitingMenu::start (from, std::move (open));
    }
}

} // namespace QBX
