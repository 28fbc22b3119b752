/*
 * Helpers for MIDI mapping tests. makeMapping fills a mapping's fields in one call, and describe
 * turns one into a line of text. listOf applies describe to each of a model's mappings, in the
 * model's own order, so a test can compare whole lists. CountingListener records which listener
 * heard each change, in the order the calls arrived.
 */
#pragma once

// Building and reading MIDI mappings in tests of the mapping model and of the processor's MIDI input.

#include "processor/models/MidiMappingModel.h"

namespace MidiMappingFixture
{
    using Mapping = juce::QBXMidiMapping;

    inline Mapping makeMapping (int type, int signal, juce::String data1, int number, int customValue = -1)
    {
        Mapping m;
        m.type = type;
        m.signal = signal;
        m.data1 = std::move (data1);
        m.number = number;
        m.custom_value = customValue;
        return m;
    }

    // Fields separated by blanks, in the order type, signal, data1, number, custom_value,
    // lastValue. Two mappings give equal text only when these six fields match.
    inline juce::String describe (const Mapping& m)
    {
        return juce::String (m.type) + " " + juce::String (m.signal) + " " + m.data1 + " "
             + juce::String (m.number) + " " + juce::String (m.custom_value) + " " + juce::String (m.lastValue);
    }

    inline juce::StringArray listOf (const MidiMappingModel& model)
    {
        juce::StringArray list;
        for (const auto* m : model.mappings)
            list.add (describe (*m));
        return list;
    }

    // Several of these can share one log, so a test sees which listeners were told, and in what
    // order.
    struct CountingListener : MidiMappingModel::Listener
    {
        CountingListener (std::vector<juce::String>& logToUse, juce::String nameToUse)
            : log (logToUse), name (std::move (nameToUse)) {}

        void midiMappingsChanged() override { log.push_back (name); }

        std::vector<juce::String>& log;
        juce::String name;
    };
}
