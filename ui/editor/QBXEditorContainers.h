#pragma once

#include "ui/widgets/QBXComponentBase.h"

/** The view area of the editor: every panel placed in it fills it. Message thread only. */
class QBXViewContainerComponent : public juce::QBXComponentBase
{
public:
    QBXViewContainerComponent() = default;

    void paint (juce::Graphics& g) override;

    /** Gives each child panel the container's whole area; plain components keep their bounds. */
    void resized() override;

    juce::Colour backgroundColour { 0xff000000 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXViewContainerComponent)
};

/** The bar below the view, hidden unless an editor shows it. Message thread only. */
class QBXBottomBarComponent : public juce::QBXComponentBase
{
public:
    QBXBottomBarComponent() = default;

    void paint (juce::Graphics& g) override;

    juce::Colour backgroundColour { 0xff000000 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXBottomBarComponent)
};

/** The root of an editor's scalable content: a top bar, the view and a bottom bar stacked in
    unscaled units. The editor is baseWidth wide and as tall as the three heights together,
    times its scale. Message thread only. */
class QBXMainContainerComponent : public juce::QBXComponentBase
{
public:
    QBXMainContainerComponent();

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The unscaled height of the whole content. */
    int getTotalHeight() const noexcept { return topBarHeight + viewHeight + bottomBarHeight; }

    int baseWidth = 0;
    int viewHeight = 0;
    int topBarHeight = 0;
    int bottomBarWidth = 0;
    int bottomBarHeight = 0;

    juce::QBXComponentBase topBar;
    QBXViewContainerComponent viewContainer;
    QBXBottomBarComponent bottomBar;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXMainContainerComponent)
};
