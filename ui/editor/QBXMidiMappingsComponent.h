#pragma once

#include "ui/widgets/QBXComponentBase.h"

class MidiMappingModel;

namespace juce
{

/** The rows of the MIDI mapping view, one under another; says "No MIDI mappings" while it
    has none. Message thread only. */
class QBXMidiMappingGrid : public QBXComponentBase
{
public:
    QBXMidiMappingGrid() = default;

    void paint (Graphics& g) override;

    /** Keeps the grid's position and width; its height fits the rows, never less than
        minimumHeight. */
    void resized() override;

    static constexpr int minimumHeight = 200;

    /** Row height as a share of the grid's width, and the gap between rows. */
    static constexpr float rowHeightRatio = 0.02f;
    static constexpr int rowGap = 3;

    OwnedArray<Component> rows;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXMidiMappingGrid)
};

/** The overlay that lists the MIDI mappings under the title "MIDI Mappings" in a scrolling
    grid. A click on it outside the grid's viewport hides it. Message thread only. */
class QBXMidiMappingsComponent : public QBXComponentBase
{
public:
    /** The viewport of the grid: a faint grey field. */
    class GridViewport : public Viewport
    {
    public:
        GridViewport();
        void paint (Graphics& g) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridViewport)
    };

    QBXMidiMappingsComponent();
    ~QBXMidiMappingsComponent() override;

    void mouseDown (const MouseEvent& e) override;
    void paint (Graphics& g) override;
    void resized() override;

    /** Margins of the viewport inside the view: left and right, top and bottom. */
    static constexpr int sideMargin = 50;
    static constexpr int topMargin = 70;

    /** Where the title sits: from the top, and its height. */
    static constexpr int titleTop = 20;
    static constexpr int titleHeight = 50;

    static constexpr uint32 scrollBarThumbColour = 0xffc0c0c0;

    GridViewport viewport;
    QBXMidiMappingGrid grid;

    /** The processor's mapping model, set by the editor; the view does not read it yet. */
    MidiMappingModel* model = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXMidiMappingsComponent)
};

} // namespace juce
