// The built plug-in's editor in a real window, as a host shows it: loads the VST3 through
// JUCE's VST3 hosting, feeds it audio in real time so its meters and animation run, and puts
// its editor in a window of its own, as a host's plug-in window with a title bar, asking for the
// top-left corner of the screen. Tests drive the window with
// xdotool and talk to this program on its standard input, one command a line; each command
// gets one line back on standard output, "ok ..." or "error ...".
//
//   morvek-editor-window <plug-in.vst3>
//
// Commands:
//   open | close            open the editor in its window, or close it (the plug-in stays)
//   size                    "ok <width> <height>": the window's size now
//   where                   "ok <x> <y>": where the editor's top-left corner is on the screen now
//   shot <file.png>         a screenshot of the window (ImageMagick's import), after a pause
//                           in which pending repaints land; the file appears only once whole
//   screen <file.png>       the same of the whole screen (dialogs, menus)
//   get <parameter name>    "ok <normalised value> <text>": the parameter as the host sees it
//   set <value> <name>      host automation: the normalised value, as a host's automation sets it
//   gestures <name>         "ok <begins> <ends>": the change gestures the host has seen on the
//                           parameter since the plug-in was loaded
//   audio <amplitude>       the peak of the sine fed to the plug-in (0 for silence)
//   audio <amplitude> noise the same peak of white noise in hits, so the meters keep moving
//   automate on | off       a thread that moves every parameter at random, as automation does
//   wait <milliseconds>     replies after the time, the message loop running meanwhile
//   usage                   "ok <seconds> <cpu seconds> <voluntary> <involuntary>": a steady
//                           clock, and the CPU time and context switches of this process's
//                           threads so far (getrusage), for measuring what an open editor costs
//   quit
//
// Needs an X display (DISPLAY). On a bare X server the window stays exactly where it is put, at
// the screen's corner; a window manager frames it and places it itself, so the editor's place
// on the screen is asked for ("where") rather than assumed.

