#pragma once

// An editor on the real editor base over the product's processor, set up the way the product
// editor sets itself up: its own default look-and-feel installed, the 1300 x 665 canvas, the
// three window sizes, the saved size and animation switch read on opening and the settings
// file written on closing.

#include "processor/KestruneMorvekAudioProcessor.h"
#include "processor/StateKeys.h"
#include "ui/editor/QBXAudioProcessorEditorBase.h"
#include "ui/product/KestruneMorvekDefaultLookAndFeel.h"

struct TestEditor : QBXAudioProcessorEditorBase
{
    static constexpr int canvasWidth = 1300, canvasHeight = 665;

    explicit TestEditor (juce::AudioProcessor& p, bool transformScaling = true)
        : QBXAudioProcessorEditorBase (p, "Kestrune", "Kestrune Morvek", "1.0.3", "1a2b3c")
    {
        defaultLookAndFeel->installAsDefault();

        mainContainer.baseWidth = canvasWidth;
        mainContainer.viewHeight = canvasHeight;
        useTransformScaling = transformScaling;

        addGuiSize ({ 1, "Small", 0.8f });
        addGuiSize ({ 2, "Medium", 0.9f });
        addGuiSize ({ 3, "Large", 1.0f });

        animationEnabled = (bool) gui().getProperty (StateKeys::enableAnimation, false);
        applyGuiSize (pluginSettings.getGuiSize());
    }

    ~TestEditor() override
    {
        pluginSettings.write();
    }

    juce::ValueTree gui() { return pluginSettings.state.getOrCreateChildWithName (pluginSettings.guiChildName, nullptr); }

    void setAnimationEnabled (bool on)
    {
        animationEnabled = on;
        gui().setProperty (StateKeys::enableAnimation, on, nullptr);
    }

    void controlShortcutClicked (juce::Component* component) override { shortcuts.add (component); }
    void onTimer() override { ++ticks; QBXAudioProcessorEditorBase::onTimer(); }

    std::unique_ptr<KestruneMorvekDefaultLookAndFeel> defaultLookAndFeel = std::make_unique<KestruneMorvekDefaultLookAndFeel>();
    bool animationEnabled = false;
    juce::Array<juce::Component*> shortcuts;
    int ticks = 0;
};
