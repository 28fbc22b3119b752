#include "WindowEventsAlreadyRead.h"

#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_LINUX || JUCE_BSD
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
 #include <juce_gui_basics/juce_gui_basics.h>
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace QBX
{

void handleWindowEventsAlreadyRead()
{
   #if JUCE_LINUX || JUCE_BSD
    using namespace juce;

    auto* windowSystem = XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return;

    auto* x11 = X11Symbols::getInstance();
    int waiting = 0;

    {
        XWindowSystemUtilities::ScopedXLock xLock;
        waiting = x11->xEventsQueued (display, QueuedAlready);
    }

    // the same call the run loop makes when the connection is readable: it handles every
    // queued event and returns once the queue is empty
    if (waiting > 0)
        LinuxEventLoopInternal::invokeEventLoopCallbackForFd (x11->xConnectionNumber (display));
   #endif
}

} // namespace QBX
