#pragma once

#include <juce_core/juce_core.h>

#if JUCE_USE_SSE_INTRINSICS || defined (__SSE2__) || defined (_M_X64)
 #include <emmintrin.h>
 #define QBX_FOUR_LANES_SSE2 1
#else
 #define QBX_FOUR_LANES_SSE2 0
#endif

namespace QBX
{

/** Four floats worked on at once: one SSE2 register where there is one, four plain floats
    elsewhere. Every operation is the single IEEE operation per lane that the same scalar
    expression performs (no fused multiply-add, no reordering), so a filter that keeps its
    channels in the lanes computes exactly what it computes one channel at a time. */
struct FourLanes
{
#if QBX_FOUR_LANES_SSE2
    __m128 v;

    static FourLanes of (float a, float b, float c, float d) noexcept   { return { _mm_setr_ps (a, b, c, d) }; }
    static FourLanes all (float a) noexcept                             { return { _mm_set1_ps (a) }; }
    static FourLanes load (const float* p) noexcept                     { return { _mm_loadu_ps (p) }; }
    void store (float* p) const noexcept                                { _mm_storeu_ps (p, v); }
    static FourLanes mask (bool a, bool b, bool c, bool d) noexcept
    {
        return { _mm_castsi128_ps (_mm_setr_epi32 (a ? -1 : 0, b ? -1 : 0, c ? -1 : 0, d ? -1 : 0)) };
    }

    friend FourLanes operator+ (FourLanes a, FourLanes b) noexcept      { return { _mm_add_ps (a.v, b.v) }; }
    friend FourLanes operator- (FourLanes a, FourLanes b) noexcept      { return { _mm_sub_ps (a.v, b.v) }; }
    friend FourLanes operator* (FourLanes a, FourLanes b) noexcept      { return { _mm_mul_ps (a.v, b.v) }; }

    /** Lanes 2 and 3 moved down to 0 and 1 (the upper two keep theirs). */
    FourLanes upperHalf() const noexcept                                { return { _mm_movehl_ps (v, v) }; }

    /** Where the mask lane is all ones, a's lane; elsewhere b's. */
    static FourLanes select (FourLanes mask, FourLanes a, FourLanes b) noexcept
    {
        return { _mm_or_ps (_mm_and_ps (mask.v, a.v), _mm_andnot_ps (mask.v, b.v)) };
    }

    /** All ones in the lanes where |x| <= limit or x is NaN: where JUCE's snap to zero clears. */
    static FourLanes tinyOrNaN (FourLanes x, float limit) noexcept
    {
        const auto outside = _mm_or_ps (_mm_cmplt_ps (x.v, _mm_set1_ps (-limit)), _mm_cmpgt_ps (x.v, _mm_set1_ps (limit)));
        return { _mm_xor_ps (outside, _mm_castsi128_ps (_mm_set1_epi32 (-1))) };
    }

    float first() const noexcept                                        { return _mm_cvtss_f32 (v); }
    float second() const noexcept                                       { return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, 1)); }
#else
    float v[4];

    static FourLanes of (float a, float b, float c, float d) noexcept   { return { { a, b, c, d } }; }
    static FourLanes all (float a) noexcept                             { return { { a, a, a, a } }; }
    static FourLanes load (const float* p) noexcept                     { return { { p[0], p[1], p[2], p[3] } }; }
    void store (float* p) const noexcept                                { for (int i = 0; i < 4; ++i) p[i] = v[i]; }
    static FourLanes mask (bool a, bool b, bool c, bool d) noexcept
    {
        const auto on = std::numeric_limits<float>::quiet_NaN();
        return { { a ? on : 0.0f, b ? on : 0.0f, c ? on : 0.0f, d ? on : 0.0f } };
    }

    template <typename Op>
    static FourLanes each (FourLanes a, FourLanes b, Op op) noexcept
    {
        FourLanes r;
        for (int i = 0; i < 4; ++i)
            r.v[i] = op (a.v[i], b.v[i]);
        return r;
    }

    friend FourLanes operator+ (FourLanes a, FourLanes b) noexcept      { return each (a, b, [] (float x, float y) { return x + y; }); }
    friend FourLanes operator- (FourLanes a, FourLanes b) noexcept      { return each (a, b, [] (float x, float y) { return x - y; }); }
    friend FourLanes operator* (FourLanes a, FourLanes b) noexcept      { return each (a, b, [] (float x, float y) { return x * y; }); }

    FourLanes upperHalf() const noexcept                                { return { { v[2], v[3], v[2], v[3] } }; }

    static FourLanes select (FourLanes mask, FourLanes a, FourLanes b) noexcept
    {
        FourLanes r;
        for (int i = 0; i < 4; ++i)
            r.v[i] = mask.v[i] != 0.0f || std::isnan (mask.v[i]) ? a.v[i] : b.v[i];
        return r;
    }

    static FourLanes tinyOrNaN (FourLanes x, float limit) noexcept
    {
        FourLanes r;
        for (int i = 0; i < 4; ++i)
            r.v[i] = (x.v[i] < -limit || x.v[i] > limit) ? 0.0f : std::numeric_limits<float>::quiet_NaN();
        return r;
    }

    float first() const noexcept                                        { return v[0]; }
    float second() const noexcept                                       { return v[1]; }
#endif
};

} // namespace QBX
