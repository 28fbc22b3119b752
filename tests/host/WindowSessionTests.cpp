// The window tests' own harness: what it leaves behind when a test process dies.

#include "support/EditorWindowSession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    /** Whether the process is gone, or ended and only waiting to be reaped. */
    bool hasEnded (pid_t pid)
    {
        std::ifstream stat ("/proc/" + std::to_string (pid) + "/stat");
        std::string pidText, name, state;
        return ! (stat >> pidText >> name >> state) || state == "Z";
    }

    bool runs (pid_t pid, const std::string& program)
    {
        std::ifstream comm ("/proc/" + std::to_string (pid) + "/comm");
        std::string name;
        return (comm >> name) && name == program;
    }
}

// A sanitizer or a crash ends a test process without its destructors. An X server or window
// tool that outlived it would keep ctest's output open, and ctest would wait for it to the end
// of its time-out.
TEST (WindowSession, AChildEndsWithAProcessThatDiesWithoutItsDestructors)
{
    int fds[2];
    ASSERT_EQ (pipe (fds), 0);

    const auto testProcess = fork();
    ASSERT_GE (testProcess, 0);

    if (testProcess == 0)
    {
        close (fds[0]);
        auto* child = new EditorWindow::Child();   // never destroyed: the process just ends
        pid_t pid = child->start ({ "sleep", "600" }, {}, false) ? child->getPid() : -1;

        // as a server would be: started and running by the time the test process dies
        for (int i = 0; i < 500 && pid > 0 && ! runs (pid, "sleep"); ++i)
            usleep (10000);

        [[maybe_unused]] const auto written = write (fds[1], &pid, sizeof (pid));
        _exit (1);
    }

    close (fds[1]);
    pid_t child = -1;
    ASSERT_EQ (read (fds[0], &child, sizeof (child)), (ssize_t) sizeof (child));
    close (fds[0]);
    waitpid (testProcess, nullptr, 0);
    ASSERT_GT (child, 0) << "the child did not start";

    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    while (! hasEnded (child) && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (20);

    EXPECT_TRUE (hasEnded (child)) << "the child outlived the process that started it";

    if (! hasEnded (child))
        kill (child, SIGKILL);
}
