// Several instances of the built plug-in in one host, each editor open: deleting any of them,
// in any order, with its editor open, closed first or never opened, leaves every other open
// editor repainting and taking the mouse. JUCE's VST3 hosting gives every view the same run
// loop, as Ardour does. Seen from the host's side, through the X server: what it shows of each
// window, and the pointer moved and pressed there (XTest).

// gtest before Xlib, whose macros (None, Bool) would break it
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_extra/juce_gui_extra.h>
#include <X11/extensions/XTest.h>

#include "support/EmbeddedEditorWindow.h"
#include "support/HostedPlugin.h"
#include "support/MessageLoop.h"
#include "support/XServer.h"
#include "ui/product/MorvekEditorLayout.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace juce;

namespace
{
    // windows of its own and the pointer: a server of its own keeps other tests' out
    const bool ownDisplay = useOwnXServerFor ("SeveralEditors");

    // Each host window shows only the editor's top left, where the Punch knob and its arc are,
    // and they stand side by side, so none covers another.
    constexpr int windowSpacing = 400, windowSide = 320;

    // A busy machine with sanitizers is slow; a frozen editor never catches up.
    constexpr int respondsWithinMs = 5000;

    /** The places watched, in canvas units: the knob's middle, where its pointer turns, and
        the top of the arc's ring around it, which changes only when the editor's tick moves
        the arc. */
    Point<float> knobCentre()
    {
        const auto& arc = MorvekEditorLayout::punchArc;   // centred on the knob
        return { arc.centreX(), arc.centreY() };
    }

    Rectangle<float> knobMiddle()
    {
        return Rectangle<float> (80.0f, 80.0f).withCentre (knobCentre());
    }

    Rectangle<float> arcTop()
    {
        constexpr float ringRadius = 62.0f;   // the middle of the arc's track, as the art draws it
        return Rectangle<float> (40.0f, 10.0f).withCentre (knobCentre() - Point<float> (0.0f, ringRadius));
    }

    /** What the X server shows of an area of the screen. */
    struct Picture
    {
        Rectangle<int> area;
        std::vector<uint32_t> pixels;

        /** The pixels of a part of the area that differ clearly from another picture's. */
        int changedIn (const Picture& other, Rectangle<int> part) const
        {
            int changed = 0;

            for (int y = part.getY(); y < part.getBottom(); ++y)
                for (int x = part.getX(); x < part.getRight(); ++x)
                {
                    const auto index = (size_t) ((y - area.getY()) * area.getWidth() + x - area.getX());
                    const auto a = pixels[index], b = other.pixels[index];
                    int difference = 0;

                    for (int shift : { 0, 8, 16 })
                        difference = jmax (difference, std::abs ((int) ((a >> shift) & 0xff) - (int) ((b >> shift) & 0xff)));

                    changed += difference > 48 ? 1 : 0;
                }

            return changed;
        }
    };

    /** The host's own connection to the X server, for what the screen shows and the pointer. */
    struct HostDisplay
    {
        HostDisplay() : display (XOpenDisplay (nullptr)) {}
        ~HostDisplay() { if (display != nullptr) XCloseDisplay (display); }

        Picture picture (Rectangle<int> area) const
        {
            Picture p { area, std::vector<uint32_t> ((size_t) (area.getWidth() * area.getHeight())) };

            if (auto* image = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                         (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap))
            {
                for (int y = 0; y < area.getHeight(); ++y)
                    for (int x = 0; x < area.getWidth(); ++x)
                        p.pixels[(size_t) (y * area.getWidth() + x)] = (uint32_t) XGetPixel (image, x, y);

                XDestroyImage (image);
            }

            return p;
        }

        /** Where a window's top left is on the screen. */
        Point<int> origin (::Window window) const
        {
            int x = 0, y = 0;
            ::Window child = 0;
            XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child);
            return { x, y };
        }

        void movePointer (Point<int> to) const
        {
            XTestFakeMotionEvent (display, -1, to.x, to.y, CurrentTime);
            XFlush (display);
            runMessagesFor (10);
        }

        void pressButton (bool down) const
        {
            XTestFakeButtonEvent (display, 1, down ? True : False, CurrentTime);
            XFlush (display);
            runMessagesFor (10);
        }

        /** A drag with the left button, in steps; then the pointer goes off every window, so
            no hint or bubble of the plug-in's covers another window. */
        void drag (Point<int> from, Point<int> by) const
        {
            movePointer (from);
            pressButton (true);

            for (int step = 1; step <= 4; ++step)
                movePointer (from + by * step / 4);

            pressButton (false);

            auto* screen = DefaultScreenOfDisplay (display);
            movePointer ({ WidthOfScreen (screen) - 1, HeightOfScreen (screen) - 1 });
        }

