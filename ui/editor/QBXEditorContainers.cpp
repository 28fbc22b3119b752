/*
 * Paints and lays out the editor's scalable content. The main container stacks the top bar, the
 * view and the bottom bar at their unscaled offsets through setBoundsScaled, and the view
 * container stretches each panel it holds to its own full area.
 */
#include "QBXEditorContainers.h"

void QBXViewContainerComponent::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void QBXViewContainerComponent::resized()
{
    for (auto* child : getChildren())
        if (dynamic_cast<juce::QBXComponentBase*> (child) != nullptr)
            child->setBounds (0, 0, getWidth(), getHeight());
}

void QBXBottomBarComponent::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

QBXMainContainerComponent::QBXMainContainerComponent()
{
    setOpaque (true);
    viewContainer.setOpaque (true);

    // seen only in the panels' debug paint
    topBar.hasDebugColour = true;
    topBar.debugColour = juce::Colour (0xff008000);
    viewContainer.hasDebugColour = true;
    viewContainer.debugColour = juce::Colour (0xffff0000);
    bottomBar.hasDebugColour = true;
    bottomBar.debugColour = juce::Colour (0xffffff00);

    addAndMakeVisible (topBar);
    addAndMakeVisible (viewContainer);
    // The bottom bar is added hidden: it still gets bounds in resized but shows only once
    // something makes it visible.
    addChildComponent (bottomBar);
}

void QBXMainContainerComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void QBXMainContainerComponent::resized()
{
    setBoundsScaled (topBar, 0, 0, baseWidth, topBarHeight);
    setBoundsScaled (viewContainer, 0, topBarHeight, baseWidth, viewHeight);
    // The bottom bar starts below the other two, so a top bar of 40 and a view of 500 put it at
    // unscaled y 540; it uses bottomBarWidth, not baseWidth.
    setBoundsScaled (bottomBar, 0, viewHeight + topBarHeight, bottomBarWidth, bottomBarHeight);
}
