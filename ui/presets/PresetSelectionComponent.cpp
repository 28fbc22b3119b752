/*
 * Builds a row made of a previous arrow, an editable name label and a next arrow. Clicks and
 * finished edits are passed on through the onPreviousClicked, onNextClicked, onNameClicked and
 * onNameEdited callbacks, and each one is called only when it is set. The owner shows names
 * through setPresetName. resized lays the three parts out on a one-row grid and scales the name's
 * font with the row's width.
 */
#include "PresetSelectionComponent.h"

namespace juce
{

PresetSelectionComponent::PresetSelectionComponent()
{
    // These fixed starting bounds are replaced by the grid as soon as the owner gives the row a
    // size.
    previousButton = makeArrow ("previous", false, Button::ConnectedOnRight);
    previousButton->setBounds (0, 0, initialArrowWidth, initialHeight);

    presetNameLabel.setFont (Font (initialNameFontHeight));
    presetNameLabel.setBounds (previousButton->getRight(), 0, initialNameWidth, initialHeight);
    presetNameLabel.setText ("Default", dontSendNotification);
    // Editing starts on a double-click, not on a single click, and losing focus throws away the
    // typed text.
    presetNameLabel.setEditable (false, true, true);
    presetNameLabel.addListener (this);
    // Listening to the label and to its children sends presses on the name to mouseDown here.
    presetNameLabel.addMouseListener (this, true);
    presetNameLabel.setJustificationType (Justification::centred);
    presetNameLabel.setColour (Label::backgroundColourId, findColour (ResizableWindow::backgroundColourId));
    presetNameLabel.setColour (Label::outlineColourId, Colour (nameOutlineColour));
    addAndMakeVisible (presetNameLabel);

    nextButton = makeArrow ("next", true, Button::ConnectedOnLeft);
    nextButton->setBounds (presetNameLabel.getRight(), 0, initialArrowWidth, initialHeight);
}

// Undoes both registrations made on the label in the constructor, so the label never calls back
// into a destroyed row.
PresetSelectionComponent::~PresetSelectionComponent()
{
    presetNameLabel.removeMouseListener (this);
    presetNameLabel.removeListener (this);
}

std::unique_ptr<QBXArrowButton> PresetSelectionComponent::makeArrow (const String& name, bool pointsRight, int connectedEdges)
{
    auto arrow = std::make_unique<QBXArrowButton> (name, pointsRight, Colour (arrowColour), QBXArrowButton::openChevron);
    arrow->setToggleable (false);
    // Both arrows report to buttonClicked, which tells them apart by comparing pointers.
    arrow->addListener (this);
    arrow->setLookAndFeel (&arrowLookAndFeel);
    arrow->setConnectedEdges (connectedEdges);
    addAndMakeVisible (*arrow);
    return arrow;
}

void PresetSelectionComponent::setPresetName (const String& name)
{
    presetNameLabel.setText (name, sendNotification);
    presetNameLabel.setTooltip (name);
}

void PresetSelectionComponent::buttonClicked (Button* button)
{
    if (button == previousButton.get())
    {
        if (onPreviousClicked)
            onPreviousClicked();
    }
    else if (button == nextButton.get())
    {
        if (onNextClicked)
            onNextClicked();
    }
}

// Presses anywhere on the row that are not on the label are ignored.
void PresetSelectionComponent::mouseDown (const MouseEvent& e)
{
    if (e.eventComponent == &presetNameLabel && onNameClicked)
        onNameClicked (e);
}

void PresetSelectionComponent::editorHidden (Label*, TextEditor& editor)
{
    // after Escape or a lost focus the label has put its own text back into the editor, so
    // the owner hears the unchanged name
    if (onNameEdited)
        onNameEdited (editor.getText());
}

// Example: at a width of 300, each arrow is 30 px wide. The label gets 300 - 60 - 2 = 238 px after
// the two 1 px gaps, and the font becomes 300 × 20/300 = 20 px high.
void PresetSelectionComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto arrowWidth = (int) ((float) w * arrowWidthRatio);

    Grid grid;
    grid.templateRows = { Grid::TrackInfo (Grid::Fr (1)) };
    grid.templateColumns = { Grid::TrackInfo (Grid::Px (arrowWidth)), Grid::TrackInfo (Grid::Fr (4)),
                             Grid::TrackInfo (Grid::Px (arrowWidth)) };
    grid.columnGap = Grid::Px (1);
    grid.rowGap = Grid::Px (0);
    grid.items = { GridItem (*previousButton), GridItem (presetNameLabel), GridItem (*nextButton) };
    grid.performLayout ({ 0, 0, w, h });

    presetNameLabel.setFont (presetNameLabel.getFont().withHeight ((float) w * nameFontRatio));
}

} // namespace juce
