#pragma once

#include "MorvekEditorLayout.h"
#include "ui/widgets/QBXComponentBase.h"
#include "ui/widgets/QBXLabel.h"

#include <array>

/** The column of decibel marks beside a level meter, "0" at the top to "-inf" at the bottom,
    aligned to the meter's side (left for the input, right for the output). Message thread only. */
class MeterLabels : public juce::QBXComponentBase
{
public:
    explicit MeterLabels (int justificationFlags);
    ~MeterLabels() override;

    void resized() override;

    static constexpr float initialFontHeight = 16.0f;
    static constexpr float fontHeight = 14.0f;

    juce::QBXLabel zero, minus5, minus10, minus20, minus30, minus40, minusInfinity;

    /** The seven marks, top to bottom, as the layout table lists their texts and places. */
    std::array<juce::QBXLabel*, MorvekEditorLayout::meterMarkCount> marks() noexcept
    {
        return { &zero, &minus5, &minus10, &minus20, &minus30, &minus40, &minusInfinity };
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterLabels)
};