#include "tests/support/XServer.h"
#include "tools/Vst3Loading.h"
#include "tools/WindowPlace.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;
    constexpr int settleMs = 150;   // before a screenshot: the plug-in's 33 ms timers and repaints
    constexpr int importTimeoutMs = 60000;   // a loaded machine can take many seconds over one
    constexpr double hitsPerSecond = 4.0;    // the noise: a drum-like hit every quarter second,
    constexpr double hitDecayPerSample = 0.9995;   // each falling away by about 50 dB before the next

    void reply (const juce::String& line)
    {
        std::cout << line << std::endl;
    }

    /** A window asking for the top-left corner, holding the editor and as large as it, titled
        with the plug-in's name and with a title bar that a window manager draws (a bare X
        server draws none), as hosts show a plug-in. */
    class EditorWindow : public juce::Component,
                         private juce::ComponentListener
    {
    public:
        explicit EditorWindow (std::unique_ptr<juce::AudioProcessorEditor> e)
            : editor (std::move (e))
        {
            setOpaque (true);
            addAndMakeVisible (*editor);
            editor->addComponentListener (this);
            setName (editor->getAudioProcessor()->getName());
            setBounds (0, 0, juce::jmax (1, editor->getWidth()), juce::jmax (1, editor->getHeight()));
            addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            setVisible (true);
            toFront (true);
        }

        ~EditorWindow() override
        {
            editor->removeComponentListener (this);
            editor.reset();
            removeFromDesktop();
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    private:
        void componentMovedOrResized (juce::Component& c, bool, bool wasResized) override
        {
            if (wasResized)
                setSize (juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()));
        }

        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    /** Blocks of a sine through the plug-in at the pace of real time, on a thread of its own. */
    class AudioFeed : public juce::Thread
    {
    public:
        explicit AudioFeed (juce::AudioPluginInstance& p) : juce::Thread ("audio"), plugin (p) { startThread(); }
        ~AudioFeed() override { stopThread (2000); }

        void run() override
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            juce::Random random (1);
            double phase = 0.0, envelope = 0.0;
            int untilHit = 0;
            const auto blockMs = 1000.0 * blockSize / sampleRate;
            auto next = juce::Time::getMillisecondCounterHiRes();

            while (! threadShouldExit())
            {
                const auto a = amplitude.load();
                const auto inHits = noise.load();

                for (int i = 0; i < blockSize; ++i)
                {
                    float s;

                    if (inHits)
                    {
                        if (--untilHit <= 0)
                        {
                            untilHit = (int) (sampleRate / hitsPerSecond);
                            envelope = 1.0;
                        }

                        s = (float) (a * envelope * (2.0 * random.nextDouble() - 1.0));
                        envelope *= hitDecayPerSample;
                    }
                    else
                    {
                        s = (float) (a * std::sin (phase));
                        phase += juce::MathConstants<double>::twoPi * 220.0 / sampleRate;
                    }

                    buffer.setSample (0, i, s);
                    buffer.setSample (1, i, s);
                }

                plugin.processBlock (buffer, midi);

                next += blockMs;
                const auto wait = next - juce::Time::getMillisecondCounterHiRes();
                if (wait > 0)
                    juce::Thread::wait ((int) wait);
                else
                    next = juce::Time::getMillisecondCounterHiRes();
            }
        }

        std::atomic<double> amplitude { 0.5 };
        std::atomic<bool> noise { false };

    private:
        juce::AudioPluginInstance& plugin;
    };

    /** Moves every parameter at random, as a host's automation does. */
    class Automation : public juce::Thread
    {
    public:
        explicit Automation (juce::AudioPluginInstance& p) : juce::Thread ("automation"), plugin (p) { startThread(); }
        ~Automation() override { stopThread (2000); }

        void run() override
        {
            juce::Random random (1);
            const auto& parameters = plugin.getParameters();

            while (! threadShouldExit())
            {
                auto* p = parameters[random.nextInt (parameters.size())];

                // the host's own bypass is left alone, or the plug-in would stop running
                if (p != plugin.getBypassParameter())
                    p->setValue (random.nextFloat());

                wait (2);
            }
        }

    private:
        juce::AudioPluginInstance& plugin;
    };

    /** Reads commands on a thread of its own and runs each on the message thread. */
    class CommandReader : public juce::Thread
    {
    public:
        explicit CommandReader (std::function<void (juce::String)> run) : juce::Thread ("commands"), runCommand (std::move (run))
        {
            startThread();
        }

        ~CommandReader() override { stopThread (100); }

        void run() override
        {
            std::string line;

            while (! threadShouldExit() && std::getline (std::cin, line))
            {
                const auto command = juce::String (line).trim();
                juce::MessageManager::callAsync ([this, command] { runCommand (command); });

                if (command == "quit")
                    return;
            }

            // the test went away: leave as if told to
            juce::MessageManager::callAsync ([this] { runCommand ("quit"); });
        }

    private:
        std::function<void (juce::String)> runCommand;
    };

    /** The begin and end of every change gesture the plug-in reports, by parameter index. */
    class GestureCount : private juce::AudioProcessorListener
    {
    public:
        explicit GestureCount (juce::AudioProcessor& p) : processor (p), counts ((size_t) p.getParameters().size())
        {
            processor.addListener (this);
        }

        ~GestureCount() override { processor.removeListener (this); }

        std::pair<int, int> of (int index) const
        {
            const auto& c = counts[(size_t) index];
            return { c.begins.load(), c.ends.load() };
        }

    private:
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
        {
            if (juce::isPositiveAndBelow (index, (int) counts.size()))
                ++counts[(size_t) index].begins;
        }

        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
        {
            if (juce::isPositiveAndBelow (index, (int) counts.size()))
                ++counts[(size_t) index].ends;
        }

        struct Counts { std::atomic<int> begins { 0 }, ends { 0 }; };

        juce::AudioProcessor& processor;
        std::vector<Counts> counts;
    };

    class Session
    {
    public:
        explicit Session (std::unique_ptr<juce::AudioPluginInstance> p)
            : plugin (std::move (p)), feed (*plugin), gestureCount (*plugin)
        {
        }

        ~Session()
        {
            automation.reset();
            window.reset();
        }

        void run (const juce::String& line)
        {
            const auto command = line.upToFirstOccurrenceOf (" ", false, false);
            const auto rest = line.fromFirstOccurrenceOf (" ", false, false).trim();

            if (command == "open")            open();
            else if (command == "close")      { window.reset(); reply ("ok"); }
            else if (command == "size")       size();
            else if (command == "where")      where();
            else if (command == "shot")       shot (rest, false);
            else if (command == "screen")     shot (rest, true);
            else if (command == "get")        get (rest);
            else if (command == "set")        set (rest);
            else if (command == "gestures")   gestures (rest);
            else if (command == "audio")      audio (rest);
            else if (command == "automate")   automate (rest == "on");
            else if (command == "wait")       later (rest.getIntValue(), [] { reply ("ok"); });
            else if (command == "usage")      usage();
            else if (command == "quit")       quit();
            else if (command.isNotEmpty())    reply ("error unknown command " + command);
        }

    private:
        void open()
        {
            if (window == nullptr)
            {
                std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());

                if (editor == nullptr)
                {
                    reply ("error the plug-in made no editor");
                    return;
                }

                window = std::make_unique<EditorWindow> (std::move (editor));
            }

            size();
        }

        void size()
        {
            if (window == nullptr)
                reply ("error no editor open");
            else
                reply ("ok " + juce::String (window->getWidth()) + " " + juce::String (window->getHeight()));
        }

        void where()
        {
            const auto area = window != nullptr ? windowAreaOnScreen (*window) : juce::Rectangle<int>();

            if (area.isEmpty())
                reply ("error no editor open");
            else
                reply ("ok " + juce::String (area.getX()) + " " + juce::String (area.getY()));
        }

        void shot (const juce::String& path, bool wholeScreen)
        {
            if ((window == nullptr && ! wholeScreen) || path.isEmpty())
            {
                reply ("error no editor open, or no file named");
                return;
            }

            later (settleMs, [this, path, wholeScreen]
            {
                if (window == nullptr && ! wholeScreen)
                {
                    reply ("error the editor closed");
                    return;
                }

                // written under another name and renamed once whole: a test that gave up
                // waiting must never read half a file
                const juce::File target (path);
                const auto partial = target.getSiblingFile (target.getFileName() + ".part");
                juce::StringArray arguments { "import", "-window", "root" };

                if (! wholeScreen)
                {
                    const auto area = windowAreaOnScreen (*window);

                    if (area.isEmpty())
                    {
                        reply ("error the window is not on the screen");
                        return;
                    }

                    arguments.addArray ({ "-crop", juce::String (area.getWidth()) + "x" + juce::String (area.getHeight())
                                                     + "+" + juce::String (area.getX()) + "+" + juce::String (area.getY()),
                                          "+repage" });
                }

                arguments.add ("png:" + partial.getFullPathName());

                juce::ChildProcess import;
                const bool whole = import.start (arguments) && import.waitForProcessToFinish (importTimeoutMs)
                                && import.getExitCode() == 0;

                if (! whole)
                    import.kill();

                if (whole && partial.moveFileTo (target))
                {
                    reply ("ok");
                }
                else
                {
                    partial.deleteFile();
                    reply ("error import failed");
                }
            });
        }

        juce::AudioProcessorParameter* parameterNamed (const juce::String& name)
        {
            for (auto* p : plugin->getParameters())
                if (p->getName (100) == name)
                    return p;

            return nullptr;
        }

        void get (const juce::String& name)
        {
            if (auto* p = parameterNamed (name))
                reply ("ok " + juce::String (p->getValue(), 6) + " " + p->getCurrentValueAsText());
            else
                reply ("error no parameter " + name);
        }

        void set (const juce::String& arguments)
        {
            const auto value = arguments.upToFirstOccurrenceOf (" ", false, false).getFloatValue();
            const auto name = arguments.fromFirstOccurrenceOf (" ", false, false).trim();

            if (auto* p = parameterNamed (name))
            {
                p->setValue (juce::jlimit (0.0f, 1.0f, value));
                reply ("ok");
            }
            else
            {
                reply ("error no parameter " + name);
            }
        }

        void audio (const juce::String& arguments)
        {
            const auto kind = arguments.fromFirstOccurrenceOf (" ", false, false).trim();

            if (kind.isNotEmpty() && kind != "noise")
            {
                reply ("error no such audio " + kind);
                return;
            }

            feed.noise.store (kind == "noise");
            feed.amplitude.store (arguments.getDoubleValue());
            reply ("ok");
        }

        static void usage()
        {
            rusage own {};
            getrusage (RUSAGE_SELF, &own);

            const auto seconds = [] (timeval t) { return (double) t.tv_sec + 1.0e-6 * (double) t.tv_usec; };
            const auto now = std::chrono::duration<double> (std::chrono::steady_clock::now().time_since_epoch()).count();

            reply ("ok " + juce::String (now, 6) + " " + juce::String (seconds (own.ru_utime) + seconds (own.ru_stime), 6)
                   + " " + juce::String ((juce::int64) own.ru_nvcsw) + " " + juce::String ((juce::int64) own.ru_nivcsw));
        }

        void gestures (const juce::String& name)
        {
            if (auto* p = parameterNamed (name))
            {
                const auto [begins, ends] = gestureCount.of (p->getParameterIndex());
                reply ("ok " + juce::String (begins) + " " + juce::String (ends));
            }
            else
            {
                reply ("error no parameter " + name);
            }
        }

        void automate (bool on)
        {
            if (on && automation == nullptr)
                automation = std::make_unique<Automation> (*plugin);
            else if (! on)
                automation.reset();

            reply ("ok");
        }

        void later (int ms, std::function<void()> then)
        {
            juce::Timer::callAfterDelay (juce::jmax (0, ms), std::move (then));
        }

        void quit()
        {
            automation.reset();
            window.reset();
            reply ("ok");
            juce::MessageManager::getInstance()->stopDispatchLoop();
        }

        std::unique_ptr<juce::AudioPluginInstance> plugin;
        AudioFeed feed;
        GestureCount gestureCount;
        std::unique_ptr<Automation> automation;
        std::unique_ptr<EditorWindow> window;
    };

    int fail (const juce::String& message)
    {
        std::cerr << "morvek-editor-window: " << message << std::endl;
        return 1;
    }
}

int main (int argc, char* argv[])
{
    if (argc < 2)
        return fail ("usage: morvek-editor-window <plug-in.vst3>");

    // a broken X or pipe connection comes back as a failed write, as in real hosts
    std::signal (SIGPIPE, SIG_IGN);

    nameWindowManagerAtoms();
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::String error;
    auto plugin = loadVst3ForStereo (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]), sampleRate, blockSize, error);

    if (plugin == nullptr)
        return fail (error);

    {
        Session session (std::move (plugin));
        CommandReader reader ([&session] (juce::String line) { session.run (line); });
        reply ("ready");
        juce::MessageManager::getInstance()->runDispatchLoop();
    }

    return 0;
}
