// Renders the sound test's table of settings with the code it is built from and writes the
// renders to a file: the references the sound test compares with. Built from an older commit
// by tools/make_reference_renders.sh, so the sound is pinned to that commit's code.
//
//   morvek-reference-render <output file>

#include "support/ChainRenders.h"
#include "support/PrivateHome.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: morvek-reference-render <output file>" << std::endl;
        return 2;
    }

    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    // the processor looks for its preset folder; keep it away from the real home
    PrivateHome home ("morvek-reference-home");
    juce::ScopedJuceInitialiser_GUI juce;

    std::vector<ChainRenders::Render> renders;

    for (const auto& c : ChainRenders::cases())
    {
        auto audio = ChainRenders::render (c);
        if (audio.getNumSamples() != ChainRenders::frames)
        {
            std::cerr << "morvek-reference-render: could not render " << c.name << std::endl;
            return 1;
        }

        renders.push_back ({ c.name, std::move (audio) });
    }

    if (! ChainRenders::write (renders, output))
    {
        std::cerr << "morvek-reference-render: could not write " << output.getFullPathName() << std::endl;
        return 1;
    }

    std::cout << renders.size() << " renders written to " << output.getFullPathName() << std::endl;
    return 0;
}
