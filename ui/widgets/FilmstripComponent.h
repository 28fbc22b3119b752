#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** Shows one frame of a filmstrip chosen by a value from 0 (first frame) to 1 (last): knob
    arcs, the lava animation, the level meters. The filmstrip is the one of the look the owner
    gives it (a FilmstripFrameDrawer); any other look draws nothing. It ignores the mouse.

    It runs no timer of its own: the owner sets values whenever it likes and calls refresh on
    its own tick, which repaints the component only when the frame it shows has changed. A
    value that moves within one frame (a meter's smoothing creeping towards its target)
    repaints nothing. What it paints is the frame of the last refresh, not of the value set
    since: a repaint asked for by anything else before the next refresh (a knob below it, a
    window size) then puts on screen only the frame that the next refresh works out its change
    against. Before its first refresh it paints the value's frame. Message thread only. */
class FilmstripComponent : public juce::Component
{
public:
    FilmstripComponent();
    ~FilmstripComponent() override;

    /** Moves towards the target: at once, or with smoothing by one step of the rise or fall
        coefficient per call. A target that is not a finite number counts as 0. */
    void setValue (float target);

    /** When the frame the value shows is not the one of the last refresh, takes it as the
        frame painted and repaints where the two frames differ (with the reach of the
        resampling), and nothing outside the component. */
    void refresh();

    /** The frame the value shows with the current look: an index outside the strip (-1
        without a filmstrip look) shows nothing. */
    int frameShown() const noexcept;

    void paint (juce::Graphics& g) override;

    float value = 0.0f;
    bool smoothing = false;
    float riseCoefficient = 0.0f;
    float fallCoefficient = 0.0f;
    bool inColour = true;

private:
    static constexpr int notYetRefreshed = -2;
    int refreshedFrame = notYetRefreshed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmstripComponent)
};

} // namespace QBX
