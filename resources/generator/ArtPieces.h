#pragma once

// Every picture the editor shows, one drawing function each (grouped by kind in the
// ...Art.cpp files). Each returns the finished picture at its final size; filmstrips come
// back with their frames stacked from top to bottom.

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace art
{
    /** Frames of equal size stacked top to bottom into one strip. */
    juce::Image stackFrames (const std::vector<juce::Image>& frames);

    // knobs and arc rings
    juce::Image drawBigKnobStrip();
    juce::Image drawSmallKnobStrip();
    juce::Image drawInOutKnobStrip();
    juce::Image drawKnobRingStrip();
    juce::Image drawWidthRingStrip();

    // meters and lights
    juce::Image drawMeterStrip();
    juce::Image drawClipLight (bool lit);

    // the lava in the middle
    juce::Image drawLavaStrip();
    juce::Image drawLavaGlow();

    // backgrounds
    juce::Image drawMainBackground();
    juce::Image drawExtraPanelBackground();

    // sliders and switches
    juce::Image drawFrequencySlot();
    juce::Image drawSliderThumb();
    juce::Image drawHorizontalBar();
    juce::Image drawHorizontalSwitchStrip();
    juce::Image drawVerticalSwitchStrip();
    juce::Image drawStageSwitch (bool on);
    juce::Image drawPowerButton (bool on);

    // header, preset bar and small icons; state 0 idle, 1 hover, 2 click
    juce::Image drawLogo (bool active);
    juce::Image drawResizeIcon (bool active);
    juce::Image drawHelpIcon (bool active);
    juce::Image drawPanelArrow (bool up);
    juce::Image drawLoadPresetIcon (int state);
    juce::Image drawSavePresetIcon (int state);
    juce::Image drawPresetArrow (bool up, int state);
    juce::Image drawDropdownArrow();
    juce::Image drawCheckbox (bool ticked);
}
