/*
 * Runs JUCE's half-band polyphase IIR up- and down-sampling with both channels and both branches
 * in the four lanes of one register. Each base sample becomes one Frame: lanes 0 and 1 hold the
 * first branch of left and right, and lanes 2 and 3 hold the second. The constructor turns JUCE's
 * designs into two Cascades. Each pass copies a Cascade and its state into a Kernel sized at
 * compile time and writes the state back at the end. Separate wet and dry Filters let process and
 * processDry run the same filters without sharing state.
 */
#include "AlignedOversampler.h"

namespace QBX
{

namespace
{
    // JUCE's first (and here only) doubling stage without maximum quality
    constexpr float transitionWidthUp = 0.12f * 0.5f, stopbandUp = -70.0f;
    constexpr float transitionWidthDown = 0.15f * 0.5f, stopbandDown = -60.0f;
    // Threshold handed to tinyOrNaN when snapToZero clears the section state.
    constexpr float snapLimit = 1.0e-8f;

    using Sections = std::array<FourLanes, AlignedOversampler::maxSections>;

    /** One all-pass section per lane, in JUCE's own order of operations:
        out = alpha x + s, then s = x - alpha out. Copies of the coefficients and state are
        held locally for the length of a block, so they stay in registers. */
    template <int K>
    struct Kernel
    {
        // Lanes and flags are copied per section, so a block's inner loop reads no member arrays.
        template <typename Cascade>
        Kernel (const Cascade& c, const Sections& state) noexcept
        {
            for (int k = 0; k < K; ++k)
            {
                alpha[k] = c.alpha[(size_t) k];
                present[k] = c.present[(size_t) k];
                partial[k] = c.partial[(size_t) k];
                s[k] = state[(size_t) k];
            }
        }

        // Each section's output feeds the next, so with three sections x passes through alpha[0],
        // alpha[1] and then alpha[2].
        FourLanes run (FourLanes x) noexcept
        {
            for (int k = 0; k < K; ++k)
            {
                auto out = alpha[k] * x + s[k];
                auto next = x - alpha[k] * out;

                // Where only one branch has this section, select gives the lacking branch's lanes
                // their input unchanged and keeps their state, so the missing section passes them
                // through.
                if (partial[k])
                {
                    out = FourLanes::select (present[k], out, x);
                    next = FourLanes::select (present[k], next, s[k]);
                }

                s[k] = next;
                x = out;
            }

            return x;
        }

        void save (Sections& state) const noexcept
        {
            for (int k = 0; k < K; ++k)
                state[(size_t) k] = s[k];
        }

        FourLanes alpha[K], present[K], s[K];
        bool partial[K];
    };

    /** Calls fn with a Kernel type for the cascade's number of sections. */
    template <typename Fn>
    void withSections (int sections, Fn&& fn) noexcept
    {
        switch (sections)
        {
            case 1: fn (std::integral_constant<int, 1>()); break;
            case 2: fn (std::integral_constant<int, 2>()); break;
            case 3: fn (std::integral_constant<int, 3>()); break;
            case 4: fn (std::integral_constant<int, 4>()); break;
            case 5: fn (std::integral_constant<int, 5>()); break;
            case 6: fn (std::integral_constant<int, 6>()); break;
            // Any other count runs no kernel, so neither the buffer nor the channels are touched.
            default: break;
        }
    }

