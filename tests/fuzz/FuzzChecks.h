#pragma once

// One input through each reader of outside data, with the invariants that must hold after
// it. Shared by the fuzz targets (which abort on a broken invariant) and by the unit test
// that replays the kept crash inputs. Each check returns what broke, or null.

#include "processor/SafeXml.h"
#include "processor/models/PluginSettings.h"
#include "processor/KestruneMorvekAudioProcessor.h"

namespace MorvekFuzz
{
    inline const char* checkParameters (QBXAudioProcessorBase& processor)
    {
        for (auto* parameter : processor.getParameters())
            if (! std::isfinite (parameter->getValue()))
                return "a parameter holds a value that is not finite";

        return nullptr;
    }

    /** The bytes as a host state block. */
    inline const char* checkStateBlock (QBXAudioProcessorBase& processor, const void* data, size_t size)
    {
        processor.setStateInformation (data, (int) std::min<size_t> (size, (size_t) std::numeric_limits<int>::max()));

        if (auto* broken = checkParameters (processor))
            return broken;

        juce::MemoryBlock saved;
        processor.getStateInformation (saved);

        if (QBX::SafeXml::parseBinaryBlock (saved.getData(), (int) saved.getSize()) == nullptr)
            return "the saved state cannot be read back";

        // what was saved loads and saves again to the same bytes: nothing drifts or is lost
        processor.setStateInformation (saved.getData(), (int) saved.getSize());

        if (auto* broken = checkParameters (processor))
            return broken;

        juce::MemoryBlock savedAgain;
        processor.getStateInformation (savedAgain);

        if (savedAgain != saved)
            return "a saved state, loaded and saved again, gives other bytes";

        return nullptr;
    }

    /** The bytes as the content of a preset file and of a settings file. */
    inline const char* checkPresetFile (QBXAudioProcessorBase& processor, const juce::File& file, const void* data, size_t size)
    {
        file.replaceWithData (data, size);

        auto& model = processor.getPresetManager();
        model.loadPreset (file, true);
        model.isFactoryPreset (file);

        if (auto* broken = checkParameters (processor))
            return broken;

        const auto preset = processor.buildPresetXml();

        if (preset == nullptr)
            return "no preset document after a load";

        const auto text = preset->toString().toStdString();

        if (QBX::SafeXml::parse (text.data(), text.size()) == nullptr)
            return "a built preset cannot be read back";

        PluginSettings settings (file);
        settings.getGuiSize();
        return nullptr;
    }

    inline int depthOf (const juce::XmlElement& element)
    {
        int deepest = 0;
        for (auto* child : element.getChildIterator())
            deepest = std::max (deepest, depthOf (*child));
        return deepest + 1;
    }

    /** The bytes as XML text for the bounded reader. */
    inline const char* checkXmlText (const void* data, size_t size)
    {
        if (auto xml = QBX::SafeXml::parse (static_cast<const char*> (data), size))
        {
            // text elements count as one more level below their element
            if (depthOf (*xml) > QBX::SafeXml::maxDepth + 1)
                return "an accepted text nests deeper than the cap";

            const auto written = xml->toString().toStdString();

            if (QBX::SafeXml::parse (written.data(), written.size()) == nullptr)
                return "JUCE's own output of an accepted text is refused";
        }

        return nullptr;
    }
}
