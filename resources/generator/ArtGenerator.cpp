// The art generator: draws every picture of the editor and writes it as a PNG.
//
//   morvek-art write <folder> [name...]   writes the pictures (all, or those named)
//
// The pictures in resources/images are this program's output, committed; a unit test draws
// them again and fails when they differ from what the module embeds.

#include "ArtCatalogue.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;

    if (argc < 3 || juce::String (argv[1]) != "write")
    {
        std::cerr << "usage: morvek-art write <folder> [name...]\n";
        return 2;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    juce::StringArray wanted;
    for (int i = 3; i < argc; ++i)
        wanted.add (argv[i]);

    for (const auto& piece : art::catalogue())
    {
        if (! wanted.isEmpty() && ! wanted.contains (piece.fileName))
            continue;

        const auto image = piece.draw();
        const auto bytes = art::encodePng (image);
        const auto file = folder.getChildFile (piece.fileName);

        if (image.getWidth() != piece.width || image.getHeight() != piece.height
            || ! file.replaceWithData (bytes.getData(), bytes.getSize()))
        {
            std::cerr << "failed: " << piece.fileName << "\n";
            return 1;
        }

        std::cout << piece.fileName << "  " << bytes.getSize() << " bytes\n";
    }

    return 0;
}
