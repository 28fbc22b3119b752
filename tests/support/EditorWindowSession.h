#pragma once

// The built plug-in's editor in a real window on an X server of its own, for tests that look
// at it and drive it as a person would: a private Xvfb, the morvek-editor-window tool hosting
// the VST3 on it, xdotool for the mouse and keys, ImageMagick's import for screenshots.
// Every session has its own display, so sessions of tests that run side by side never see
// each other's windows. Screenshots are kept in MORVEK_WINDOW_SHOTS_DIR (the build's
// window-shots folder) for a person to look at.
//
// A session runs on a bare X server or under a window manager (openbox), as on a desktop:
// there the window gets a frame and the window manager's idea of the keyboard focus. Tests of
// typing and dialogs run both ways (a test parameterised over WindowManager).

#include "DisplayQueries.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <utility>
#include <vector>

extern char** environ;

namespace EditorWindow
{
    /** A child process with its standard input and output as pipes (or left alone). */
    class Child
    {
    public:
        Child() = default;
        Child (const Child&) = delete;
        Child& operator= (const Child&) = delete;

        ~Child() { kill(); }

        /** Starts the program with extra environment entries; extraFd (when not -1) stays open
            in the child under the same number. */
        bool start (const juce::StringArray& arguments, const juce::StringArray& extraEnvironment,
                    bool pipes, int extraFd = -1)
        {
            int toChild[2] { -1, -1 }, fromChild[2] { -1, -1 };

            if (pipes && (pipe2 (toChild, O_CLOEXEC) != 0 || pipe2 (fromChild, O_CLOEXEC) != 0))
                return false;

            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init (&actions);

            if (pipes)
            {
                posix_spawn_file_actions_adddup2 (&actions, toChild[0], 0);
                posix_spawn_file_actions_adddup2 (&actions, fromChild[1], 1);
            }

            if (extraFd >= 0)
            {
                // dup2 onto itself would keep close-on-exec; a copy made by the child clears it
                posix_spawn_file_actions_adddup2 (&actions, extraFd, 200);
            }

            // each child ends with this process, even when a crash or a sanitizer ends it
            // without running destructors: an X server left behind would keep ctest's output
            // open, and ctest would wait for it until its time-out
            std::vector<std::string> argStrings { "setpriv", "--pdeathsig", "KILL", "--" }, envStrings;
            for (const auto& a : arguments)
                argStrings.push_back (a.toStdString());

            for (char** e = environ; *e != nullptr; ++e)
            {
                const juce::String entry (*e);
                bool replaced = false;
                for (const auto& extra : extraEnvironment)
                    replaced |= entry.startsWith (extra.upToFirstOccurrenceOf ("=", true, false));
                if (! replaced)
                    envStrings.push_back (*e);
            }
            for (const auto& extra : extraEnvironment)
                envStrings.push_back (extra.toStdString());

            std::vector<char*> argv, envp;
            for (auto& a : argStrings)
                argv.push_back (a.data());
            argv.push_back (nullptr);
            for (auto& e : envStrings)
                envp.push_back (e.data());
            envp.push_back (nullptr);

            const auto result = posix_spawnp (&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
            posix_spawn_file_actions_destroy (&actions);

            if (pipes)
            {
                close (toChild[0]);
                close (fromChild[1]);
                input = toChild[1];
                output = fromChild[0];
            }

            if (result != 0)
            {
                pid = -1;
                return false;
            }

            return true;
        }

        pid_t getPid() const noexcept { return pid; }

        bool writeLine (const juce::String& line)
        {
            const auto text = (line + "\n").toStdString();
            return write (input, text.data(), text.size()) == (ssize_t) text.size();
        }

        /** The next line the child writes, or nothing after the time-out. */
        std::optional<juce::String> readLine (int timeoutMs)
        {
            const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

            for (;;)
            {
                if (const auto newline = buffered.find ('\n'); newline != std::string::npos)
                {
                    const auto line = buffered.substr (0, newline);
                    buffered.erase (0, newline + 1);
                    return juce::String (line);
                }

                const auto now = juce::Time::getMillisecondCounter();
                if (now >= deadline || output < 0)
                    return {};

                pollfd p { output, POLLIN, 0 };
                if (poll (&p, 1, (int) (deadline - now)) <= 0)
                    return {};

                char chunk[4096];
                const auto n = read (output, chunk, sizeof (chunk));
                if (n <= 0)
                    return {};
                buffered.append (chunk, (size_t) n);
            }
        }

        void closeInput()
        {
            if (input >= 0)
                close (input);
            input = -1;
        }

        /** Waits for the child to end; its exit code, or -1 when it had to be killed or died of
            a signal. */
        int waitForExit (int timeoutMs)
        {
            const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

            while (pid > 0)
            {
                int status = 0;
                const auto r = waitpid (pid, &status, WNOHANG);

                if (r == pid)
                {
                    pid = -1;
                    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
                }

                if (juce::Time::getMillisecondCounter() > deadline)
                {
                    kill();
                    return -1;
                }

                juce::Thread::sleep (10);
            }

            return -1;
        }

        void kill()
        {
            closeInput();

            if (pid > 0)
            {
                ::kill (pid, SIGKILL);
                waitpid (pid, nullptr, 0);
                pid = -1;
            }

            if (output >= 0)
                close (output);
            output = -1;
        }

        pid_t pid = -1;

    private:
        int input = -1, output = -1;
        std::string buffered;
    };

