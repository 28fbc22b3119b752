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

FilmstripComponent::~FilmstripComponent()
{
    stopTimer();
}

void FilmstripComponent::setValue (float target)
{
    if (! std::isfinite (target))
        target = 0.0f;

    if (target == value)
        return;

    if (smoothing)
    {
        value = onePoleStep (value, target, riseCoefficient, fallCoefficient);
    }
    else
    {
        value = target;
    }

    dirty = true;
}

void FilmstripComponent::timerCallback()
{
    if (dirty)
    {
        repaint();
        dirty = false;
    }
}

void FilmstripComponent::paint (Graphics& g)
{
    if (auto* look = dynamic_cast<FilmstripFrameDrawer*> (&getLookAndFeel()))
        look->drawFilmstripFrame (g, value, 0.0f, 0.0f, (float) getWidth(), (float) getHeight(), 1.0f, ! inColour);
}

} // namespace QBX
