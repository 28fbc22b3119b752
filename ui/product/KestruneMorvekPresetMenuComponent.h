#pragma once

#include "ui/presets/KestrunePresetMenuComponent.h"

/** The product's preset bar: the behaviour of its base laid out on the editor's canvas, each
    button at the size of its normal image, the name's font a twentieth of the bar's width.
    Message thread only. */
class KestruneMorvekPresetMenuComponent : public juce::KestrunePresetMenuComponent
{
public:
    explicit KestruneMorvekPresetMenuComponent (juce::PresetManagerModel* model);

    void resized() override;

    static constexpr float nameFontHeightPerWidth = 0.05f;
};
