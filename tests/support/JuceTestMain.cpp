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
            nameWindowManagerAtoms();
            tolerateXErrorsAsHostsDo();
            initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        }

        void TearDown() override
        {
            initialiser.reset();
            display.reset();
            home.reset();
        }

        /** The first test of the process decides: JUCE has not opened its display yet. A
            process that runs many tests (a shard, run beside the other shards) opens windows
            whose focus any of them may need, so it always takes a server of its own. So does a
            process given no display: JUCE would open ":0.0", which on a machine running tests
            side by side is another test's own server, whose end would end this process too. */
        void startOwnXServerIfAsked (const std::string& testSuite)
        {
            const bool manyTests = ::testing::UnitTest::GetInstance()->test_to_run_count() > 1;
            const bool noDisplay = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty();

            if (firstTest && (manyTests || noDisplay || suitesWithOwnXServer().count (testSuite) > 0))
            {
                display = std::make_unique<PrivateXServer>();
                nameWindowManagerAtoms();
            }

            firstTest = false;
        }

    private:
        std::unique_ptr<PrivateHome> home;
        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
        std::unique_ptr<PrivateXServer> display;
        bool firstTest = true;
    };

    struct OwnXServerForWindowTests : ::testing::EmptyTestEventListener
    {
        explicit OwnXServerForWindowTests (JuceEnvironment& e) : environment (e) {}
        void OnTestStart (const ::testing::TestInfo& test) override { environment.startOwnXServerIfAsked (test.test_suite_name()); }

        JuceEnvironment& environment;
    };
}

int main (int argc, char** argv)
{
    // As real hosts do: a connection that breaks under us (the X server dropping the plug-in's
    // display connection on a loaded machine, say) must come back as a failed write, not end
    // the whole process.
    std::signal (SIGPIPE, SIG_IGN);

    ::testing::InitGoogleTest (&argc, argv);
    auto* environment = new JuceEnvironment();
    ::testing::AddGlobalTestEnvironment (environment);
    ::testing::UnitTest::GetInstance()->listeners().Append (new OwnXServerForWindowTests (*environment));
    return RUN_ALL_TESTS();
}
