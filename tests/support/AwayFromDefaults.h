#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <limits>

/** Every one of the first `count` parameters (all of them by default) away from its default,
    each to a different position, so a state that loses or swaps any one of them shows. A
    hosted plug-in passes the count of its own parameters to leave the wrapper's "Bypass",
    listed last, as it is. */
inline void setAllAwayFromDefaults (juce::AudioProcessor& processor, int count = std::numeric_limits<int>::max())
{
    const auto& list = processor.getParameters();

    for (int i = 0; i < juce::jmin (count, list.size()); ++i)
    {
        auto* p = list[i];
        // in the other half from the default, so no position can land on it
        p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 0.55f + 0.01f * (float) (i % 40)
                                                              : 0.05f + 0.01f * (float) (i % 40));
    }
}
