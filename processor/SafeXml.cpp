#include "SafeXml.h"

#include <cstring>
#include <filesystem>
#include <string_view>
#include <unordered_set>

namespace QBX::SafeXml
{

bool isValidUtf8 (const char* data, size_t numBytes) noexcept
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (data);
    size_t i = 0;

    while (i < numBytes)
    {
        const unsigned char lead = bytes[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        int extra = 0;
        uint32_t codePoint = 0;

        if (lead >= 0xc2 && lead <= 0xdf)       { extra = 1; codePoint = lead & 0x1fu; }
        else if (lead >= 0xe0 && lead <= 0xef)  { extra = 2; codePoint = lead & 0x0fu; }
        else if (lead >= 0xf0 && lead <= 0xf4)  { extra = 3; codePoint = lead & 0x07u; }
        else                                    return false;

        if (numBytes - i <= (size_t) extra)
            return false;

        for (int k = 1; k <= extra; ++k)
        {
            const unsigned char next = bytes[i + (size_t) k];

            if ((next & 0xc0) != 0x80)
                return false;

            codePoint = (codePoint << 6) | (next & 0x3fu);
        }

        const uint32_t smallest = extra == 1 ? 0x80u : extra == 2 ? 0x800u : 0x10000u;

        if (codePoint < smallest || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;

        i += (size_t) extra + 1;
    }

    return true;
}

namespace
{
    /** A single forward pass over the text that accepts a strict subset of well-formed XML,
        chosen so that JUCE's parser reads every accepted text into exactly the structure
        seen here (and so never nests deeper than this pass counted). */
    class Scanner
    {
    public:
        Scanner (const char* textToScan, size_t length) : text (textToScan), end (length) {}

        bool scanDocument()
        {
            if (! skipMisc())
                return false;

            if (! startsWith ("<") || ! isNameChar (peek (1)))
                return false;

            return scanElementTree();
        }

    private:
        const char* text;
        size_t end;
        size_t pos = 0;

        // The attribute names of the start tag being read. A repeated name is not XML, and
        // JUCE would keep both: its getters see the first, a value tree made from it the
        // last, so one state would read differently depending on who reads it.
        std::unordered_set<std::string_view> attributeNames;

        struct Name { size_t start, length; };

        char peek (size_t offset = 0) const noexcept
        {
            return pos + offset < end ? text[pos + offset] : '\0';
        }

        bool startsWith (const char* literal) const noexcept
        {
            const auto length = std::strlen (literal);
            return end - pos >= length && std::memcmp (text + pos, literal, length) == 0;
        }

        static bool isSpace (char c) noexcept   { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

        // Only the ASCII part of JUCE's identifier characters: a name with anything else
        // would be cut short by JUCE's parser where this pass would not cut it.
        static bool isNameChar (char c) noexcept
        {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                || c == '_' || c == '-' || c == ':' || c == '.';
        }

        static bool isDigit (char c) noexcept   { return c >= '0' && c <= '9'; }
        static bool isHexDigit (char c) noexcept
        {
            return isDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        }

        void skipSpace() noexcept
        {
            while (pos < end && isSpace (text[pos]))
                ++pos;
        }

        bool skipPast (const char* terminator) noexcept
        {
            const auto length = std::strlen (terminator);

            for (; pos + length <= end; ++pos)
            {
                if (std::memcmp (text + pos, terminator, length) == 0)
                {
                    pos += length;
                    return true;
                }
            }

            return false;
        }

        enum class Section { absent, skipped, unterminated };

        /** Skips a comment, CDATA section or processing instruction that starts here. */
        Section skipSection (const char* opener, const char* terminator) noexcept
        {
            if (! startsWith (opener))
                return Section::absent;

            pos += std::strlen (opener);
            return skipPast (terminator) ? Section::skipped : Section::unterminated;
        }

        /** Blank space, comments and processing instructions (the XML declaration among them). */
        bool skipMisc()
        {
            for (;;)
            {
                skipSpace();

                auto section = skipSection ("<!--", "-->");

                if (section == Section::absent)
                    section = skipSection ("<?", "?>");

                if (section == Section::unterminated)
                    return false;

                if (section == Section::absent)
                    return true;
            }
        }

        bool readName (Name& name) noexcept
        {
            name.start = pos;

            while (pos < end && isNameChar (text[pos]))
                ++pos;

            name.length = pos - name.start;
            return name.length > 0;
        }

        bool sameName (const Name& a, const Name& b) const noexcept
        {
            return a.length == b.length && std::memcmp (text + a.start, text + b.start, a.length) == 0;
        }

        /** A reference after its '&': a named entity made of name characters, or a numeric
            character reference to a character that JUCE can hold. */
        bool readReference()
        {
            ++pos; // the ampersand

            if (peek() == '#')
            {
                ++pos;
                uint32_t value = 0;
                int digits = 0;

                if (peek() == 'x' || peek() == 'X')
                {
                    ++pos;

                    for (; isHexDigit (peek()); ++pos)
                    {
                        if (++digits > 8)
                            return false;

                        const char c = peek();
                        value = value * 16 + (uint32_t) (isDigit (c) ? c - '0' : (c | 0x20) - 'a' + 10);
                    }
                }
                else
                {
                    for (; isDigit (peek()); ++pos)
                    {
                        if (++digits > 7)
                            return false;

                        value = value * 10 + (uint32_t) (peek() - '0');
                    }
                }

                if (digits == 0 || peek() != ';')
                    return false;

                ++pos;
                return value > 0 && value <= 0x10ffff && ! (value >= 0xd800 && value <= 0xdfff);
            }

            Name name {};

            if (! readName (name) || peek() != ';')
                return false;

            ++pos;
            return true;
        }

        bool readAttributeValue()
        {
            const char quote = peek();

            if (quote != '"' && quote != '\'')
                return false;

            ++pos;

            while (pos < end)
            {
                const char c = text[pos];

                if (c == quote)
                {
                    ++pos;
                    return true;
                }

                if (c == '<')
                    return false;

                if (c == '&')
                {
                    if (! readReference())
                        return false;
                }
                else
                {
                    ++pos;
                }
            }

            return false;
        }

        /** An element's start tag from its '<'; tells whether it was empty ("/>"). */
        bool readStartTag (Name& name, bool& isEmpty)
        {
            ++pos; // '<'

            if (! readName (name))
                return false;

            attributeNames.clear();

            for (;;)
            {
                const bool hadSpace = pos < end && isSpace (text[pos]);
                skipSpace();

                if (startsWith ("/>"))
                {
                    pos += 2;
                    isEmpty = true;
                    return true;
                }

                if (peek() == '>')
                {
                    ++pos;
                    isEmpty = false;
                    return true;
                }

                Name attribute {};

                if (! hadSpace || ! readName (attribute))
                    return false;

                if (! attributeNames.insert ({ text + attribute.start, attribute.length }).second)
                    return false;

                skipSpace();

                if (peek() != '=')
                    return false;

                ++pos;
                skipSpace();

                if (! readAttributeValue())
                    return false;
            }
        }

        /** The root element with everything inside it, without recursion: open elements
            are kept on a stack whose height is the nesting depth. */
        bool scanElementTree()
        {
            Name open[maxDepth];
            int depth = 0;

            for (;;)
            {
                // here pos is at a '<' that starts an element
                Name name {};
                bool isEmpty = false;

                if (! readStartTag (name, isEmpty))
                    return false;

                if (! isEmpty)
                {
                    if (depth == maxDepth)
                        return false;

                    open[depth++] = name;
                }

                // content until the next start tag, or until the root element is closed
                for (;;)
                {
                    if (depth == 0)
                        return true;

                    if (pos >= end)
                        return false;

                    const char c = text[pos];

                    if (c == '&')
                    {
                        if (! readReference())
                            return false;
                    }
                    else if (c != '<')
                    {
                        ++pos;
                    }
                    else if (startsWith ("</"))
                    {
                        pos += 2;
                        Name closing {};

                        if (! readName (closing) || ! sameName (closing, open[depth - 1]))
                            return false;

                        skipSpace();

                        if (peek() != '>')
                            return false;

                        ++pos;
                        --depth;
                    }
                    else if (isNameChar (peek (1)))
                    {
                        break; // a child element
                    }
                    else
                    {
                        auto section = skipSection ("<!--", "-->");

                        if (section == Section::absent)
                            section = skipSection ("<![CDATA[", "]]>");

                        // Anything else is refused: DOCTYPE, declarations, a stray '<', and
                        // processing instructions, on which JUCE's parser loops forever when
                        // text follows them inside an element.
                        if (section != Section::skipped)
                            return false;
                    }
                }
            }
        }
    };
}

bool isAcceptable (const char* data, size_t numBytes)
{
    if (data == nullptr)
        return false;

    // the text ends at its first zero byte, as JUCE's strings do
    if (const auto* zero = static_cast<const char*> (std::memchr (data, 0, numBytes)))
        numBytes = (size_t) (zero - data);

    if (numBytes == 0 || numBytes > maxTextBytes || ! isValidUtf8 (data, numBytes))
        return false;

    return Scanner (data, numBytes).scanDocument();
}

std::unique_ptr<juce::XmlElement> parse (const char* data, size_t numBytes)
{
    if (! isAcceptable (data, numBytes))
        return {};

    if (const auto* zero = static_cast<const char*> (std::memchr (data, 0, numBytes)))
        numBytes = (size_t) (zero - data);

    return juce::parseXML (juce::String (juce::CharPointer_UTF8 (data), juce::CharPointer_UTF8 (data + numBytes)));
}

bool isRegularFile (const juce::File& file)
{
    // A named pipe or device "exists as a file" for JUCE, and opening a pipe for reading
    // waits for a writer: the host would hang on a path taken from a state or a preset list.
    std::error_code error;
    const auto path = std::filesystem::u8path (file.getFullPathName().toStdString());
    return file.getFullPathName().isNotEmpty() && std::filesystem::is_regular_file (path, error);
}

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    if (! isRegularFile (file) || file.getSize() > (juce::int64) maxTextBytes)
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    // read at most one byte more than allowed, so a file that grew since the size check is refused
    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes, (juce::pointer_sized_int) maxTextBytes + 1);

    if (bytes.getSize() > maxTextBytes)
        return {};

    return parse (static_cast<const char*> (bytes.getData()), bytes.getSize());
}

std::unique_ptr<juce::XmlElement> parseBinaryBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != 0x21324356) // "VC2!"
        return {};

    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return {};

    return parse (bytes + 8, (size_t) juce::jmin (length, sizeInBytes - 8));
}

} // namespace QBX::SafeXml