    /** The PUNCH knob on the editor's canvas, which several tests turn or look at. */
    const juce::Rectangle<int> punchKnob { 117, 157, 160, 160 };
    constexpr float punchKnobX = 197, punchKnobY = 237;

    /** What runs on a session's X server besides the window tool. */
    enum class WindowManager { none, openbox };

    /** For the names of parameterised tests: "Bare" or "Openbox". */
    inline std::string nameOf (WindowManager manager)
    {
        return manager == WindowManager::openbox ? "Openbox" : "Bare";
    }

    /** Where a point of the editor's canvas lies in the window at a size's scale; on a bare X
        server, where the window sits at the screen's corner, also where it lies on the screen.
        Under a window manager the window lies elsewhere: Session::onScreen knows where. */
    inline juce::Point<int> onScreen (float x, float y, float scale)
    {
        return { juce::roundToInt (x * scale), juce::roundToInt (y * scale) };
    }

    /** The mean brightness difference of an area in two images (0 same, 1 black and white). */
    inline float difference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        area = area.getIntersection (a.getBounds()).getIntersection (b.getBounds());
        if (area.isEmpty())
            return 0.0f;

        double total = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                total += (std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen())
                          + std::abs (p.getBlue() - q.getBlue())) / (3.0 * 255.0);
            }

        return (float) (total / (area.getWidth() * area.getHeight()));
    }

    /** How many pixels of an area are at least this bright. */
    inline int brightPixels (const juce::Image& image, juce::Rectangle<int> area, float minimumBrightness)
    {
        int count = 0;
        area = area.getIntersection (image.getBounds());
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += image.getPixelAt (x, y).getBrightness() >= minimumBrightness ? 1 : 0;
        return count;
    }

    /** A private X server, the tool on it with the plug-in loaded, and the way to talk to both. */
    class Session
    {
    public:
        /** Starts everything; settingsText, when not empty, becomes the editor's settings file
            first. environment holds extra NAME=value entries for the tool (and so the plug-in),
            such as a data folder of the test's own. With a window manager, it runs and has
            taken charge of the server before the tool starts. */
        explicit Session (const juce::String& name, const juce::String& settingsText = {},
                          const juce::StringArray& environment = {},
                          WindowManager manager = WindowManager::none)
            : sessionName (manager == WindowManager::none ? name : name + "-" + juce::String (nameOf (manager)).toLowerCase()),
              windowManager (manager)
        {
            if (settingsText.isNotEmpty())
                writeSettings (settingsText);

            startServer();
            if (display.isEmpty())
                return;

            queries = std::make_unique<DisplayQueries> (display);

            if (windowManager == WindowManager::openbox && ! startWindowManager())
                return;

            auto toolEnvironment = environment;
            toolEnvironment.add ("DISPLAY=" + display);
            tool.start ({ MORVEK_EDITOR_WINDOW_TOOL, MORVEK_VST3_BUNDLE }, toolEnvironment, true);
            const auto ready = tool.readLine (60000);
            started = ready.has_value() && *ready == "ready";
            if (! started)
                ADD_FAILURE() << "the window tool did not start: " << ready.value_or ("(nothing)");
        }

        ~Session()
        {
            finish();
            windowManagerProcess.kill();
            queries.reset();
            server.kill();
        }

        bool isRunning() const noexcept { return started; }

        /** Quits the tool and checks that it ended cleanly (a leak or a crash on the way out
            fails the test). Safe to call more than once. */
        void finish()
        {
            if (! started)
                return;

            started = false;
            tool.writeLine ("quit");
            tool.readLine (20000);
            tool.closeInput();
            EXPECT_EQ (tool.waitForExit (60000), 0) << "the window tool did not end cleanly";
        }

        /** One command and its reply line; fails the test on an error or no reply. */
        juce::String command (const juce::String& line, int timeoutMs = 30000)
        {
            if (! started)
                return "error not started";

            tool.writeLine (line);
            const auto reply = tool.readLine (timeoutMs);

            if (! reply.has_value())
            {
                ADD_FAILURE() << "no reply to '" << line << "'";
                return "error no reply";
            }

            EXPECT_TRUE (reply->startsWith ("ok")) << line << ": " << *reply;
            return *reply;
        }

        /** Opens the editor and waits until its window has settled at its size and, under a
            window manager, in its frame, where the X server shows it and where the tool (which
            crops the screenshots there) believes it is agree, and as the active window: a
            window manager that gives a new window the keyboard only after the first click would
            take it from the editor then, and close the menu that click opened. */
        juce::Point<int> open()
        {
            command ("open");
            command ("wait 400");

            if (windowManager != WindowManager::none)
            {
                const auto settled = waitFor ([&]
                {
                    const auto shown = windowsNamed (toolWindowTitle);
                    return queries->isManaged (toolWindowTitle) && queries->isActive (toolWindowTitle)
                        && shown.size() == 1 && shown.getFirst().getPosition() == where();
                });

                if (! settled)
                    ADD_FAILURE() << "the window manager did not settle the editor's window in its frame";
            }

            origin = where();
            return windowSize();
        }

        /** Where the tool's window shows the editor's top-left corner on the screen. */
        juce::Point<int> where()
        {
            const auto reply = juce::StringArray::fromTokens (command ("where"), " ", "");
            return { reply[1].getIntValue(), reply[2].getIntValue() };
        }

        /** Where a point of the editor's canvas at a size's scale lies on the screen, for the
            window as open() left it. */
        juce::Point<int> onScreen (float x, float y, float scale) const
        {
            return origin + EditorWindow::onScreen (x, y, scale);
        }

        /** A point of the editor's window (as in its screenshots) on the screen. */
        juce::Point<int> inWindow (juce::Point<int> p) const { return origin + p; }

        /** An area of the editor's window (as in its screenshots) on the screen. */
        juce::Rectangle<int> inWindow (juce::Rectangle<int> area) const { return area + origin; }

        juce::Point<int> windowSize()
        {
            const auto reply = juce::StringArray::fromTokens (command ("size"), " ", "");
            return { reply[1].getIntValue(), reply[2].getIntValue() };
        }

        /** The parameter as the host sees it: its normalised value and its text. */
        float value (const juce::String& parameterName)
        {
            return juce::StringArray::fromTokens (command ("get " + parameterName), " ", "")[1].getFloatValue();
        }

        juce::String text (const juce::String& parameterName)
        {
            return command ("get " + parameterName).fromFirstOccurrenceOf (" ", false, false)
                                                   .fromFirstOccurrenceOf (" ", false, false);
        }

        /** The change gestures the host has seen on the parameter since the plug-in was loaded:
            how many began and how many ended. */
        std::pair<int, int> gestures (const juce::String& parameterName)
        {
            const auto reply = juce::StringArray::fromTokens (command ("gestures " + parameterName), " ", "");
            return { reply[1].getIntValue(), reply[2].getIntValue() };
        }

        void set (const juce::String& parameterName, float normalised)
        {
            command ("set " + juce::String (normalised, 6) + " " + parameterName);
        }

        /** Takes a screenshot of the window, keeps it as <session>-<name>.png and returns it. */
        juce::Image screenshot (const juce::String& name)
        {
            return shoot ("shot", name);
        }

        /** The whole screen, for windows of the plug-in outside the editor's (dialogs, menus);
            kept as <session>-<name>.png. */
        juce::Image screenshotOfScreen (const juce::String& name)
        {
            command ("wait 200");   // pending repaints land
            return shoot ("screen", name);
        }

        /** Runs xdotool on the session's display with these arguments. */
        void xdotool (const juce::StringArray& arguments)
        {
            juce::StringArray all { "xdotool" };
            all.addArray (arguments);
            Child x;
            ASSERT_TRUE (x.start (all, { "DISPLAY=" + display }, false));
            EXPECT_EQ (x.waitForExit (20000), 0) << all.joinIntoString (" ");
        }

        /** Has the X server ask every window to draw itself again, whole (xrefresh): what the
            window shows afterwards is what its state draws, whatever it showed before. */
        void redrawEverything()
        {
            Child x;
            ASSERT_TRUE (x.start ({ "xrefresh" }, { "DISPLAY=" + display }, false)) << "xrefresh is in tools/install_dependencies.sh";
            EXPECT_EQ (x.waitForExit (20000), 0) << "xrefresh";
        }

        void moveTo (juce::Point<int> p) { xdotool ({ "mousemove", juce::String (p.x), juce::String (p.y), "sleep", "0.15" }); }

        void click (juce::Point<int> p, int button = 1)
        {
            moveTo (p);
            xdotool ({ "click", juce::String (button), "sleep", "0.2" });
        }

        void doubleClick (juce::Point<int> p)
        {
            moveTo (p);
            xdotool ({ "click", "--repeat", "2", "--delay", "80", "1", "sleep", "0.3" });
        }

        /** A press, a movement in steps, and a release, as a hand drags. */
        void drag (juce::Point<int> from, juce::Point<int> by, int steps = 10)
        {
            moveTo (from);
            juce::StringArray moves { "mousedown", "1", "sleep", "0.1" };
            for (int i = 0; i < steps; ++i)
                moves.addArray ({ "mousemove_relative", "--", juce::String (by.x / steps), juce::String (by.y / steps),
                                  "sleep", "0.03" });
            moves.addArray ({ "sleep", "0.1", "mouseup", "1", "sleep", "0.2" });
            xdotool (moves);
        }

        /** The windows named name on the display that are showing (JUCE's popup menus are
            "menu"), where they lie on the screen. */
        juce::Array<juce::Rectangle<int>> windowsNamed (const juce::String& name)
        {
            return queries != nullptr ? queries->windowsNamed (name) : juce::Array<juce::Rectangle<int>>();
        }

        //==============================================================================
        // On a loaded machine, and far more in a sanitizer build, a window can take seconds to
        // map and draw and a click's effect seconds to land: the waits below look again and
        // again until what they wait for holds, and give up only after a generous time. A look
        // itself starts xdotool or ImageMagick, which can take seconds there too.
        static constexpr int generousWaitMs = 60000;

        /** Looks until the condition holds or the time is up; whether it held. */
        template <typename Condition>
        bool waitFor (Condition&& condition, int timeoutMs = generousWaitMs)
        {
            const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

            for (;;)
            {
                if (condition())
                    return true;
                if (juce::Time::getMillisecondCounter() > deadline)
                    return false;
                juce::Thread::sleep (100);
            }
        }

        /** The windows of that name once at least count show, at a place and size that held
            for two looks in a row (a window can be mapped before it is moved to its place). */
        juce::Array<juce::Rectangle<int>> waitForWindows (const juce::String& name, int count = 1, int timeoutMs = generousWaitMs)
        {
            juce::Array<juce::Rectangle<int>> previous, found;

            if (waitFor ([&]
                         {
                             previous = std::exchange (found, windowsNamed (name));
                             return found.size() >= count && found == previous;
                         }, timeoutMs))
                return found;

            ADD_FAILURE() << "no " << count << " window(s) named " << name << " settled in " << timeoutMs << " ms";
            return {};
        }

        /** Whether no window of that name shows any more, given time to go. */
        bool waitForNoWindows (const juce::String& name, int timeoutMs = generousWaitMs)
        {
            return waitFor ([&] { return windowsNamed (name).isEmpty(); }, timeoutMs);
        }

        /** JUCE's pop-up menus once one more than alreadyOpen shows and the new ones are drawn:
            a click on a menu that is mapped but not yet painted lands on a window that is still
            being set up. (The menus already open are not looked at again: the one the pointer
            rests on has a highlighted row.) */
        juce::Array<juce::Rectangle<int>> waitForMenus (const juce::Array<juce::Rectangle<int>>& alreadyOpen = {},
                                                        int timeoutMs = generousWaitMs)
        {
            const auto count = alreadyOpen.size() + 1;
            auto menus = waitForWindows ("menu", count, timeoutMs);
            if (menus.isEmpty())
                return menus;

            const auto drawn = waitFor ([&]
            {
                const auto screen = screenshotOfScreen ("menu-drawn");
                for (const auto& menu : menus)
                    if (! alreadyOpen.contains (menu) && ! looksLikeADrawnMenu (screen, menu))
                        return false;
                return true;
            }, timeoutMs);

            if (! drawn)
                ADD_FAILURE() << "a menu window showed but was not drawn in " << timeoutMs << " ms";

            return waitForWindows ("menu", count, timeoutMs);
        }

        /** Picks the item of an open pop-up menu at this point as a hand does: the pointer rests
            on the item first, a while after the menu opened (JUCE takes no release within its
            first quarter second, as a release left over from the press that opened it), then a
            press and a release. */
        void chooseFromMenu (juce::Point<int> item)
        {
            moveTo (item);
            juce::Thread::sleep (400);
            xdotool ({ "mousedown", "1", "sleep", "0.1", "mouseup", "1", "sleep", "0.2" });
        }

        /** Whether an area of the screen shows a menu's flat background all along just inside
            its edge, with something drawn on it (the items' text) within: what shows through
            a mapped but unpainted window is the editor or the bare screen, never both. */
        static bool looksLikeADrawnMenu (const juce::Image& screen, juce::Rectangle<int> menu)
        {
            const auto inner = menu.reduced (3).getIntersection (screen.getBounds());
            if (inner.getWidth() < 8 || inner.getHeight() < 8)
                return false;

            const auto ground = screen.getPixelAt (inner.getX(), inner.getY());
            const auto near = [&] (juce::Colour c)
            {
                return std::abs (c.getRed() - ground.getRed()) + std::abs (c.getGreen() - ground.getGreen())
                     + std::abs (c.getBlue() - ground.getBlue()) <= 24;
            };

            int ring = 0, even = 0, ink = 0;
            for (int y = inner.getY(); y < inner.getBottom(); ++y)
                for (int x = inner.getX(); x < inner.getRight(); ++x)
                {
                    const auto c = screen.getPixelAt (x, y);
                    if (y == inner.getY() || y == inner.getBottom() - 1 || x == inner.getX() || x == inner.getRight() - 1)
                    {
                        ++ring;
                        even += near (c) ? 1 : 0;
                    }
                    else
                    {
                        ink += std::abs (c.getBrightness() - ground.getBrightness()) > 0.25f ? 1 : 0;
                    }
                }

            return even * 10 >= ring * 9 && ink >= 10;
        }

        /** The settings file the editor inside the tool reads and writes. */
        static juce::File settingsFile()
        {
            const juce::String config (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}));
            return juce::File (config).getChildFile ("Kestrune").getChildFile ("Kestrune Morvek")
                                      .getChildFile ("plugin.settings");
        }

        static juce::File shotsFolder()
        {
            juce::File folder (MORVEK_WINDOW_SHOTS_DIR);
            folder.createDirectory();
            return folder;
        }

        const juce::String& getDisplay() const noexcept { return display; }

        /** The title of the tool's window: the plug-in's name, as hosts title its window. */
        static constexpr const char* toolWindowTitle = "Kestrune Morvek";

    private:
        static void writeSettings (const juce::String& text)
        {
            const auto file = settingsFile();
            ASSERT_TRUE (file.getParentDirectory().createDirectory());
            ASSERT_TRUE (file.replaceWithText (text));
        }

        /** The tool gives import a minute; its reply comes after that and the settling pause. */
        static constexpr int screenshotReplyMs = 90000;

        juce::Image shoot (const juce::String& commandName, const juce::String& name)
        {
            const auto file = shotsFolder().getChildFile (sessionName + "-" + name + ".png");
            file.deleteFile();

            // the tool puts the file in place only once it is whole
            juce::Image image;
            if (command (commandName + " " + file.getFullPathName(), screenshotReplyMs).startsWith ("ok"))
                image = juce::ImageFileFormat::loadFrom (file);

            EXPECT_TRUE (image.isValid()) << "no screenshot in " << file.getFullPathName();
            return image.convertedToFormat (juce::Image::RGB);
        }

        void startServer()
        {
            int fds[2];
            if (pipe2 (fds, O_CLOEXEC) != 0)
            {
                ADD_FAILURE() << "no pipe for the X server";
                return;
            }

            // the server names the free display it took on descriptor 200
            const bool ok = server.start ({ "Xvfb", "-displayfd", "200", "-screen", "0", "1400x1000x24", "-nolisten", "tcp" },
                                          {}, false, fds[1]);
            close (fds[1]);

            if (ok)
            {
                juce::String number;
                const auto deadline = juce::Time::getMillisecondCounter() + 20000;
                char c = 0;

                while (juce::Time::getMillisecondCounter() < deadline)
                {
                    pollfd p { fds[0], POLLIN, 0 };
                    if (poll (&p, 1, 1000) > 0 && read (fds[0], &c, 1) == 1)
                    {
                        if (c == '\n')
                            break;
                        number << juce::String::charToString (c);
                    }
                }

                if (number.containsOnly ("0123456789") && number.isNotEmpty())
                    display = ":" + number;
            }

            close (fds[0]);

            if (display.isEmpty())
                ADD_FAILURE() << "no X server started (Xvfb is in tools/install_dependencies.sh)";
        }

        /** Starts openbox on the session's server and waits until it has taken charge; whether
            it did. Its files (a log, a cache) go to the test process's private home. */
        bool startWindowManager()
        {
            if (! windowManagerProcess.start ({ "openbox", "--sm-disable" }, { "DISPLAY=" + display }, false))
            {
                ADD_FAILURE() << "openbox did not start (it is in tools/install_dependencies.sh)";
                return false;
            }

            if (waitFor ([&] { return queries->windowManagerIsRunning(); }))
                return true;

            ADD_FAILURE() << "openbox did not take charge of the X server";
            return false;
        }

        juce::String sessionName;
        juce::String display;
        WindowManager windowManager;
        Child server, windowManagerProcess, tool;
        std::unique_ptr<DisplayQueries> queries;
        juce::Point<int> origin;
        bool started = false;
    };
}
