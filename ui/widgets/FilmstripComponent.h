#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** Shows one frame of a filmstrip chosen by a value from 0 (first frame) to 1 (last): knob
    arcs, the lava animation, the level meters. The filmstrip is the one of the look the owner
    gives it (a FilmstripFrameDrawer); any other look draws nothing. It ignores the mouse and repaints
    at most once per tick of its timer, whose interval the owner chooses. Message thread only. */
class FilmstripComponent : public juce::Component,
                           public juce::Timer
{
public:
    FilmstripComponent();
    ~FilmstripComponent() override;

    /** Moves towards the target: at once, or with smoothing by one step of the rise or fall
        coefficient per call. A target that is not a finite number counts as 0. */
    void setValue (float target);

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    float value = 0.0f;
    bool dirty = false;
    bool smoothing = false;
    float riseCoefficient = 0.0f;
    float fallCoefficient = 0.0f;
    bool inColour = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmstripComponent)
};

} // namespace QBX
