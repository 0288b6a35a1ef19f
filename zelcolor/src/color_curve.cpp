// Byte curves: a whole-plane operation whose result depends on each sample's own byte alone,
// evaluated once per byte value and then applied by lookup.
#include "color_steps.h"
#include "zelcolor_internal.h"

#include <cstdint>
#include <cstring>

// The byte shuffles of AVX-512 VBMI, where the compiler offers them; like the clones of the
// pixel kernels, the sanitizer build keeps the baseline form alone.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(ZELCOLOR_SANITIZED)
#define ZELCOLOR_CURVE_SHUFFLES 1
#include <immintrin.h>
#endif

namespace zelcolor {

ByteCurve identityCurve() {
    ByteCurve curve;
    for (int s = 0; s < 256; ++s) {
        curve[s] = static_cast<unsigned char>(s);
    }
    return curve;
}

namespace {

// out[i] = curve[in[i]], eight samples per load and store: one load and one store for eight
// lookups keeps the loop bound by the lookups alone. Each word is read whole before it is
// written, so in and out may be the same plane.
void applyCurveByWords(const unsigned char* in, unsigned char* out, std::size_t n,
                       const ByteCurve& curve) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t samples;
        std::memcpy(&samples, in + i, 8);
        std::uint64_t mapped = 0;
        for (int k = 0; k < 8; ++k) {
            mapped |= static_cast<std::uint64_t>(curve[(samples >> (8 * k)) & 0xFF]) << (8 * k);
        }
        std::memcpy(out + i, &mapped, 8);
    }
    for (; i < n; ++i) {
        out[i] = curve[in[i]];
    }
}

#if defined(ZELCOLOR_CURVE_SHUFFLES)
// The same lookups 64 samples at a time with AVX-512 VBMI's two-table byte shuffle: each
// shuffle looks 64 bytes up in 128 entries of the curve (the low seven bits of each sample),
// and the sample's top bit chooses between the lower and the upper half of the curve. A
// lookup is a lookup, so the bytes are those of the plain loop; the rest after the last whole
// 64 goes through it.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void
applyCurveByShuffles(const unsigned char* in, unsigned char* out, std::size_t n,
                     const ByteCurve& curve) {
    const __m512i lower0 = _mm512_loadu_si512(curve.data());
    const __m512i lower1 = _mm512_loadu_si512(curve.data() + 64);
    const __m512i upper0 = _mm512_loadu_si512(curve.data() + 128);
    const __m512i upper1 = _mm512_loadu_si512(curve.data() + 192);
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m512i samples = _mm512_loadu_si512(in + i);
        const __m512i low = _mm512_permutex2var_epi8(lower0, samples, lower1);
        const __m512i high = _mm512_permutex2var_epi8(upper0, samples, upper1);
        const __mmask64 top = _mm512_movepi8_mask(samples);
        _mm512_storeu_si512(out + i, _mm512_mask_blend_epi8(top, low, high));
    }
    applyCurveByWords(in + i, out + i, n - i, curve);
}

bool processorHasCurveShuffles() {
    static const bool has =
        __builtin_cpu_supports("avx512vbmi") != 0 && __builtin_cpu_supports("avx512bw") != 0;
    return has;
}
#endif

} // namespace

void applyCurve(const unsigned char* in, unsigned char* out, std::size_t n,
                const ByteCurve& curve) {
#if defined(ZELCOLOR_CURVE_SHUFFLES)
    if (processorHasCurveShuffles()) {
        applyCurveByShuffles(in, out, n, curve);
        return;
    }
#endif
    applyCurveByWords(in, out, n, curve);
}

} // namespace zelcolor
