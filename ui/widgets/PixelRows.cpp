#include "PixelRows.h"

#include <cstring>

#if defined (__SSE2__) || defined (_M_X64)
 #define MORVEK_SSE2 1
 #include <emmintrin.h>
#endif

namespace QBX
{

using namespace juce;

void PixelRows::blend (PixelARGB* dest, const PixelARGB* src, int n, uint32 extraAlpha) noexcept
{
    jassert (extraAlpha <= 256);
    int i = 0;

   #if MORVEK_SSE2
    // JUCE's blend works on two channels at once in 32 bits, each product below 65536 and
    // each sum below 512 before it is clamped to 255; 16-bit lanes hold the same numbers, and
    // packing with unsigned saturation is that clamp.
    static_assert (PixelARGB::indexA == 3, "alpha is the fourth byte of a pixel");

    const auto zero = _mm_setzero_si128();
    const auto opacity = _mm_set1_epi16 ((short) extraAlpha);
    const auto whole = _mm_set1_epi16 (0x100);

    const auto blendTwo = [&] (__m128i s, __m128i d)
    {
        s = _mm_srli_epi16 (_mm_mullo_epi16 (s, opacity), 8);
        const auto alpha = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (s, _MM_SHUFFLE (3, 3, 3, 3)), _MM_SHUFFLE (3, 3, 3, 3));
        d = _mm_srli_epi16 (_mm_mullo_epi16 (d, _mm_sub_epi16 (whole, alpha)), 8);
        return _mm_add_epi16 (s, d);
    };

    for (; i + 4 <= n; i += 4)
    {
        const auto s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (src + i));
        const auto d = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (dest + i));

        const auto low  = blendTwo (_mm_unpacklo_epi8 (s, zero), _mm_unpacklo_epi8 (d, zero));
        const auto high = blendTwo (_mm_unpackhi_epi8 (s, zero), _mm_unpackhi_epi8 (d, zero));

        _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest + i), _mm_packus_epi16 (low, high));
    }
   #endif

    for (; i < n; ++i)
        dest[i].blend (src[i], extraAlpha);
}

void PixelRows::copy (PixelARGB* dest, const PixelRGB* src, int n) noexcept
{
    int i = 0;

    // Four bytes read from a three-byte pixel hold it in ARGB order with the next pixel's
    // first byte where alpha goes; the last pixel is left to JUCE, as its fourth byte may lie
    // past the picture. JUCE puts alpha in the fourth byte only on little-endian machines,
    // where that byte is the top of a word.
    constexpr auto bytesLineUp = PixelRGB::indexB == 0 && PixelRGB::indexG == 1
                                 && PixelRGB::indexR == 2 && PixelARGB::indexA == 3;

    if constexpr (bytesLineUp)
    {
        for (; i + 1 < n; ++i)
        {
            uint32 bgrx;
            std::memcpy (&bgrx, src + i, sizeof (bgrx));
            const auto argb = bgrx | 0xff000000u;
            std::memcpy (static_cast<void*> (dest + i), &argb, sizeof (argb));
        }
    }

    for (; i < n; ++i)
        dest[i].set (src[i]);
}

} // namespace QBX

#undef MORVEK_SSE2   // compiled in a unity batch: the name goes no further than this file
