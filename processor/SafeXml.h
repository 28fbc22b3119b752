#pragma once

#include <juce_core/juce_core.h>

/** Reading XML that comes from outside: host state blocks, preset files, settings files.

    JUCE's parser trusts its input: it reads past the end of text that is not valid UTF-8,
    recurses once per nesting level, expands DOCTYPE entities recursively and builds
    elements out of unknown entities that contain markup. Everything here first checks the
    text against a strict, non-recursive reading of well-formed XML (size, UTF-8, nesting
    depth, names, references, matching end tags, no DOCTYPE) and only hands text that passes
    to JUCE. Documents written by JUCE's own writer always pass. */
namespace QBX::SafeXml
{
    /** Larger texts are refused; every document this plug-in writes is a few kilobytes. */
    constexpr size_t maxTextBytes = 1 << 20;

    /** Deeper element nesting is refused; the plug-in's own documents nest two levels. */
    constexpr int maxDepth = 32;

    /** Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. */
    bool isValidUtf8 (const char* data, size_t numBytes) noexcept;

    /** True when the text is one that parse() hands on to JUCE's parser. The text ends at
        numBytes or at its first zero byte, whichever comes first. */
    bool isAcceptable (const char* data, size_t numBytes);

    /** The document element, or null when the text is refused or does not parse. */
    std::unique_ptr<juce::XmlElement> parse (const char* data, size_t numBytes);

    /** True for an existing regular file (following links): not a folder, pipe or device. */
    bool isRegularFile (const juce::File& file);

    /** Reads the file once (refusing anything but regular files, and files above the size cap)
        and parses what was read. */
    std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);

    /** The XML of a block in JUCE's binary XML format ("VC2!", 32-bit little-endian text
        length, UTF-8 text, zero byte): read only when the block is longer than 8 bytes, the
        magic matches and the length, as a signed value, is above 0; the text is cut at the
        end of the block. */
    std::unique_ptr<juce::XmlElement> parseBinaryBlock (const void* data, int sizeInBytes);
}
