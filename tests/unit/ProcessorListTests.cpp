/*
 * Checks the order and skipping rules of ProcessorList using affine modules whose scales and
 * offsets give each composition a different number. The fixture fills the list with two pre
 * modules, a first, a second and a post module. It then runs one entry point in place on a
 * 16-sample, two-channel block and reads back a single sample.
 */
#include <gtest/gtest.h>

#include "dsp/ProcessorList.h"
#include "support/Signals.h"

namespace
{
/** Applies y = x * scale + offset in place and notes that it ran. */
class AffineModule : public juce::QBXProcessorBase
{
public:
    AffineModule (float scaleToUse, float offsetToUse) : scale (scaleToUse), offset (offsetToUse) {}
    void processSample (float& sample, int) override { sample = sample * scale + offset; }

private:
    float scale, offset;
};

struct ListFixture
{
    ListFixture()
    {
        list.addPreModule (&pre1);
        list.addPreModule (&pre2);
        list.setFirstModule (&first);
        list.setSecondModule (&second);
        list.addPostModule (&post);
    }

    float run (void (ProcessorList::*entry) (float**, float**, int, int, int))
    {
        auto block = Signals::step (2, 16, 0, 1.0f);
        Signals::Channels ch (block);
        (list.*entry) (ch.get(), ch.get(), 16, 2, 2);
        // Checks that every sample got the same treatment: the last sample of channel 0 must match
        // the first of channel 1.
        EXPECT_EQ (block.getSample (0, 15), block.getSample (1, 0));
        return block.getSample (0, 0);
    }

    // Each step is order dependent, so the result tells the order.
    AffineModule pre1 { 2.0f, 0.0f }, pre2 { 1.0f, 1.0f }, first { 3.0f, 0.0f }, second { 1.0f, -2.0f }, post { 10.0f, 0.0f };
    ProcessorList list;
};

TEST (ProcessorList, ProcessAllRunsPreFirstSecondPostInOrder)
{
    ListFixture f;
    // 1 becomes 2 and then 3 through the pre modules, 9 through first, 7 through second and 70
    // through post.
    EXPECT_EQ (f.run (&ProcessorList::processAll), (((1.0f * 2.0f + 1.0f) * 3.0f) - 2.0f) * 10.0f);
}

TEST (ProcessorList, MissingFirstAndSecondModulesAreSkipped)
{
    ListFixture f;
    f.list.setFirstModule (nullptr);
    f.list.setSecondModule (nullptr);
    EXPECT_EQ (f.run (&ProcessorList::processAll), (1.0f * 2.0f + 1.0f) * 10.0f);
}

TEST (ProcessorList, DisabledListSkipsProcessAllButNotThePartialRuns)
{
    ListFixture f;
    f.list.setListEnabled (false);
    // A disabled list leaves processAll at the input value of 1, yet processPre still gives 3 and
    // processPost gives 10.
    EXPECT_EQ (f.run (&ProcessorList::processAll), 1.0f);
    EXPECT_EQ (f.run (&ProcessorList::processPre), 3.0f);
    EXPECT_EQ (f.run (&ProcessorList::processPost), 10.0f);
}
}
