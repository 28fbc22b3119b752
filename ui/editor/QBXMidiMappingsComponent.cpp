/*
 * Lays out and paints the MIDI mappings overlay. The panel draws its background and title, and
 * places a viewport inside fixed margins. The grid it views sets its own height from its row
 * count. The grid stacks its rows at a pitch of row height plus gap, and draws an empty-state line
 * only while it has no rows. A mouse press on the panel itself hides it.
 */
#include "QBXMidiMappingsComponent.h"
#include "OverlayPanelLook.h"

namespace juce
{

namespace
{
    constexpr float emptyTextHeightRatio = 0.1f;
    constexpr int emptyTextTop = 100;
    constexpr int emptyTextHeight = 50;

    constexpr uint32 viewportColour = 0xff555555;
    constexpr float viewportOpacity = 0.2f;
}

//==============================================================================
void QBXMidiMappingGrid::paint (Graphics& g)
{
    // Rows paint themselves, so the text is drawn only when the grid has none.
    if (! rows.isEmpty())
        return;

    OverlayPanelLook::drawLine (g, "No MIDI mappings", { 0, emptyTextTop, getWidth(), emptyTextHeight },
                                (float) getHeight() * emptyTextHeightRatio);
}

void QBXMidiMappingGrid::resized()
{
    const auto width = getWidth();
    // Row height follows the width: at 0.02, a 1000-pixel-wide grid gives 20-pixel rows and, with
    // the 3-pixel gap, a pitch of 23.
    const auto rowHeight = (int) (rowHeightRatio * (float) width);
    const auto pitch = rowHeight + rowGap;

    // setSize re-enters resized() only when the height changes, and then finds it right
    setSize (width, jmax (pitch * rows.size(), minimumHeight));

    // Row i's top is i times the pitch: with a pitch of 23, the third row (i = 2) starts at 46.
    for (int i = 0; i < rows.size(); ++i)
        rows.getUnchecked (i)->setBounds (0, i * pitch, width, rowHeight);
}

//==============================================================================
QBXMidiMappingsComponent::GridViewport::GridViewport() : Viewport (String()) {}

void QBXMidiMappingsComponent::GridViewport::paint (Graphics& g)
{
    g.fillAll (Colour (viewportColour).withMultipliedAlpha (viewportOpacity));
}

//==============================================================================
QBXMidiMappingsComponent::QBXMidiMappingsComponent()
{
    addAndMakeVisible (grid);
    // False tells the viewport not to delete the grid, which this component owns as a member.
    viewport.setViewedComponent (&grid, false);
    // Only the vertical scroll bar is shown; horizontal scrolling has no bar.
    viewport.setScrollBarsShown (true, false, false, false);
    viewport.getVerticalScrollBar().setColour (ScrollBar::thumbColourId, Colour (scrollBarThumbColour));
    addAndMakeVisible (viewport);
}

QBXMidiMappingsComponent::~QBXMidiMappingsComponent()
{
    // The grid is declared after the viewport and so is destroyed first; detaching it here leaves
    // the viewport no pointer to a destroyed grid.
    viewport.setViewedComponent (nullptr, false);
}

void QBXMidiMappingsComponent::mouseDown (const MouseEvent&)
{
    setVisible (false);
}

void QBXMidiMappingsComponent::paint (Graphics& g)
{
    OverlayPanelLook::fillBackground (g, getLocalBounds());
    OverlayPanelLook::drawLine (g, "MIDI Mappings", { 0, titleTop, getWidth(), titleHeight },
                                (float) getHeight() * OverlayPanelLook::textHeightRatio);
}

void QBXMidiMappingsComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // An 800 by 600 panel gives a 700 by 460 viewport at (50, 70).
    viewport.setBounds (sideMargin, topMargin, w - 2 * sideMargin, h - 2 * topMargin);

    // the grid takes the width and sets its own height from its rows
    grid.setTopLeftPosition (sideMargin, topMargin);
    // The height of 0 does not last: the grid's resized() replaces it with the fit to its rows, at
    // least minimumHeight.
    grid.setBounds (sideMargin, topMargin, w - 2 * sideMargin, 0);
    grid.resized();
}

} // namespace juce
