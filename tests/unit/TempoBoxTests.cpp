// The tempo box: a whole-number tempo from 1 to 960 that a drag changes.

#include "ui/editor/QBXTempoBoxComponent.h"

#include "support/MessageLoop.h"
#include "support/PanelRender.h"
#include "support/UiEvents.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    // Records each notification as text in the order it arrives, so a test can check both the
    // value and whether the listener or the callback came first.
    struct TempoLog : QBXTempoBoxComponent::TempoListener
    {
        void tempoChanged (float tempo) override { calls.add ("listener " + String (tempo)); }
        StringArray calls;
    };
}

TEST (TempoBox, startsAt120AndTellsItOnceSoonAfter)
{
    QBXTempoBoxComponent box;
    TempoLog log;
    box.listener = &log;
    box.onTempoChange = [&] (float tempo) { log.calls.add ("callback " + String (tempo)); };

    EXPECT_EQ (box.valueLabel.getText(), "120");
    EXPECT_EQ (box.slider.getValue(), 120.0);
    // The first notification is posted rather than sent from the constructor, so nothing is logged
    // until the posted calls run.
    ASSERT_TRUE (runPostedCalls());
    // Exactly one listener call and then one callback, both with 120.
    EXPECT_EQ (log.calls, StringArray ({ "listener 120", "callback 120" }));
}

TEST (TempoBox, dragsStopAt960And1AndShowWholeNumbers)
{
    QBXTempoBoxComponent box;
    box.setBounds (0, 0, 100, 60);
    runPostedCalls();

    TempoLog log;
    box.listener = &log;

    // A 5000-pixel drag upward far exceeds the range, so the value must clamp at 960, and the
    // label and listener must follow.
    dragOn (box.slider, { 25.0f, 15.0f }, { 0.0f, -5000.0f });
    EXPECT_EQ (box.slider.getValue(), 960.0);
    EXPECT_EQ (box.valueLabel.getText(), "960");
    EXPECT_EQ (log.calls.strings.getLast(), "listener 960");

    dragOn (box.slider, { 25.0f, 15.0f }, { 0.0f, 5000.0f });
    EXPECT_EQ (box.slider.getValue(), 1.0);
    EXPECT_EQ (box.valueLabel.getText(), "1");

    // a short drag lands on a whole number: 60 pixels span the range
    dragOn (box.slider, { 25.0f, 15.0f }, { 0.0f, -3.0f });
    // Sixty pixels cover 959 steps, so 3 pixels move about 48 from the bottom. The value must be a
    // whole number and the label must show it without decimals.
    const auto value = box.slider.getValue();
    EXPECT_GT (value, 1.0);
    EXPECT_EQ (value, std::round (value));
    EXPECT_EQ (box.valueLabel.getText(), String ((int) value));
}

TEST (TempoBox, sixtyPixelsOfDragSpanTheRangeAtEveryPress)
{
    QBXTempoBoxComponent box;
    box.setBounds (0, 0, 100, 60);
    runPostedCalls();

    // half the span from the bottom reaches the middle of 1..960, press after press
    for (int press = 0; press < 2; ++press)
    {
        box.slider.setValue (1.0, sendNotificationSync);
        dragOn (box.slider, { 25.0f, 15.0f }, { 0.0f, -30.0f });
        // Thirty pixels are half the span: 1 + 959 / 2 = 480.5, within one step.
        EXPECT_NEAR (box.slider.getValue(), 1.0 + 959.0 / 2.0, 1.0) << "press " << press;
    }
}

TEST (TempoBox, withoutListenerOrCallbackTheLabelStillFollows)
{
    QBXTempoBoxComponent box;
    // A synchronous change must update the label even when no listener or callback is set.
    box.slider.setValue (333.0, sendNotificationSync);
    EXPECT_EQ (box.valueLabel.getText(), "333");
}

TEST (TempoBox, layoutBesideItsPicture)
{
    QBXTempoBoxComponent box;
    box.setBounds (0, 0, 100, 60);
    // In a 100 by 60 box with no picture, the label and the slider share the same area.
    EXPECT_EQ (box.valueLabel.getBounds(), Rectangle<int> (0, 17, 50, 30));
    EXPECT_EQ (box.slider.getBounds(), Rectangle<int> (0, 17, 50, 30));
    EXPECT_FLOAT_EQ (box.valueLabel.getFont().getHeight(), 15.0f);
    EXPECT_GT (box.getIndexOfChildComponent (&box.slider), box.getIndexOfChildComponent (&box.valueLabel))
        << "the slider lies over the label to take the drags";

    Image picture (Image::ARGB, 20, 10, true);
    box.image.setImage (picture);
    box.scale = 2.0f;
    // resized is called directly because changing scale alone does not lay the box out again here.
    box.resized();
    // The 20 by 10 picture doubles to 40 by 20 at scale 2.
    EXPECT_EQ (box.image.getBounds(), Rectangle<int> (0, -2, 40, 20));
    EXPECT_EQ (box.valueLabel.getBounds(), Rectangle<int> (40, 34, 100, 60));

    box.scale = 1.0f;
    box.setBounds (0, 0, 80, 50);
    box.valueLabel.setColour (Label::textColourId, Colours::white);
    // The panel is drawn over an opaque dark fill so that white label text stands out and can be
    // counted as light pixels.
    Image onDark (Image::ARGB, box.getWidth(), box.getHeight(), true);
    {
        Graphics g (onDark);
        g.fillAll (Colour (0xff17191a));
        g.drawImageAt (renderPanel (box), 0, 0);
    }
    EXPECT_GT (countLightPixels (onDark, box.valueLabel.getBounds()), 10) << "the tempo is not drawn";
    // Saves the image for a person to look at; the pixel count above is the actual check.
    keepRenderForLooking (onDark, "tempo-box");
}
