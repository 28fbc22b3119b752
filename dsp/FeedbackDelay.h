#pragma once

#include <vector>

/** An integer delay line with feedback. The line is sized once, at construction (about
    4.3 s at 44.1 kHz), so changing the delay never allocates. A plain value owned and
    driven by one module on the audio thread. */
class FeedbackDelay
{
public:
    explicit FeedbackDelay (double feedback);

    /** n is limited to 0 .. getSize(). */
    void setDelay (int n) noexcept;
    /** A 70-sample delay with the given feedback. */
    void setShortDelay (double newFeedback) noexcept;
    void clear() noexcept;

    double processSample (double x) noexcept;

    int getDelay() const noexcept           { return delay; }
    double getFeedback() const noexcept     { return feedback; }
    int getSize() const noexcept            { return size; }
    double getLastOutput() const noexcept   { return lastOutput; }

    static constexpr int defaultSize = 188200;

private:
    int sampleRate = 44100;
    int delay = 0;
    double feedback;
    double lastOutput = 0.0;
    int writeIndex = 0;
    int size = defaultSize;
    std::vector<float> buffer;
};
