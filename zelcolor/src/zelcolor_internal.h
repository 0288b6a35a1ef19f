// What the library's own files share: the run-time AVX2 clones of the pixel kernels, the byte
// rule, the message hook's sending side, size arithmetic that cannot overflow, and the split
// and merge of interleaved buffers.
#ifndef ZELCOLOR_INTERNAL_H
#define ZELCOLOR_INTERNAL_H

#include "zelcolor_program.h"

#include <cstddef>
#include <cstdint>

// Marks a pixel kernel that is also compiled for AVX2 and for AVX-512 (x86-64-v4), the wider
// vectors being chosen at run time where the processor has them. The arithmetic is the same
// IEEE arithmetic in every form (no fused multiply-add: contraction is off, so the compiler
// never fuses a product into a sum even where the processor could), so the bytes are too.
// ZELCOLOR_AVX2_KERNEL leaves AVX-512 out, for the kernels that measured slower with it (the
// edge and sharpening passes, whose selects become mask operations).
// The sanitizer build compiles the baseline form alone, so that between the two builds the
// tests run both forms.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELCOLOR_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZELCOLOR_SANITIZED 1
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(ZELCOLOR_SANITIZED)
#define ZELCOLOR_WIDE_KERNEL __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#define ZELCOLOR_AVX2_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define ZELCOLOR_WIDE_KERNEL
#define ZELCOLOR_AVX2_KERNEL
#endif

namespace zelcolor {

// The DPCM code tree in postfix order: 10000 marks an inner node (its two children are the
// two entries before it on the stack, right child on top), -10000 ends the table, every other
// value is a leaf carrying a sample difference.
inline constexpr std::int32_t DpcmCodeTable[28] = {
    -180,  180, 10000, -90, 10000, 90, 10000, -45, 10000, 45, 10000, -20,   10000, 20,
    10000, -11, 10000, 11,  10000, -6, 10000, 2,   10000, 6,  -2,    10000, 10000, -10000};
inline constexpr std::int32_t kDpcmInnerNode = 10000;
inline constexpr std::int32_t kDpcmTableEnd = -10000;

// The byte rule: above 255 gives 255, negative gives 0, anything else is truncated toward
// zero (254.9 gives 254). A NaN, which no formula of the library should produce, gives 0
// rather than an undefined conversion.
inline unsigned char storeByte(double v) {
    if (v > 255.0) {
        return 255;
    }
    if (!(v >= 0.0)) {
        return 0;
    }
    return static_cast<unsigned char>(v);
}

inline unsigned char storeByte(float v) {
    if (v > 255.0f) {
        return 255;
    }
    if (!(v >= 0.0f)) {
        return 0;
    }
    return static_cast<unsigned char>(v);
}

// The byte rule on an integer value.
inline unsigned char storeByte(int v) {
    return static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Samples in a width x height plane, or 0 when either size is 0 or less (nothing to do).
// Computed in size_t so that large sizes cannot overflow int.
inline std::size_t planeSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Sends one of the library's user messages to the installed hook (standard error by default).
void reportMessage(const char* text);

// splitPlanes and mergePlanes are declared in zelcolor_program.h, which the program's photo
// edits use too.

} // namespace zelcolor

#endif
