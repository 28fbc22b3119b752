#pragma once

#include "ui/widgets/QBXComponentBase.h"
#include "ui/widgets/QBXImageButton.h"

/** The tips overlay: it darkens the whole editor except three spotlights, shows a four-line
    tip on a rounded panel with the help icon the tip points to, and a "DON'T SHOW THIS
    AGAIN." check box. A click on the "X" or anywhere outside the panel hides it. Sizes
    follow the panel's scale; the places are those of the editor's layout table. Nothing in
    the product shows it yet, and nothing reads or keeps the check box; its owner sets the
    box. Message thread only. */
class WelcomeViewComponentB : public juce::QBXComponentBase,
                              public juce::Button::Listener
{
public:
    WelcomeViewComponentB();
    ~WelcomeViewComponentB() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    void buttonClicked (juce::Button*) override {}
    void buttonStateChanged (juce::Button*) override {}

    // where everything sits, in the editor's unscaled units: MorvekEditorLayout::TipsOverlay

    static constexpr juce::uint32 shadeColour = 0x99000000;
    static constexpr juce::uint32 panelColour = 0xcc000000;
    static constexpr juce::uint32 textColour = 0xffc8c8c8;

    juce::Image helpIcon;
    juce::Font font;
    juce::QBXImageButton dontShowAgainToggle;
    juce::Rectangle<float> closeArea;
    juce::Rectangle<float> panelArea;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WelcomeViewComponentB)
};
