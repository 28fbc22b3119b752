// X errors that the plug-in's own requests cause never reach the host's error handler, on which
// a GTK host exits; the host's own errors still reach it, and the handler the host set stays
// set. The host here is JUCE's VST3 hosting with an error handler that records every error.

// gtest before Xlib, whose macros (None, Bool) would break it
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_extra/juce_gui_extra.h>
#include <X11/Xproto.h>
#include <X11/extensions/XRes.h>

#include "support/EmbeddedEditorWindow.h"
#include "support/HostedPlugin.h"
#include "support/MessageLoop.h"
#include "support/XServer.h"

#include <mutex>
#include <vector>

using namespace juce;
using namespace EmbeddedEditorWindow;

namespace
{
    // windows of its own come and go here; a server of its own keeps other tests' out
    const bool ownDisplay = useOwnXServerFor ("OwnXErrors");

    struct SeenError
    {
        ::Display* display;
        int errorCode, requestCode;
    };

    std::mutex seenLock;
    std::vector<SeenError> seen;

    int recordError (::Display* display, XErrorEvent* error)
    {
        const std::lock_guard<std::mutex> lock (seenLock);
        seen.push_back ({ display, error->error_code, error->request_code });
        return 0;
    }

    /** The host: its error handler, which records every error it is given, set for the life
        of the object, and a connection of its own to the X server, as a toolkit has. */
    struct Host
    {
        Host()
        {
            XWindowSystem::getInstance();   // binds the Xlib calls used here
            const std::lock_guard<std::mutex> lock (seenLock);
            seen.clear();
            previousHandler = x->xSetErrorHandler (recordError);
            display = x->xOpenDisplay (nullptr);
        }

        ~Host()
        {
            if (display != nullptr)
                x->xCloseDisplay (display);

            x->xSetErrorHandler (previousHandler);
        }

        bool handlerStillSet() const
        {
            return x->xSetErrorHandler (recordError) == recordError;
        }

        ::Window newWindow() const
        {
            return x->xCreateWindow (display, x->xDefaultRootWindow (display), 0, 0, 10, 10, 0,
                                     CopyFromParent, InputOutput, nullptr, 0, nullptr);
        }

        ::Window windowGone() const
        {
            const auto window = newWindow();
            x->xDestroyWindow (display, window);
            x->xSync (display, False);
            return window;
        }

        /** Errors that came on no connection of the host's: the plug-in's. */
        std::vector<SeenError> errorsOfOthers() const
        {
            auto* hostToolkit = XWindowSystem::getInstance()->getDisplay();
            const std::lock_guard<std::mutex> lock (seenLock);
            std::vector<SeenError> others;

            for (const auto& e : seen)
                if (e.display != display && e.display != hostToolkit)
                    others.push_back (e);

            return others;
        }

        bool sawOwn (int errorCode, int requestCode) const
        {
            const std::lock_guard<std::mutex> lock (seenLock);

            for (const auto& e : seen)
                if (e.display == display && e.errorCode == errorCode && e.requestCode == requestCode)
                    return true;

            return false;
        }

        X11Symbols* x = X11Symbols::getInstance();
        ::Display* display = nullptr;
        XErrorHandler previousHandler = nullptr;
    };

    std::string describe (const std::vector<SeenError>& errors)
    {
        std::string text;

        for (const auto& e : errors)
            text += " error " + std::to_string (e.errorCode) + " on request " + std::to_string (e.requestCode) + ";";

        return text;
    }

