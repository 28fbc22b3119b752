#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include "support/AllocationCounter.h"

// The zero-allocation checks are only as good as the counter: it must see both
// operator new and the malloc that JUCE's buffers use.
TEST (AllocationCounter, SeesNewAndMalloc)
{
    {
        ScopedAllocationCounter counter;
        auto v = std::make_unique<std::vector<int>> (100);
        EXPECT_GE (counter.getCount(), 2u);
    }
    {
        ScopedAllocationCounter counter;
        juce::AudioBuffer<float> buffer (2, 512);
        EXPECT_GE (counter.getCount(), 1u);
    }
}
