#pragma once

#include "ui/widgets/QBXComponentBase.h"
#include "ui/widgets/QBXLabel.h"

/** The column of decibel marks beside a level meter, "0" at the top to "-inf" at the bottom,
    aligned to the meter's side (left for the input, right for the output). Message thread only. */
class MeterLabels : public juce::QBXComponentBase
{
public:
    explicit MeterLabels (int justificationFlags);
    ~MeterLabels() override;

    void resized() override;

    static constexpr int markCount = 7;
    static constexpr int labelWidth = 60, labelHeight = 12;
    static constexpr float initialFontHeight = 16.0f;
    static constexpr float fontHeight = 14.0f;
    static constexpr juce::uint32 textColour = 0xff747d81;

    /** The marks' texts and their tops in unscaled units, top to bottom. */
    static constexpr const char* texts[markCount] { "0", "-5", "-10", "-20", "-30", "-40", "-inf" };
    static constexpr int tops[markCount] { 0, 34, 70, 140, 215, 290, 360 };

    juce::QBXLabel zero, minus5, minus10, minus20, minus30, minus40, minusInfinity;

    /** The seven marks, top to bottom. */
    std::array<juce::QBXLabel*, markCount> marks() noexcept
    {
        return { &zero, &minus5, &minus10, &minus20, &minus30, &minus40, &minusInfinity };
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterLabels)
};
