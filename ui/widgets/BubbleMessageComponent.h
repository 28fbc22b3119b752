#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** The speech bubble that shows a control's hint beside it. Each show keeps it up for half a
    second; then it fades out. Mouse clicks never dismiss it. Message thread only. */
class BubbleMessageComponent : public juce::BubbleComponent,
                               public juce::Timer
{
public:
    explicit BubbleMessageComponent (int fadeOutLengthMs = 150);
    ~BubbleMessageComponent() override;

    /** Lays the text out, points the bubble at the rectangle (in the parent's coordinates)
        and shows it. */
    void showAt (juce::Rectangle<int> target, const juce::AttributedString& text);

    /** Lays the text out in balanced lines no wider than maxTextWidth. */
    void createLayout (const juce::AttributedString& text);

    /** Makes the bubble visible and opaque for another visibleTimeMs from now. */
    void show();

    /** Hides the bubble at once, or fades it out over fadeOutLength. */
    void hide (bool fadeOut);

    void getContentSize (int& width, int& height) override;
    void paintContent (juce::Graphics& g, int width, int height) override;

    static constexpr int visibleTimeMs = 500;
    static constexpr int tickIntervalMs = 77;
    static constexpr float maxTextWidth = 512.0f;
    static constexpr int horizontalMargin = 20; // in total, half on either side
    static constexpr int verticalMargin = 14;

    int fadeOutLength;
    int mouseClickCounter = 0;
    juce::TextLayout textLayout;
    juce::uint32 expiryTime = 0; // 0: never expires
    bool deleteAfterUse = false;

    void timerCallback() override;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BubbleMessageComponent)
};

} // namespace QBX