    void sendClientMessage (const Host& host, ::Window target, const char* type, std::initializer_list<long> data)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.display = host.display;
        event.xclient.window = target;
        event.xclient.message_type = host.x->xInternAtom (host.display, type, False);
        event.xclient.format = 32;
        std::copy (data.begin(), data.end(), event.xclient.data.l);
        host.x->xSendEvent (host.display, target, False, NoEventMask, &event);
        host.x->xFlush (host.display);
    }

    // A drag from another program entering the plug-in's window: the plug-in answers it by
    // sending a status to the drag's source window, on its own connection. With a source
    // window that is gone, that request fails, as the plug-in's requests fail when the host
    // has destroyed a window under it. Version 3 of the protocol, no type list on the source,
    // one type named in the message (any will do).
    constexpr long dragProtocol = 3L << 24;
    constexpr long someType = 31;   // STRING

    void dragEnters (const Host& host, ::Window pluginWindow, ::Window source)
    {
        sendClientMessage (host, pluginWindow, "XdndEnter", { (long) source, dragProtocol, someType });
    }

    /** A drag from a live window of the host's, until the plug-in's answer arrives there: then
        the plug-in has handled everything sent to it before. */
    bool pluginAnswersADrag (const Host& host, ::Window pluginWindow)
    {
        const auto source = host.newWindow();
        dragEnters (host, pluginWindow, source);

        const auto answered = pumpMessagesUntil ([&]
        {
            XEvent event;
            return host.x->xCheckTypedWindowEvent (host.display, source, ClientMessage, &event) != 0;
        }, 10000);

        sendClientMessage (host, pluginWindow, "XdndLeave", { (long) source });
        host.x->xDestroyWindow (host.display, source);
        return answered;
    }

    /** Makes the plug-in send a request that fails, and one on the host's own connection. */
    void bothSidesFail (const Host& host, const HostWindow& window)
    {
        const auto pluginWindow = waitForPluginWindow (window, host.display);
        ASSERT_NE (pluginWindow, 0u) << "the plug-in's window never appeared in the host's";

        dragEnters (host, pluginWindow, host.windowGone());

        // The first answer shows the failing request was sent; the plug-in reads the error it
        // got before the second drag, which its connection carries after the error.
        ASSERT_TRUE (pluginAnswersADrag (host, pluginWindow));
        ASSERT_TRUE (pluginAnswersADrag (host, pluginWindow));

        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        host.x->xQueryTree (host.display, host.windowGone(), &root, &parent, &children, &count);
        host.x->xSync (host.display, False);
    }

    /** The shared-memory segments the X server holds for the program that owns a window, as a
        tool such as xrestop asks for them. */
    std::vector<XID> sharedMemoryOf (const Host& host, ::Window window)
    {
        // all of the program's resources: the X server does not match a type named in the
        // question with the types it names in the answer
        XResResourceIdSpec all { 0, 0 };
        const auto segmentType = host.x->xInternAtom (host.display, "ShmSeg", False);
        long count = 0;
        XResResourceSizeValue* found = nullptr;
        std::vector<XID> ids;

        if (XResQueryResourceBytes (host.display, window, 1, &all, &count, &found) == Success)
        {
            for (long i = 0; i < count; ++i)
                if (found[i].size.spec.type == segmentType)
                    ids.push_back (found[i].size.spec.resource);

            XResResourceSizeValuesDestroy (count, found);
        }

        return ids;
    }

    /** Lets go of a shared-memory segment, whichever program attached it. */
    void detach (const Host& host, XID segment)
    {
        XShmSegmentInfo info {};
        info.shmseg = segment;
        host.x->xShmDetach (host.display, &info);
    }

    void expectOnlyTheHostsErrorsReachedIt (const Host& host)
    {
        EXPECT_TRUE (host.errorsOfOthers().empty()) << "the plug-in's errors reached the host:" << describe (host.errorsOfOthers());
        EXPECT_TRUE (host.sawOwn (BadWindow, X_QueryTree)) << "the host's own error did not reach its handler";
        EXPECT_TRUE (host.handlerStillSet());
    }
}

TEST (OwnXErrors, ThePluginsFailedRequestsStayWithItAndTheHostsStillReachItsHandler)
{
    Host host;
    ASSERT_NE (host.display, nullptr);

    auto first = HostedPlugin::load();
    auto second = HostedPlugin::load();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    {
        HostWindow window (*first);
        bothSidesFail (host, window);
        expectOnlyTheHostsErrorsReachedIt (host);
    }

    // two editors open at once, closed in either order, then another
    for (const bool firstClosesFirst : { true, false })
    {
        auto a = std::make_unique<HostWindow> (*first, 0);
        auto b = std::make_unique<HostWindow> (*second, 200);
        runMessagesFor (100);

        (firstClosesFirst ? a : b).reset();
        runMessagesFor (50);
        (firstClosesFirst ? b : a).reset();
        runMessagesFor (50);

        HostWindow again (*first);
        bothSidesFail (host, again);
        expectOnlyTheHostsErrorsReachedIt (host);
    }
}

