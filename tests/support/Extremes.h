#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

/** Settings and signals at the ends of their ranges, for in-process and hosted processors alike. */
namespace Extremes
{
    /** Every sample rate a host may run us at, lowest to highest. */
    inline constexpr double sampleRates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

    /** A double in the subnormal range, well above the smallest one. */
    inline constexpr double subnormal = std::numeric_limits<double>::denorm_min() * 1000.0;

    /** Every stage on (a stage's " - Bypass" switch reads "On" at 1), full "Magnitude", fully wet
        (so the stages are really heard) and "Power" on; each other parameter at what pick()
        returns. The stage order is set apart; a host's own "Bypass" stays off. */
    template <typename Pick>
    void applyPicked (juce::AudioProcessor& processor, int order, Pick&& pick)
    {
        for (auto* p : processor.getParameters())
        {
            const auto name = p->getName (100);
            if (name == "Bypass")
                p->setValueNotifyingHost (0.0f);
            else if (name.endsWith (" - Bypass") || name == "Power" || name == "Magnitude" || name == "Mix")
                p->setValueNotifyingHost (1.0f);
            else if (name == "Mode")
                p->setValueNotifyingHost ((float) order);
            else
                p->setValueNotifyingHost (pick());
        }
    }

    /** As above with each other parameter at 0 or 1 as the seed picks. */
    inline void apply (juce::AudioProcessor& processor, int order, juce::int64 seed)
    {
        juce::Random random (seed);
        applyPicked (processor, order, [&] { return random.nextBool() ? 1.0f : 0.0f; });
    }

    /** The largest magnitude an output sample can have with Clip on and "Mix" at 100, as
        apply() leaves them: the Clip stage holds its output within 0.99, and only the output
        gain comes after it. That gain glides from 0 dB to a new value, so the larger of the two
        bounds the samples of the glide too. (Polarity changes no magnitude.) */
    inline float outputBound (juce::AudioProcessor& processor)
    {
        constexpr float clipCeiling = 0.99f;
        for (auto* p : processor.getParameters())
            if (p->getName (100) == "Output")
            {
                const float decibels = -20.0f + 40.0f * p->getValue();   // "Output" runs from -20 to +20 dB
                return clipCeiling * std::pow (10.0f, std::max (0.0f, decibels) / 20.0f) * (1.0f + 1.0e-5f);
            }

        ADD_FAILURE() << "no parameter named Output";
        return 0.0f;
    }

    /** "name=value ..." for every parameter, to tell which extremes a failure met. */
    inline juce::String describe (juce::AudioProcessor& processor)
    {
        juce::String text;
        for (auto* p : processor.getParameters())
            text << p->getName (100) << "=" << p->getValue() << " ";
        return text;
    }

    enum class Input { silence, noise, dc, denormal };

    inline const char* nameOf (Input kind)
    {
        switch (kind)
        {
            case Input::silence:  return "silence";
            case Input::noise:    return "noise";
            case Input::dc:       return "DC";
            case Input::denormal: return "denormals";
        }
        return "";
    }

    /** A stereo block: silence, full-scale noise, a constant 1.0, or noise scaled into the denormal range. */
    inline juce::AudioBuffer<float> make (Input kind, int length, juce::int64 seed)
    {
        juce::AudioBuffer<float> b (2, length);
        juce::Random random (seed);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
            {
                const float noise = 2.0f * random.nextFloat() - 1.0f;
                b.setSample (c, i, kind == Input::noise    ? noise
                                 : kind == Input::dc       ? 1.0f
                                 : kind == Input::denormal ? noise * 1.0e-40f
                                                           : 0.0f);
            }
        return b;
    }
}
