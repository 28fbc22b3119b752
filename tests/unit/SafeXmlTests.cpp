/*
 * Tests that QBX::SafeXml accepts only strictly valid UTF-8 and parses well-formed documents into
 * the same tree that juce::parseXML builds. They also check that it returns null for texts past
 * its depth or size limits, or that JUCE would read wrongly. Every text goes through parseText
 * with its full byte length, so bytes after an embedded zero still reach the parser. Accepted
 * texts are compared with JUCE's own parse of the same bytes.
 */
#include "processor/SafeXml.h"

#include <gtest/gtest.h>

namespace
{
    std::unique_ptr<juce::XmlElement> parseText (const std::string& text)
    {
        // The data and size are passed rather than a C string, so the parser itself decides where
        // the text ends; the zero-byte test relies on this.
        return QBX::SafeXml::parse (text.data(), text.size());
    }

    // Produces depth opening tags followed by depth closing ones. For example, nested (2) gives
    // "<a><a></a></a>". It is used at exactly maxDepth, which must parse, and at one more, which
    // must not.
    std::string nested (int depth)
    {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<a>";
        for (int i = 0; i < depth; ++i) text += "</a>";
        return text;
    }
}

TEST (SafeXml, Utf8IsCheckedStrictly)
{
    const std::vector<std::pair<std::string, bool>> cases {
        { "plain", true },
        { "\xc3\xa9t\xc3\xa9", true },                 // é
        { "\xe2\x82\xac", true },                      // €
        { "\xf0\x9f\x8e\xb9", true },                  // a four-byte character
        { "\xff", false },
        { "\xc0\x80", false },                         // overlong zero
        { "\xe0\x80\xaf", false },                     // overlong slash
        { "\xed\xa0\x80", false },                     // surrogate
        { "\xf4\x90\x80\x80", false },                 // above U+10FFFF
        { "\xe2\x82", false },                         // cut short
        { "\x80", false },                             // continuation without lead
        { "a\xc3", false },
    };

    // The failure message shows the bytes in hex because they may not be printable.
    for (const auto& [text, valid] : cases)
        EXPECT_EQ (QBX::SafeXml::isValidUtf8 (text.data(), text.size()), valid) << juce::String::toHexString (text.data(), (int) text.size());
}

TEST (SafeXml, WellFormedDocumentsParseAsJuceReadsThem)
{
    // The document is written by JUCE itself, so the quotes, ampersands, angle brackets, line
    // breaks and non-ASCII text in the attribute must be read back exactly as JUCE escaped them.
    juce::XmlElement written ("kestrune_morvek");
    written.setAttribute ("type", "factory");
    auto* child = written.createNewChildElement ("PARAM");
    child->setAttribute ("id", "additional_data");
    child->setAttribute ("path", juce::String::fromUTF8 ("C:\\Pr\xc3\xa9sets\\<a & \"b\">\r\n\t'c'"));
    child->setAttribute ("long_attribute_name_to_make_the_line_wrap", "and a value that is long enough");
    written.createNewChildElement ("text")->addTextElement ("x < y & z");

    // The texts are JUCE's wrapped output, its single-line output, a hand-written prolog with
    // comments, CDATA and references, the deepest nesting allowed, junk after the root, and one
    // name repeated on several elements.
    const std::vector<std::string> texts {
        written.toString().toStdString(),
        written.toString (juce::XmlElement::TextFormat().singleLine()).toStdString(),
        "<?xml version=\"1.0\"?><!-- c --><?pi x?>\n<r a='1' b = \"2\"><![CDATA[<not> & markup]]><!-- <x> -->t<c/>t&amp;&#65;&#x42;&unknown;</r>",
        nested (QBX::SafeXml::maxDepth),
        "<r></r> trailing text the parser never reads <<<",
        "<r a=\"1\"><c a=\"2\" b=\"2\"/><c a=\"3\"/></r>", // one name on several elements
    };

    for (const auto& text : texts)
    {
        const auto safe = parseText (text);
        // JUCE's parser reads the same bytes decoded as UTF-8; its result is the reference.
        const auto plain = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
        ASSERT_NE (safe, nullptr) << text;
        ASSERT_NE (plain, nullptr) << text;
        // Passing false means attribute order must match as well.
        EXPECT_TRUE (safe->isEquivalentTo (plain.get(), false)) << text;
    }
}

TEST (SafeXml, TextsThatJuceMisreadsAreRefused)
{
    // Each label appears in the failure message; every text here must give null.
    const std::vector<std::pair<const char*, std::string>> cases {
        { "empty", "" },
        { "invalid UTF-8 in a value", "<r a=\"\xff\"/>" },
        { "invalid UTF-8 at the end", "<r/>\xf0" },
        { "one level too deep", nested (QBX::SafeXml::maxDepth + 1) },
        { "recursive entity", "<!DOCTYPE r [<!ENTITY a \"&a;\">]><r>&a;</r>" },
        { "markup inside an entity name", "<r>&<a><a><a>;</r>" },
        { "character reference to zero", "<r>&#0;</r>" },
        { "character reference beyond Unicode", "<r a=\"&#xFFFFFFFF;\"/>" },
        { "decimal reference without digits", "<r>&#;</r>" },
        { "reference without semicolon", "<r>&amp</r>" },
        { "mismatched end tag", "<r><a></b></r>" },
        { "unterminated", "<r><a>" },
        { "unterminated comment", "<r><!-- </r>" },
        { "unquoted attribute", "<r a=1/>" },
        { "space after <", "< r/>" },
        { "non-ASCII name", "<r\xc3\xa9/>" },
        { "attributes without space", "<r a=\"1\"b=\"2\"/>" },
        { "repeated attribute", "<r a=\"1\" b=\"2\" a=\"3\"/>" },
        { "repeated attribute in a child", "<r a=\"1\"><c b=\"1\" b=\"1\"/></r>" },
        { "stray < in a value", "<r a=\"<\"/>" },
        { "processing instruction inside an element", "<r>a<?pi?>b</r>" },
    };

    for (const auto& [name, text] : cases)
        EXPECT_EQ (parseText (text), nullptr) << name;

    // The value alone is maxTextBytes long, so the quotes and tag take the whole text past the
    // limit.
    std::string large = "<r a=\"" + std::string (QBX::SafeXml::maxTextBytes, 'x') + "\"/>";
    EXPECT_EQ (parseText (large), nullptr);
}

TEST (SafeXml, TextEndsAtItsFirstZeroByte)
{
    // The length 15 keeps the zero byte and the garbage after it; reading stops at the zero,
    // leaving "<r/>".
    const std::string text ("<r/>\0<<<garbage", 15);
    EXPECT_NE (parseText (text), nullptr);

    // The zero falls before the end tag, so the parser sees an unclosed element and refuses it.
    const std::string cut ("<r>\0</r>", 8);
    EXPECT_EQ (parseText (cut), nullptr);
}