    // Both branches receive the same base sample of each channel: the lanes are (L, R, L, R).
    FourLanes inputFrame (const float* left, const float* right, int i) noexcept
    {
        return FourLanes::of (left[i], right[i], left[i], right[i]);
    }
}

AlignedOversampler::AlignedOversampler()
{
    // the coefficients JUCE's polyphase stage takes from these designs: every section of the
    // direct branch, then the delayed branch's after its leading delay
    auto makeCascade = [] (float transitionWidth, float stopband)
    {
        // The design's direct path and delayed path supply the coefficients of the two branches.
        const auto design = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (transitionWidth, stopband);

        juce::Array<float> coefficients;
        for (int i = 0; i < design.directPath.size(); ++i)
            coefficients.add (design.directPath.getObjectPointer (i)->coefficients[0]);
        // Starts at 1, which skips the delayed path's leading delay, as the comment above says.
        for (int i = 1; i < design.delayedPath.size(); ++i)
            coefficients.add (design.delayedPath.getObjectPointer (i)->coefficients[0]);

        const int numStages = coefficients.size();
        // The first branch gets the odd stage. For example, 5 coefficients give 3 sections to the
        // first branch and 2 to the second, and the second branch uses coefficients[3] and [4].
        const int secondBranch = numStages / 2;
        const int firstBranch = numStages - secondBranch;

        Cascade c;
        // The count is clamped to maxSections; the assert flags a design that the clamp would cut
        // short.
        c.sections = juce::jmin (maxSections, juce::jmax (firstBranch, secondBranch));
        jassert (c.sections == juce::jmax (firstBranch, secondBranch));

        for (int k = 0; k < c.sections; ++k)
        {
            const bool inFirst = k < firstBranch, inSecond = k < secondBranch;
            // With 3 and 2 sections, k = 2 gives b = 0, masks lanes 2 and 3 off and sets partial.
            const float a = inFirst ? coefficients[k] : 0.0f;
            const float b = inSecond ? coefficients[firstBranch + k] : 0.0f;
            c.alpha[(size_t) k] = FourLanes::of (a, a, b, b);
            c.present[(size_t) k] = FourLanes::mask (inFirst, inFirst, inSecond, inSecond);
            c.partial[(size_t) k] = ! (inFirst && inSecond);
        }

        return c;
    };

    upCascade = makeCascade (transitionWidthUp, stopbandUp);
    downCascade = makeCascade (transitionWidthDown, stopbandDown);

    // the delay exactly as JUCE's oversampler states it for the same filters
    juce::dsp::Oversampling<float> reference ((size_t) numChannels, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
                                              false, false);
    // The reference oversampler is built only to read this value, using one stage, the same filter
    // type and neither maximum quality nor integer latency.
    latency = reference.getLatencyInSamples();
}

void AlignedOversampler::prepare (int maximumBlockSize)
{
    // Holds at least one frame, so slicing in forEachSlice always advances.
    capacity = juce::jmax (1, maximumBlockSize);
    oversampled.assign ((size_t) capacity, Frame {});
    // Both wet and dry state start cleared after each prepare.
    reset();
}

void AlignedOversampler::reset() noexcept
{
    wet = Filters {};
    dry = Filters {};
}

void AlignedOversampler::restoreRightLanes (const Filters& before, Filters& after) noexcept
{
    // Lanes 1 and 3 are the right channel of the first and second branch.
    const auto right = FourLanes::mask (false, true, false, true);

    for (int k = 0; k < maxSections; ++k)
    {
        after.up[(size_t) k] = FourLanes::select (right, before.up[(size_t) k], after.up[(size_t) k]);
        after.down[(size_t) k] = FourLanes::select (right, before.down[(size_t) k], after.down[(size_t) k]);
    }

    // The delay's lane 1 holds the right channel's carried output, so it is put back as well.
    after.delay = FourLanes::select (right, before.delay, after.delay);
}

void AlignedOversampler::snapToZero (Filters& filters) noexcept
{
   #if JUCE_INTEL
    // Only up and down section states are checked here; the delay is left as it is.
    const auto zero = FourLanes::all (0.0f);
    for (auto* sections : { &filters.up, &filters.down })
        for (auto& s : *sections)
            s = FourLanes::select (FourLanes::tinyOrNaN (s, snapLimit), zero, s);
   #else
    juce::ignoreUnused (filters);
   #endif
}

void AlignedOversampler::upSample (Sections& state, const float* left, const float* right, int length) noexcept
{
    withSections (upCascade.sections, [&] (auto sections)
    {
        Kernel<decltype (sections)::value> kernel (upCascade, state);
        auto* out = oversampled.data();

        // Each frame's four lanes are stored whole, so the buffer holds 4 * length floats.
        for (int i = 0; i < length; ++i)
            kernel.run (inputFrame (left, right, i)).store (out[i].lanes);

        kernel.save (state);
    });
}

void AlignedOversampler::downSample (Sections& state, FourLanes& delay, float* left, float* right, int length, bool stereo) noexcept
{
    withSections (downCascade.sections, [&] (auto sections)
    {
        Kernel<decltype (sections)::value> kernel (downCascade, state);
        const auto* in = oversampled.data();
        const auto half = FourLanes::all (0.5f);
        // Lanes 0 and 1 carry the second branch's outputs from the previous frame, starting from
        // the last block's.
        auto previous = delay;

        for (int i = 0; i < length; ++i)
        {
            const auto branches = kernel.run (FourLanes::load (in[i].lanes));
            // Each output averages this frame's first branch with the previous frame's second
            // branch, which is the half-band recombination.
            const auto out = (previous + branches) * half;
            left[i] = out.first();
            // In mono, right aliases left, so it is not written a second time.
            if (stereo)
                right[i] = out.second();
            // Keeps the second branch, which the next frame pairs with its own first branch.
            previous = branches.upperHalf();
        }

        delay = previous;
        kernel.save (state);
    });
}

void AlignedOversampler::processDry (float* const* channels, int channelCount, int numSamples) noexcept
{
    forEachSlice (channels, channelCount, numSamples, [this] (float* left, float* right, int length, bool stereo)
    {
        // Copied before any filtering so restoreRightLanes can undo mono's right lanes.
        const auto before = dry;

        // For 3 up and 2 down sections, each frame goes straight from the up kernel into the down
        // kernel without touching the buffer. The arithmetic and order per sample match upSample
        // followed by downSample.
        if (upCascade.sections == 3 && downCascade.sections == 2)
        {
            // nothing happens between the two filters, so each sample goes up and straight back down
            Kernel<3> up (upCascade, dry.up);
            Kernel<2> down (downCascade, dry.down);
            const auto half = FourLanes::all (0.5f);
            auto previous = dry.delay;

            for (int i = 0; i < length; ++i)
            {
                const auto branches = down.run (up.run (inputFrame (left, right, i)));
                const auto out = (previous + branches) * half;
                left[i] = out.first();
                if (stereo)
                    right[i] = out.second();
                previous = branches.upperHalf();
            }

            dry.delay = previous;
            up.save (dry.up);
            down.save (dry.down);
        }
        else
        {
            upSample (dry.up, left, right, length);
            downSample (dry.down, dry.delay, left, right, length, stereo);
        }

        // Mono dry processing gets the same right-lane restore and snap as process applies to wet.
        if (! stereo)
            restoreRightLanes (before, dry);
        snapToZero (dry);
    });
}

} // namespace QBX