        ::Display* display;
    };

    /** A hosted instance, with its editor in a host window unless it never opened one. */
    struct Instance
    {
        Instance (int column, bool withEditor) : plugin (HostedPlugin::load())
        {
            if (plugin != nullptr && withEditor)
            {
                window = std::make_unique<HostWindow> (*plugin, column * windowSpacing);
                window->setSize (windowSide, windowSide);
            }
        }

        std::unique_ptr<AudioPluginInstance> plugin;
        std::unique_ptr<HostWindow> window;
    };

    /** Sets the Punch knob from the host and drags it through the window: the window must show
        the host's value, its arc moved by the editor's tick, and the host must see the drag. */
    void expectTheEditorResponds (const Instance& instance, const HostDisplay& screen)
    {
        ASSERT_NE (instance.window, nullptr);
        ASSERT_NE (instance.window->editor, nullptr);
        const auto pluginWindow = EmbeddedEditorWindow::waitForPluginWindow (*instance.window, screen.display);
        ASSERT_NE (pluginWindow, 0u) << "the plug-in's window never appeared in the host's";

        const auto origin = screen.origin (pluginWindow).toFloat();
        const auto scale = (float) instance.window->editor->getWidth() / (float) MorvekEditorLayout::canvasWidth;
        const auto onScreen = [&] (Rectangle<float> canvas) { return (canvas * scale + origin).getSmallestIntegerContainer(); };
        const auto knob = onScreen (knobMiddle()), arc = onScreen (arcTop());
        const auto watched = knob.getUnion (arc);

        auto* punch = HostedPlugin::parameter (*instance.plugin, "Punch");
        ASSERT_NE (punch, nullptr);

        const auto before = screen.picture (watched);
        const auto goingUp = punch->getValue() < 0.5f;
        punch->setValueNotifyingHost (goingUp ? 0.85f : 0.15f);

        // looked at every few refreshes, leaving the cores to the plug-in's drawing meanwhile
        auto nextLook = juce::Time::getMillisecondCounter();
        EXPECT_TRUE (pumpMessagesUntil ([&]
        {
            if (juce::Time::getMillisecondCounter() < nextLook)
                return false;

            nextLook = juce::Time::getMillisecondCounter() + 30;
            const auto now = screen.picture (watched);
            return now.changedIn (before, knob) > 50 && now.changedIn (before, arc) > 50;
        }, respondsWithinMs)) << "the knob and its arc never showed the value the host set";

        // a drag back towards the middle
        const auto set = punch->getValue();
        screen.drag ((knobCentre() * scale + origin).roundToInt(), { 0, goingUp ? 60 : -60 });

        EXPECT_TRUE (pumpMessagesUntil ([&]
        {
            return goingUp ? punch->getValue() < set - 0.05f : punch->getValue() > set + 0.05f;
        }, respondsWithinMs)) << "a drag on the knob did not reach the host: " << set << " stayed " << punch->getValue();
    }

    enum class How { editorOpen, editorClosedFirst, editorNeverOpened };

    struct Deletion
    {
        int instance;
        How how;
    };

    struct Case
    {
        const char* name;
        int instances;
        std::vector<Deletion> deletions;
    };

    const Case cases[] {
        { "the second of two, its editor open",                      2, { { 1, How::editorOpen } } },
        { "the first of two, its editor closed first",               2, { { 0, How::editorClosedFirst } } },
        { "of three: the middle, then the first closed first",       3, { { 1, How::editorOpen }, { 0, How::editorClosedFirst } } },
        { "of three: the last closed first, then the first",         3, { { 2, How::editorClosedFirst }, { 0, How::editorOpen } } },
        { "of three: the middle never opened, then the last",        3, { { 1, How::editorNeverOpened }, { 2, How::editorOpen } } },
    };
}

TEST (SeveralEditors, DeletingAnyInstanceInAnyOrderLeavesEveryOtherEditorRepaintingAndTakingTheMouse)
{
    HostDisplay screen;
    ASSERT_NE (screen.display, nullptr);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<std::unique_ptr<Instance>> instances;

        for (int i = 0; i < c.instances; ++i)
        {
            const auto neverOpened = std::any_of (c.deletions.begin(), c.deletions.end(), [i] (const Deletion& d)
                                                  { return d.instance == i && d.how == How::editorNeverOpened; });
            instances.push_back (std::make_unique<Instance> (i, ! neverOpened));
            ASSERT_NE (instances.back()->plugin, nullptr);
        }

        // every editor works before anything goes
        for (auto& instance : instances)
            if (instance->window != nullptr)
                expectTheEditorResponds (*instance, screen);

        for (const auto& deletion : c.deletions)
        {
            auto& gone = instances[(size_t) deletion.instance];

            if (deletion.how == How::editorClosedFirst)
            {
                gone->window.reset();
                runMessagesFor (200);
            }

            // as a host deletes an instance whose editor is open: the editor goes first, at once
            gone.reset();
            runMessagesFor (100);

            for (auto& instance : instances)
                if (instance != nullptr && instance->window != nullptr)
                    expectTheEditorResponds (*instance, screen);
        }
    }
}
