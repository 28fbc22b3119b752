/*
 * Holds a value, smoothed or not, and repaints only when refresh finds that the look's frame for
 * that value differs from the frame painted last. paint draws that refreshed frame, so the screen
 * matches what the next refresh compares against.
 */
#include "FilmstripComponent.h"

#include "FilmstripFrameDrawer.h"
#include "OnePoleStep.h"

#include <cmath>

namespace QBX
{

using namespace juce;

FilmstripComponent::FilmstripComponent()
{
    setInterceptsMouseClicks (false, false);
}

FilmstripComponent::~FilmstripComponent() = default;

void FilmstripComponent::setValue (float target)
{
    if (! std::isfinite (target))
        target = 0.0f;

    if (target == value)
        return;

    // Each call takes one onePoleStep towards the target, so reaching it takes repeated calls; the
    // equality check above stops stepping once it is reached.
    if (smoothing)
    {
        value = onePoleStep (value, target, riseCoefficient, fallCoefficient);
    }
    else
    {
        value = target;
    }
}

int FilmstripComponent::frameShown() const noexcept
{
    if (auto* look = dynamic_cast<FilmstripFrameDrawer*> (&getLookAndFeel()))
        return look->frameIndexFor (value);

    return -1;
}

void FilmstripComponent::refresh()
{
    const auto frame = frameShown();

    // A value that moved within the same frame repaints nothing.
    if (frame == refreshedFrame)
        return;

    auto* look = dynamic_cast<FilmstripFrameDrawer*> (&getLookAndFeel());
    // With no filmstrip look, or before the first refresh, there is no painted frame to compare
    // against, so the whole bounds repaint.
    const auto changed = look == nullptr || refreshedFrame == notYetRefreshed
                             ? getLocalBounds()
                             : look->getFilmstripChange (refreshedFrame, frame, *this);
    refreshedFrame = frame;

    if (! changed.isEmpty())
        repaint (changed);
}

void FilmstripComponent::paint (Graphics& g)
{
    auto* look = dynamic_cast<FilmstripFrameDrawer*> (&getLookAndFeel());

    if (look == nullptr)
        return;

    // Draws the frame of the last refresh rather than the current value's, falling back to the
    // value's frame only before the first refresh.
    const auto frame = refreshedFrame == notYetRefreshed ? look->frameIndexFor (value) : refreshedFrame;
    look->drawFrame (g, frame, (float) getWidth(), (float) getHeight(), 1.0f, ! inColour, this);
}

} // namespace QBX
