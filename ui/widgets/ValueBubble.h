#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** A one-line text bubble pointing at the control that owns it, drawn like JUCE's own slider
    value bubble: the text centred in the owner's tooltip text colour. The value bubbles of
    the slider and the image button build on it. Message thread only. */
class ValueBubble : public juce::BubbleComponent,
                    public juce::Timer
{
public:
    /** On the desktop (no parent) the bubble takes the owner's display scale. */
    ValueBubble (juce::Component& owner, const juce::Font& font, bool isOnDesktop);

    void paintContent (juce::Graphics& g, int w, int h) override;
    void getContentSize (int& w, int& h) override;

    /** The owner's area where the bubble lives: in the bubble's parent, or on the screen. */
    juce::Rectangle<int> getOwnerArea() const;

    /** Points the bubble at an area given in the bubble's own space. */
    void pointAt (juce::Rectangle<int> target);

    const juce::String& getText() const noexcept  { return text; }

    /** No new bubble on hover this soon after the last one closed: closing one can itself
        send a mouse move. */
    static constexpr double hoverHoldOffMs = 250.0;

    juce::Component& owner;
    juce::Font font;
    juce::String text;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueBubble)
};

} // namespace QBX
