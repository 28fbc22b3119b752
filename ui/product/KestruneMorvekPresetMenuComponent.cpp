/*
 * Places the inherited preset bar's buttons and name label on the editor's canvas from the
 * layout's preset-bar boxes, through setBoundsScaled.
 */
#include "KestruneMorvekPresetMenuComponent.h"
#include "MorvekEditorLayout.h"

KestruneMorvekPresetMenuComponent::KestruneMorvekPresetMenuComponent (juce::PresetManagerModel* model)
    : KestrunePresetMenuComponent (model)
{
}

void KestruneMorvekPresetMenuComponent::resized()
{
    namespace Bar = MorvekEditorLayout::PresetBar;

    // the buttons take the size of the image each was given
    const auto place = [this] (juce::QBXImageButton& button, const MorvekEditorLayout::Box& box)
    {
        // A button uses only its box's position; the width and height come from its natural size.
        setBoundsScaled (button, box.x, box.y, button.naturalWidth, button.naturalHeight);
    };

    place (*loadButton, Bar::loadButton);
    place (*saveButton, Bar::saveButton);
    setBoundsScaled (presetNameLabel, Bar::nameLabel.x, Bar::nameLabel.y, Bar::nameLabel.width, Bar::nameLabel.height);
    place (*previousButton, Bar::previousButton);
    place (*nextButton, Bar::nextButton);

    // The font follows the bar's scaled width: a bar 600 pixels wide gets a 30-pixel name.
    presetNameLabel.setFont (presetNameLabel.getFont().withHeight ((float) getWidth() * nameFontHeightPerWidth));
}