// An extension's request that fails gets an error code of the extension's own, which the hook
// must cover as it covers the core ones. Another program lets go of the shared memory the
// plug-in paints its window from, so the plug-in names a segment that is gone when it paints
// next and when it lets go of the memory as the editor closes. (The plug-in's attach of shared
// memory, whose failure alone is passed on, does not fail here.)
TEST (OwnXErrors, AnExtensionsErrorsStayWithThePluginAndTheHostsStillReachItsHandler)
{
    Host host;
    ASSERT_NE (host.display, nullptr);

    int sharedMemory = 0, firstEvent = 0, firstError = 0;
    ASSERT_TRUE (host.x->xQueryExtension (host.display, "MIT-SHM", &sharedMemory, &firstEvent, &firstError));
    const auto segmentGone = firstError + BadShmSeg;

    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    std::vector<XID> segments;

    {
        HostWindow window (*plugin);
        const auto pluginWindow = waitForPluginWindow (window, host.display);
        ASSERT_NE (pluginWindow, 0u) << "the plug-in's window never appeared in the host's";

        ASSERT_TRUE (pumpMessagesUntil ([&]
        {
            segments = sharedMemoryOf (host, pluginWindow);
            return ! segments.empty();
        }, 10000)) << "the plug-in never painted from shared memory";

        for (const auto segment : segments)
            detach (host, segment);

        host.x->xSync (host.display, False);
        ASSERT_FALSE (host.sawOwn (segmentGone, sharedMemory)) << "the plug-in let go of its memory first";

        // the whole window shown anew: the plug-in paints it
        host.x->xClearArea (host.display, pluginWindow, 0, 0, 0, 0, True);
        host.x->xFlush (host.display);
        runMessagesFor (100);
    }

    HostWindow again (*plugin);
    bothSidesFail (host, again);

    // a request of the host's own to the extension, failing the same way
    detach (host, segments.front());
    host.x->xSync (host.display, False);

    expectOnlyTheHostsErrorsReachedIt (host);
    EXPECT_TRUE (host.sawOwn (segmentGone, sharedMemory)) << "the host's own error of the extension did not reach its handler";
}

// As when a host or a window manager destroys the window the editor is embedded in while
// focus messages for the editor are still on their way: the plug-in then asks about windows
// that are gone, in handling those messages and in closing its own. Many times, at varied
// moments; the host must see none of it.
TEST (OwnXErrors, TheHostSurvivesItsWindowsGoingWhileFocusMessagesAreInFlight)
{
    Host host;
    ASSERT_NE (host.display, nullptr);

    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);

    // the XEmbed messages: focus in, focus out
    constexpr long focusIn = 4, focusOut = 5;
    Random random (39);

    for (int round = 0; round < 40; ++round)
    {
        auto window = std::make_unique<HostWindow> (*plugin);
        ASSERT_NE (window->editor, nullptr);
        const auto pluginWindow = waitForPluginWindow (*window, host.display);
        ASSERT_NE (pluginWindow, 0u);

        for (int i = 0; i < 1 + random.nextInt (6); ++i)
        {
            sendClientMessage (host, pluginWindow, "_XEMBED", { CurrentTime, i % 2 == 0 ? focusIn : focusOut, 0, 0 });
            host.x->xSetInputFocus (host.display, i % 2 == 0 ? pluginWindow : embeddingWindow (*window), RevertToParent, CurrentTime);
        }

        host.x->xFlush (host.display);
        runMessagesFor (random.nextInt (4) * 5);

        // the window the editor sits in, or the host's whole window, goes at once
        const auto gone = random.nextBool() ? embeddingWindow (*window)
                                            : (::Window) window->getPeer()->getNativeHandle();
        host.x->xDestroyWindow (host.display, gone);
        host.x->xFlush (host.display);
        runMessagesFor (random.nextInt (4) * 5);

        window.reset();
        runMessagesFor (random.nextInt (3) * 5);
    }

    // one editor more, to be sure the plug-in has read everything its connection got
    HostWindow last (*plugin);
    bothSidesFail (host, last);
    expectOnlyTheHostsErrorsReachedIt (host);
}
