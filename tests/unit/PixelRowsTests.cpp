// Rows of pixels blended and copied several at a time: the very bits of JUCE's own pixel
// operations, for every opacity, for rows of every length around the width done at once, and
// for pixels whose channels exceed their alpha as well as premultiplied ones.

#include "ui/widgets/PixelRows.h"

#include <gtest/gtest.h>

#include <vector>

using namespace juce;
using QBX::PixelRows;

namespace PixelRowsFixtures
{
    PixelARGB randomPixel (Random& random, bool premultiplied)
    {
        const auto alpha = (uint8) random.nextInt (256);
        const auto channel = [&] { return (uint8) random.nextInt (premultiplied ? alpha + 1 : 256); };
        PixelARGB p;
        p.setARGB (alpha, channel(), channel(), channel());
        return p;
    }

    std::vector<PixelARGB> randomRow (Random& random, int n, bool premultiplied)
    {
        std::vector<PixelARGB> row ((size_t) n);

        for (auto& p : row)
            p = randomPixel (random, premultiplied);

        return row;
    }

    bool samePixels (const std::vector<PixelARGB>& a, const std::vector<PixelARGB>& b)
    {
        return a.size() == b.size()
            && std::equal (a.begin(), a.end(), b.begin(), [] (PixelARGB x, PixelARGB y) { return x.getNativeARGB() == y.getNativeARGB(); });
    }
}

using namespace PixelRowsFixtures;

TEST (PixelRows, blendIsJucesBlendForEveryOpacityAndRowLength)
{
    Random random (7);

    for (uint32 extraAlpha = 0; extraAlpha <= 256; ++extraAlpha)
        for (int n = 0; n <= 13; ++n)
            for (const auto premultiplied : { true, false })
            {
                const auto src = randomRow (random, n, premultiplied);
                auto expected = randomRow (random, n, true);
                auto rows = expected;

                for (size_t i = 0; i < expected.size(); ++i)
                    expected[i].blend (src[i], extraAlpha);

                PixelRows::blend (rows.data(), src.data(), n, extraAlpha);

                ASSERT_TRUE (samePixels (rows, expected)) << "opacity " << extraAlpha << ", " << n << " pixels";
            }
}

TEST (PixelRows, blendAtFullOpacityIsJucesPlainBlend)
{
    // JUCE copies an ARGB row by blending each pixel without an opacity
    Random random (11);
    const auto src = randomRow (random, 1000, true);
    auto expected = randomRow (random, 1000, true);
    auto rows = expected;

    for (size_t i = 0; i < expected.size(); ++i)
        expected[i].blend (src[i]);

    PixelRows::blend (rows.data(), src.data(), (int) rows.size(), 256);

    EXPECT_TRUE (samePixels (rows, expected));
}

TEST (PixelRows, copyIsJucesSetAndReadsNoFurtherThanTheRow)
{
    Random random (13);

    for (int n = 0; n <= 9; ++n)
    {
        // each row on the heap of its own exact size, so a read past it shows under the sanitizers
        auto src = std::make_unique<PixelRGB[]> ((size_t) n);

        for (int i = 0; i < n; ++i)
            src[(size_t) i].setARGB (0, (uint8) random.nextInt (256), (uint8) random.nextInt (256), (uint8) random.nextInt (256));

        auto expected = randomRow (random, n, false);
        auto rows = expected;

        for (int i = 0; i < n; ++i)
            expected[(size_t) i].set (src[(size_t) i]);

        PixelRows::copy (rows.data(), src.get(), n);

        ASSERT_TRUE (samePixels (rows, expected)) << n << " pixels";
    }
}
