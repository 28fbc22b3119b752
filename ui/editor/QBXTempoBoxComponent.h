#pragma once

#include "ui/lookandfeel/QBXLookAndFeel.h"
#include "ui/widgets/QBXComponentBase.h"
#include "ui/widgets/QBXSlider.h"

namespace juce
{

/** A box that shows a tempo in beats per minute as a whole number; dragging on it changes the
    tempo from 1 to 960, and every change is told to a listener and a callback. Message thread
    only. */
class QBXTempoBoxComponent : public QBXComponentBase,
                             public SettableTooltipClient
{
public:
    class TempoListener
    {
    public:
        virtual ~TempoListener() = default;
        virtual void tempoChanged (float newTempo) = 0;
    };

    QBXTempoBoxComponent();
    ~QBXTempoBoxComponent() override;

    /** A double-click on the box itself goes to the slider (typed entry). */
    void mouseDoubleClick (const MouseEvent& e) override;
    void resized() override;

    static constexpr double minimumTempo = 1.0;
    static constexpr double maximumTempo = 960.0;
    static constexpr double initialTempo = 120.0;

    /** Pixels of drag for the whole range. */
    static constexpr int dragSensitivity = 60;

    /** Where the value sits, right of the picture, in unscaled units; its font height as a
        share of the box's width. */
    static constexpr int valueY = 17;
    static constexpr int valueWidth = 50;
    static constexpr int valueHeight = 30;
    static constexpr float valueFontRatio = 0.15f;

    /** Called after each change, after the listener. */
    std::function<void (float)> onTempoChange;

    std::unique_ptr<QBXLookAndFeel> lookAndFeel;
    InvisibleSlider slider;
    Label valueLabel;
    ImageComponent image;
    TempoListener* listener = nullptr;

private:
    void tempoChangedBySlider();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXTempoBoxComponent)
};

} // namespace juce
