/*
 * Gives the state key names declared in StateKeys.h their text. These exact strings are stored in
 * host state and preset files, so changing one stops older documents from matching.
 */
#include "StateKeys.h"

namespace StateKeys
{
    const juce::String additionalData       { "additional_data" };
    const juce::String presetPath           { "preset_path" };
    const juce::String presetChanged        { "preset_changed" };
    const juce::String presetVersion        { "preset_version" };
    const juce::String guiLastView          { "gui_last_view" };
    const juce::String inputMode            { "input_mode" };
    const juce::String lastLiveSetFile      { "last_live_set_file" };
    const juce::String lastMidiMappingsFile { "last_midi_mappings_file" };
    // These two keys are camelCase while the keys above are snake_case; the stored text is what
    // counts, so both spellings stay as written.
    const juce::String paramScene           { "paramScene" };
    const juce::String paramSceneGroup      { "paramSceneGroup" };

    const juce::String changed              { "changed" };
    const juce::String notChanged           { "not_changed" };

    const juce::String liveScene            { "liveScene" };
    const juce::String livePrevGroup        { "livePrevGroup" };
    const juce::String liveNextGroup        { "liveNextGroup" };

    const juce::String enableAnimation      { "enable_animation" };
    const juce::String showWelcomeScreen    { "show_welcome_screen" };
}
