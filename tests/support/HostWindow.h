#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A host window showing a hosted plug-in's editor at (x, 0), as JUCE's VST3 hosting embeds it;
    closing it lets go of the editor first, as a host does. */
struct HostWindow : juce::Component
{
    explicit HostWindow (juce::AudioPluginInstance& plugin, int x = 0)
        : editor (plugin.createEditorIfNeeded())
    {
        if (editor == nullptr)
            return;

        addAndMakeVisible (*editor);
        setBounds (x, 0, editor->getWidth(), editor->getHeight());
        addToDesktop (0);
        setVisible (true);
    }

    ~HostWindow() override
    {
        editor.reset();
        removeFromDesktop();
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
