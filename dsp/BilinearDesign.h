#pragma once

#include "FilterFrequencyLimit.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace QBX
{

/** Second-order bilinear designs of the erosion, decimation and saturation modules.

    Each is worked out in double precision and rounded to float once, as JUCE's own
    coefficient makers do, so two modules that ask for the same filter get the same bits.
    Frequencies at or above half the sample rate would turn the designs unstable, so they
    are held just below it first. */
namespace BilinearDesign
{
    /** Band-pass with unity gain at its centre. */
    juce::IIRCoefficients bandPass (double frequency, double sampleRate, double q) noexcept;

    /** Low-pass with its damping given as a quality factor, r = n / q. */
    juce::IIRCoefficients lowPass (double frequency, double sampleRate, double q) noexcept;

    /** Butterworth low-pass, r = n sqrt 2. */
    juce::IIRCoefficients butterworthLowPass (double frequency, double sampleRate) noexcept;

    /** Butterworth high-pass. */
    juce::IIRCoefficients butterworthHighPass (double frequency, double sampleRate) noexcept;
}

} // namespace QBX
