#pragma once

#include <juce_core/juce_core.h>

#if JUCE_USE_SSE_INTRINSICS || defined (__SSE2__) || defined (_M_X64)
 #include <emmintrin.h>
 #define QBX_SIMD_LANES_SSE2 1
#else
 #define QBX_SIMD_LANES_SSE2 0
#endif

namespace QBX
{

/** Four floats worked on at once: one SSE2 register where there is one, four plain floats
    elsewhere. Every operation is the single IEEE operation per lane that the same scalar
    expression performs (no fused multiply-add, no reordering), so a filter that keeps its
    channels in the lanes computes exactly what it computes one channel at a time. */
struct FourLanes
{
#if QBX_SIMD_LANES_SSE2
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

    FourLanes abs() const noexcept                                      { return { _mm_andnot_ps (_mm_set1_ps (-0.0f), v) }; }
    /** All ones in the lanes where a > b. */
    static FourLanes greaterThan (FourLanes a, FourLanes b) noexcept    { return { _mm_cmpgt_ps (a.v, b.v) }; }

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
    FourLanes abs() const noexcept                                      { return { { std::abs (v[0]), std::abs (v[1]), std::abs (v[2]), std::abs (v[3]) } }; }

    static FourLanes greaterThan (FourLanes a, FourLanes b) noexcept
    {
        return mask (a.v[0] > b.v[0], a.v[1] > b.v[1], a.v[2] > b.v[2], a.v[3] > b.v[3]);
    }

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

/** Two doubles worked on at once, on the same terms as FourLanes. */
struct TwoDoubles
{
#if QBX_SIMD_LANES_SSE2
    __m128d v;

    static TwoDoubles of (double a, double b) noexcept                  { return { _mm_setr_pd (a, b) }; }
    static TwoDoubles all (double a) noexcept                           { return { _mm_set1_pd (a) }; }

    friend TwoDoubles operator+ (TwoDoubles a, TwoDoubles b) noexcept   { return { _mm_add_pd (a.v, b.v) }; }
    friend TwoDoubles operator- (TwoDoubles a, TwoDoubles b) noexcept   { return { _mm_sub_pd (a.v, b.v) }; }
    friend TwoDoubles operator* (TwoDoubles a, TwoDoubles b) noexcept   { return { _mm_mul_pd (a.v, b.v) }; }

    /** Subnormal lanes become +0, as a scalar test of the class of each value would make them;
        zeros, normal values, infinities and NaN pass unchanged. */
    TwoDoubles flushSubnormal() const noexcept
    {
        const auto magnitude = _mm_andnot_pd (_mm_set1_pd (-0.0), v);
        const auto subnormal = _mm_and_pd (_mm_cmplt_pd (magnitude, _mm_set1_pd (std::numeric_limits<double>::min())),
                                           _mm_cmpgt_pd (magnitude, _mm_setzero_pd()));
        return { _mm_andnot_pd (subnormal, v) };
    }

    double first() const noexcept                                       { return _mm_cvtsd_f64 (v); }
    double second() const noexcept                                      { return _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v)); }
#else
    double v[2];

    static TwoDoubles of (double a, double b) noexcept                  { return { { a, b } }; }
    static TwoDoubles all (double a) noexcept                           { return { { a, a } }; }

    friend TwoDoubles operator+ (TwoDoubles a, TwoDoubles b) noexcept   { return { { a.v[0] + b.v[0], a.v[1] + b.v[1] } }; }
    friend TwoDoubles operator- (TwoDoubles a, TwoDoubles b) noexcept   { return { { a.v[0] - b.v[0], a.v[1] - b.v[1] } }; }
    friend TwoDoubles operator* (TwoDoubles a, TwoDoubles b) noexcept   { return { { a.v[0] * b.v[0], a.v[1] * b.v[1] } }; }

    TwoDoubles flushSubnormal() const noexcept
    {
        auto flush = [] (double x) { return std::fpclassify (x) == FP_SUBNORMAL ? 0.0 : x; };
        return { { flush (v[0]), flush (v[1]) } };
    }

    double first() const noexcept                                       { return v[0]; }
    double second() const noexcept                                      { return v[1]; }
#endif
};

} // namespace QBX
