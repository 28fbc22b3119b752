// Test entry: JUCE's message system for the whole run, and a private home folder so no
// test ever writes into the real one.

#include "PrivateHome.h"
#include "XServer.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <csignal>

namespace
{
    class JuceEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            home = std::make_unique<PrivateHome> ("morvek-test-home");
            prepareDisplayLikeAHost();
            initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        }

        void TearDown() override
        {
            initialiser.reset();
            home.reset();
        }

    private:
        std::unique_ptr<PrivateHome> home;
        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
    };
}

int main (int argc, char** argv)
{
    // As real hosts do: a connection that breaks under us (the X server dropping the plug-in's
    // display connection on a loaded machine, say) must come back as a failed write, not end
    // the whole process.
    std::signal (SIGPIPE, SIG_IGN);

    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
    return RUN_ALL_TESTS();
}
