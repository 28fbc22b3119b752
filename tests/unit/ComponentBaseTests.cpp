// Scalable panels: how a scale travels down the panel tree and how children are placed.

#include "ui/widgets/QBXComponentBase.h"

#include <gtest/gtest.h>

#include <limits>

using juce::QBXComponentBase;

namespace
{
    /** Counts the scale requests that reach it. */
    struct CountingPanel : QBXComponentBase
    {
        void setScale (float newScale) override
        {
            ++requests;
            QBXComponentBase::setScale (newScale);
        }

        int requests = 0;
    };
}

TEST (ComponentBase, setScaleReachesEveryPanelBelowAndLeavesTheCallerAlone)
{
    QBXComponentBase root;
    CountingPanel child, grandChild;
    juce::Component plain;
    QBXComponentBase panelBelowPlain;

    root.addChildComponent (child);
    child.addChildComponent (grandChild);
    root.addChildComponent (plain);
    plain.addChildComponent (panelBelowPlain);

    root.setScale (0.8f);

    // The scale is passed down to child panels, but the root that was called keeps its default of
    // 1.0.
    EXPECT_EQ (root.scale, 1.0f);
    EXPECT_EQ (child.scale, 0.8f);
    EXPECT_EQ (grandChild.scale, 0.8f);
    // The plain Component in between does not pass the scale on, so a panel below it keeps 1.0.
    EXPECT_EQ (panelBelowPlain.scale, 1.0f) << "only panels that are direct children of panels take part";
}

TEST (ComponentBase, setScaleStopsAtAChildThatAlreadyHasTheScale)
{
    QBXComponentBase root;
    CountingPanel child, grandChild;
    root.addChildComponent (child);
    child.addChildComponent (grandChild);

    child.scale = 0.9f;
    grandChild.scale = 0.5f; // differs, but is never reached: the walk stops at its parent

    root.setScale (0.9f);

    // A count of zero shows the child's override was never called, not merely that it was called
    // and made no change.
    EXPECT_EQ (child.requests, 0);
    EXPECT_EQ (grandChild.requests, 0);
    EXPECT_EQ (grandChild.scale, 0.5f);
}

TEST (ComponentBase, aNaNScaleCountsAsAChange)
{
    QBXComponentBase root;
    CountingPanel child;
    root.addChildComponent (child);

    // NaN compares unequal to 1.0, so the child counts as changed and is sent the request.
    child.scale = std::numeric_limits<float>::quiet_NaN();
    root.setScale (1.0f);
    EXPECT_EQ (child.scale, 1.0f);
    EXPECT_EQ (child.requests, 1);

    // NaN compares unequal to everything, including the child's 1.0, so a NaN scale is also passed
    // down.
    root.setScale (std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (std::isnan (child.scale));
    EXPECT_EQ (child.requests, 2);
}

TEST (ComponentBase, floatPlacementMovesEdgesOutwards)
{
    struct Case { float scale, x, y, w, h; juce::Rectangle<int> expected; };

    // Example: at scale 0.8 a 1-pixel box at 1 spans 0.8 to 1.6. Flooring the left edge gives 0
    // and ceiling the right gives 2, so the box is 2 pixels wide.
    const Case cases[] = {
        // left floor(9.45) = 9, right ceil(18 + 9.45) = 28: width 19, not round(18) = 18
        { 0.9f, 10.5f, 0.0f, 20.0f, 20.0f, { 9, 0, 19, 18 } },
        { 0.9f, 0.0f, 10.5f, 20.0f, 20.0f, { 0, 9, 18, 19 } },
        { 1.0f, 3.0f, 4.0f, 5.0f, 6.0f,    { 3, 4, 5, 6 } },
        { 0.8f, 1.0f, 1.0f, 1.0f, 1.0f,    { 0, 0, 2, 2 } },   // 0.8 .. 1.6 covers pixels 0 and 1
    };

    for (const auto& c : cases)
    {
        QBXComponentBase panel;
        juce::Component child;
        panel.scale = c.scale;
        panel.setBoundsScaled (child, c.x, c.y, c.w, c.h);
        EXPECT_EQ (child.getBounds(), c.expected) << "scale " << c.scale << " x " << c.x << " y " << c.y;
    }
}

TEST (ComponentBase, integerPlacementRoundsEachValueWithHalvesToEven)
{
    struct Case { float scale; int x, y, w, h; juce::Rectangle<int> expected; };

    const Case cases[] = {
        { 0.9f, 5, 5, 25, 25,  { 4, 4, 22, 22 } },   // 4.5 and 22.5 go to the even neighbours
        { 0.9f, 15, 35, 5, 1,  { 14, 32, 4, 1 } },   // in single precision 13.5 and 31.5: up to even
        { 0.5f, 3, 5, 7, 9,    { 2, 2, 4, 4 } },     // 1.5, 2.5, 3.5, 4.5
        { 0.9f, 10, 21, 7, 1,  { 9, 19, 6, 1 } },    // 9, 18.9, 6.3, 0.9
        { 1.0f, 1, 2, 3, 4,    { 1, 2, 3, 4 } },
    };

    for (const auto& c : cases)
    {
        QBXComponentBase panel;
        juce::Component child;
        panel.scale = c.scale;
        panel.setBoundsScaled (child, c.x, c.y, c.w, c.h);
        EXPECT_EQ (child.getBounds(), c.expected) << "scale " << c.scale << " x " << c.x;
    }
}

TEST (ComponentBase, debugPaintOnlyWhenSwitchedOnAndColoured)
{
    auto render = [] (bool debug, bool coloured)
    {
        QBXComponentBase panel;
        panel.setBounds (0, 0, 10, 10);
        panel.debugMode = debug;
        panel.hasDebugColour = coloured;
        // A colour is set even where hasDebugColour is false, so the blank result comes from the
        // flag and not from a missing colour.
        panel.debugColour = juce::Colour (0xff5f9ea0);

        // The image is cleared to transparent, so an alpha of 0 shows nothing was painted at that
        // pixel.
        juce::Image image (juce::Image::ARGB, 10, 10, true);
        juce::Graphics g (image);
        panel.paintEntireComponent (g, false);
        return std::pair { image.getPixelAt (5, 5), image.getPixelAt (0, 5) };
    };

    const auto [inside, edge] = render (true, true);
    EXPECT_EQ (inside, juce::Colour (0xff5f9ea0));
    // The border pixel gets a yellow outline, while the inside is filled with the debug colour.
    EXPECT_EQ (edge, juce::Colour (0xffffff00));

    EXPECT_EQ (render (false, true).first.getAlpha(), 0);
    EXPECT_EQ (render (true, false).first.getAlpha(), 0);
}

TEST (ComponentBase, panelsTakeKeyboardFocus)
{
    QBXComponentBase panel;
    // A newly built panel already wants keyboard focus, with no setup needed.
    EXPECT_TRUE (panel.getWantsKeyboardFocus());
}
