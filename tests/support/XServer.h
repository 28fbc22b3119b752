#pragma once

#include <juce_core/juce_core.h>

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <iterator>

/** JUCE sets and reads window-manager properties (WM_PROTOCOLS, WM_STATE, ...) whose
    names exist only once a window manager has named them; on a bare Xvfb they are missing, and
    the first window JUCE opens ends the process with an X error. Naming them from a connection of our own before JUCE opens its display is
    enough: JUCE looks them up once. The connection stays open to the end of the process,
    because a bare X server forgets every name when its last client leaves. Done once for each
    display that DISPLAY names when it is called. Without a display (or without libX11) this
    does nothing. */
inline void nameWindowManagerAtoms()
{
    static std::set<std::string> namedOn;

    if (! namedOn.insert (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).toStdString()).second)
        return;

    const bool named = []
    {
        using Display = void;
        auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);

        if (x11 == nullptr)
            return false;

        auto openDisplay  = (Display* (*) (const char*)) dlsym (x11, "XOpenDisplay");
        auto internAtom   = (unsigned long (*) (Display*, const char*, int)) dlsym (x11, "XInternAtom");

        if (openDisplay != nullptr && internAtom != nullptr)
            if (auto* display = openDisplay (nullptr))
            {
                // kept where the leak checker still sees it: open on purpose, not lost. Not in
                // a std::vector: the checker looks after every destructor has run, and a
                // destroyed vector's buffer no longer points at the connection
                static Display* keptOpen[16] {};
                static size_t numKeptOpen = 0;

                if (numKeptOpen < std::size (keptOpen))
                    keptOpen[numKeptOpen++] = display;

                for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                    "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                    "_NET_WM_STATE_HIDDEN" })
                    internAtom (display, name, 0);
            }

        return true;
    }();

    juce::ignoreUnused (named);
}

//==============================================================================
/** Test processes run side by side, and on one X server they disturb each other: the keyboard
    focus is the server's, so a window that takes it makes another process's open menu close
    and its text editor give up its edit. A test suite whose tests rely on the focus or on
    menus staying open registers here, and a process that starts with one of its tests runs on an X server of
    its own (Xvfb). Register with a static at namespace scope:
        static const bool ownDisplayForPresetBar = useOwnXServerFor ("PresetBar"); */
inline std::set<std::string>& suitesWithOwnXServer()
{
    static std::set<std::string> suites;
    return suites;
}

inline bool useOwnXServerFor (const char* testSuite)
{
    suitesWithOwnXServer().insert (testSuite);
    return true;
}

/** Xvfb on a free display number for the life of the object, with DISPLAY pointing at it; it
    ends with the object, or with the process should that die first. When Xvfb cannot be
    started, DISPLAY is left as it was. Start it before JUCE opens its display. */
class PrivateXServer
{
public:
    PrivateXServer()
    {
        int fds[2];

        if (pipe (fds) != 0)
            return;

        // made before the fork: the child may only make calls that are safe after one
        const auto fd = std::to_string (fds[1]);
        const auto parent = getpid();
        pid = fork();

        if (pid == 0)
        {
            prctl (PR_SET_PDEATHSIG, SIGTERM);

            if (getppid() != parent)
                _exit (1);

            close (fds[0]);
            execlp ("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1400x1000x24", "-nolisten", "tcp",
                    (char*) nullptr);
            _exit (127);
        }

        close (fds[1]);

        // Xvfb writes its display number once it takes connections; a loaded machine can be slow
        const auto number = pid > 0 ? readDisplayNumber (fds[0], 60000) : juce::String();
        close (fds[0]);

        if (number.isNotEmpty())
        {
            setenv ("DISPLAY", (":" + number).toRawUTF8(), 1);
        }
        else
        {
            stop();
            std::fprintf (stderr, "Xvfb did not start: the tests use the display in DISPLAY\n");
        }
    }

    ~PrivateXServer() { stop(); }

private:
    static juce::String readDisplayNumber (int fd, int timeoutMs)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        juce::String text;

        while (! text.containsChar ('\n') && juce::Time::getMillisecondCounter() < deadline)
        {
            pollfd ready { fd, POLLIN, 0 };
            const auto left = (int) (deadline - juce::Time::getMillisecondCounter());

            const auto polled = poll (&ready, 1, juce::jmax (1, left));

            if (polled < 0 && errno != EINTR)
                break;

            if (polled <= 0)
                continue;

            char buffer[16] = {};
            const auto got = read (fd, buffer, sizeof (buffer) - 1);

            if (got < 0 && errno == EINTR)
                continue;

            if (got <= 0)
                break;

            text += juce::String (buffer, (size_t) got);
        }

        return text.containsChar ('\n') ? text.trim() : juce::String();
    }

    void stop()
    {
        if (pid > 0)
        {
            kill (pid, SIGTERM);
            waitpid (pid, nullptr, 0);
        }

        pid = -1;
    }

    pid_t pid = -1;

    JUCE_DECLARE_NON_COPYABLE (PrivateXServer)
};

/** JUCE leaves X's error handling to the application unless it is a standalone app: inside a
    plug-in host the host's handler is in force. A test process is neither, so Xlib's default
    handler would end it on the first asynchronous error, such as the BadWindow a window query
    gets when a window of another test process sharing the X server has just closed. Install a
    handler that lets such errors pass, as JUCE's own standalone handler does. */
inline void tolerateXErrorsAsHostsDo()
{
    static const bool installed = []
    {
        auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);

        if (x11 == nullptr)
            return false;

        using Handler = int (*) (void*, void*);
        auto setErrorHandler = (Handler (*) (Handler)) dlsym (x11, "XSetErrorHandler");

        if (setErrorHandler == nullptr)
            return false;

        setErrorHandler ([] (void*, void*) { return 0; });
        return true;
    }();

    juce::ignoreUnused (installed);
}
