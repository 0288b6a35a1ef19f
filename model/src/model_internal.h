// What the model's sources share: saturated size arithmetic.
#ifndef LUMETTA_MODEL_INTERNAL_H
#define LUMETTA_MODEL_INTERNAL_H

namespace model_internal {

// a x b for non-negative sizes, saturated at the largest qsizetype-sized value instead of
// overflowing (such a size can never be allocated or read).
inline long long multiplySaturated(long long a, long long b) {
    long long product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return __LONG_LONG_MAX__;
    }
    return product;
}

} // namespace model_internal

#endif
