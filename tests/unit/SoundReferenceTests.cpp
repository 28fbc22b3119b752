// The product's sound stays what it was: every case of the render table, played through
// processBlock with the code under test, against the renders the reference code made.
// A change meant to leave the sound alone (a faster form of the same arithmetic, a
// refactoring) keeps every sample within -120 dB of full scale of the reference.

#include <gtest/gtest.h>

#include "support/ChainRenders.h"

#include <cmath>

namespace
{
    constexpr float largestDifference = 1.0e-6f; // -120 dB re full scale

    juce::File referenceFile()
    {
        return juce::File (MORVEK_REFERENCE_DIR).getChildFile ("chain-renders.bin");
    }

    float decibels (float v)
    {
        return v > 0.0f ? 20.0f * std::log10 (v) : -999.0f;
    }
}

TEST (SoundReference, EveryCaseMatchesTheReferenceRenders)
{
    const auto references = ChainRenders::read (referenceFile());
    const auto cases = ChainRenders::cases();

    ASSERT_FALSE (references.empty()) << "no references in " << referenceFile().getFullPathName();
    ASSERT_EQ (references.size(), cases.size())
        << "the render table changed: make the references again with tools/make_reference_renders.sh";

    float worst = 0.0f;

    for (size_t n = 0; n < cases.size(); ++n)
    {
        const auto& c = cases[n];
        const auto& reference = references[n];
        SCOPED_TRACE (c.name);

        ASSERT_EQ (reference.name, c.name) << "the render table changed: make the references again";

        const auto rendered = ChainRenders::render (c);
        ASSERT_EQ (rendered.getNumChannels(), reference.audio.getNumChannels());
        ASSERT_EQ (rendered.getNumSamples(), reference.audio.getNumSamples());

        float difference = 0.0f, peak = 0.0f;
        int where = -1, channel = -1;

        for (int ch = 0; ch < rendered.getNumChannels(); ++ch)
            for (int i = 0; i < rendered.getNumSamples(); ++i)
            {
                const float expected = reference.audio.getSample (ch, i);
                const float d = std::abs (rendered.getSample (ch, i) - expected);
                peak = std::max (peak, std::abs (expected));

                // a NaN anywhere counts as the largest difference there is
                if (! (d <= difference))
                {
                    difference = std::isnan (d) ? std::numeric_limits<float>::infinity() : d;
                    where = i;
                    channel = ch;
                }
            }

        // a silent reference would prove nothing about the stages
        EXPECT_GT (peak, 0.05f);
        EXPECT_LT (difference, largestDifference)
            << decibels (difference) << " dB at sample " << where << " of channel " << channel;
        worst = std::max (worst, difference);
    }

    RecordProperty ("largest_difference_db", juce::String (decibels (worst), 1).toStdString());
    std::cout << "largest difference over " << cases.size() << " cases: " << decibels (worst) << " dB re full scale" << std::endl;
}
