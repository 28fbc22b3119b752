/*
 * A fixed ring of floats where each output is the sample stored delay steps earlier, which is fed
 * back into the line scaled by feedback.
 */
#include "FeedbackDelay.h"

#include <algorithm>

FeedbackDelay::FeedbackDelay (double newFeedback)
    : feedback (newFeedback), buffer ((size_t) defaultSize, 0.0f)
{
}

void FeedbackDelay::setDelay (int n) noexcept
{
    delay = std::clamp (n, 0, size);
}

void FeedbackDelay::setShortDelay (double newFeedback) noexcept
{
    delay = std::min (70, size);
    feedback = newFeedback;
}

void FeedbackDelay::clear() noexcept
{
    std::fill (buffer.begin(), buffer.end(), 0.0f);
}

double FeedbackDelay::processSample (double x) noexcept
{
    if (delay == 0)
    {
        lastOutput = x;
        return x;
    }

    // Write moves first, so a delay of 70 reads 70 slots behind; delay equal to size reads the
    // slot about to be overwritten.
    writeIndex = (writeIndex + 1) % size;

    int readIndex = writeIndex - delay;
    if (readIndex < 0)
        readIndex += size;

    const double r = (double) buffer[(size_t) readIndex];
    lastOutput = r;
    buffer[(size_t) writeIndex] = (float) (r * feedback + x);
    return r;
}
