#pragma once

#include "ui/lookandfeel/PopupMenuLookAndFeel.h"
#include "ui/widgets/QBXArrowButton.h"
#include "ui/widgets/QBXComponentBase.h"

namespace juce
{

/** A row of a left arrow, a preset name and a right arrow. It knows nothing of presets: it
    reports the arrows, presses on the name and finished name edits to its owner, which tells
    it the name to show. Message thread only. */
class PresetSelectionComponent : public QBXComponentBase,
                                 public Button::Listener,
                                 public Label::Listener
{
public:
    PresetSelectionComponent();
    ~PresetSelectionComponent() override;

    /** Shows the name, and gives it as the name's tooltip. */
    void setPresetName (const String& name);

    void mouseDown (const MouseEvent& e) override;
    void resized() override;

    void buttonClicked (Button* button) override;
    void buttonStateChanged (Button*) override {}
    void labelTextChanged (Label*) override {}
    void editorShown (Label*, TextEditor&) override {}
    void editorHidden (Label*, TextEditor& editor) override;

    /** Width of each arrow as a share of the row's width, and the name's font height as a
        share of it. */
    static constexpr float arrowWidthRatio = 0.1f;
    static constexpr float nameFontRatio = 20.0f / 300.0f;

    /** Sizes before the owner's first layout. */
    static constexpr int initialArrowWidth = 40;
    static constexpr int initialNameWidth = 390;
    static constexpr int initialHeight = 56;
    static constexpr float initialNameFontHeight = 32.0f;

    static constexpr uint32 arrowColour = 0xffffffff;

    /** Light grey made darker by 0.4, as an outline. */
    static constexpr uint32 nameOutlineColour = 0xff969696;

    std::function<void()> onPreviousClicked;
    std::function<void()> onNextClicked;
    std::function<void (const MouseEvent&)> onNameClicked;
    std::function<void (const String&)> onNameEdited;

    /** Declared before the arrows, so that no arrow outlives the look it uses. */
    QBX::PopupMenuLookAndFeel arrowLookAndFeel;
    Label presetNameLabel;
    std::unique_ptr<QBXArrowButton> previousButton;
    std::unique_ptr<QBXArrowButton> nextButton;

private:
    std::unique_ptr<QBXArrowButton> makeArrow (const String& name, bool pointsRight, int connectedEdges);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSelectionComponent)
};

} // namespace juce
