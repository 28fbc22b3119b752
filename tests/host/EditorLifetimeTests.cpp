// The editors of the built plug-in, as a host opens and closes them: two instances with their
// editors showing at once, closed in either order, each while its audio runs and another
// thread automates it; and one editor opened and closed again and again. Sanitizer builds run
// these too, so a leak, a use after free or a race on the way shows there.

#include "support/HostWindow.h"
#include "support/HostedPlugin.h"
#include "support/MessageLoop.h"

#include <atomic>
#include <thread>

namespace
{
    /** A hosted instance with its audio running and its parameters automated from threads of
        their own, as in a host during playback. */
    struct RunningInstance
    {
        RunningInstance() : plugin (HostedPlugin::prepared (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo()))
        {
            if (plugin == nullptr)
                return;

            audio = std::thread ([this] {
                juce::AudioBuffer<float> buffer (2, 512);
                juce::Random random (3);
                while (! stop.load())
                {
                    for (int c = 0; c < 2; ++c)
                        for (int i = 0; i < 512; ++i)
                            buffer.setSample (c, i, random.nextFloat() * 2.4f - 1.2f);
                    HostedPlugin::process (*plugin, buffer);
                    std::this_thread::sleep_for (std::chrono::milliseconds (2));
                }
            });

            automation = std::thread ([this] {
                juce::Random random (4);
                const auto& parameters = plugin->getParameters();
                while (! stop.load())
                {
                    auto* p = parameters[random.nextInt (parameters.size())];
                    if (p != plugin->getBypassParameter())
                        p->setValueNotifyingHost (random.nextFloat());
                    std::this_thread::sleep_for (std::chrono::milliseconds (1));
                }
            });
        }

        ~RunningInstance()
        {
            stop.store (true);
            if (audio.joinable())
                audio.join();
            if (automation.joinable())
                automation.join();
        }

        std::unique_ptr<juce::AudioPluginInstance> plugin;
        std::atomic<bool> stop { false };
        std::thread audio, automation;
    };
}

TEST (EditorLifetime, TwoInstancesWithEditorsOpenClosedInEitherOrder)
{
    for (const bool firstClosesFirst : { true, false })
    {
        RunningInstance first, second;
        ASSERT_NE (first.plugin, nullptr);
        ASSERT_NE (second.plugin, nullptr);

        auto a = std::make_unique<HostWindow> (*first.plugin, 0);
        auto b = std::make_unique<HostWindow> (*second.plugin, 200);
        ASSERT_NE (a->editor, nullptr);
        ASSERT_NE (b->editor, nullptr);

        // the product's own editor at its saved size ("Medium" without a settings file)
        EXPECT_EQ (a->editor->getWidth(), 1170);
        EXPECT_EQ (b->editor->getHeight(), 598);
        runMessagesFor (300);

        (firstClosesFirst ? a : b).reset();
        runMessagesFor (300);

        // the instance whose editor stays open keeps drawing and running
        auto& open = firstClosesFirst ? *b : *a;
        EXPECT_TRUE (open.isShowing());
        open.repaint();
        runMessagesFor (200);

        (firstClosesFirst ? b : a).reset();
        runMessagesFor (100);
    }
}

TEST (EditorLifetime, OpenedClosedAndOpenedAgainWhileAudioRunsAndTheHostAutomates)
{
    RunningInstance instance;
    ASSERT_NE (instance.plugin, nullptr);

    for (int round = 0; round < 10; ++round)
    {
        auto window = std::make_unique<HostWindow> (*instance.plugin, 0);
        ASSERT_NE (window->editor, nullptr);
        runMessagesFor (40 + 15 * (round % 3));
    }

    // an editor whose window never showed closes as cleanly
    for (int round = 0; round < 3; ++round)
        std::unique_ptr<juce::AudioProcessorEditor> (instance.plugin->createEditorIfNeeded());
}
