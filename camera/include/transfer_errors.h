// The error codes of the camera transfers, reported through an unsigned 32-bit out-value in
// which 0 means no error.
#ifndef LUMETTA_TRANSFER_ERRORS_H
#define LUMETTA_TRANSFER_ERRORS_H

#include <cstdint>

// No packet for more than 30 s, or more than 15 empty reads in a row.
inline constexpr std::uint32_t ERR_TIMEOUT = 0x8009;
// A buffer could not be allocated.
inline constexpr std::uint32_t ERR_MEMORY = 0x800A;
// A photo block could not be decoded.
inline constexpr std::uint32_t ERR_DECOMPRESS = 0x800D;
// The camera never answered a data request with RPL_ACCEPTED.
inline constexpr std::uint32_t ERR_NOT_ACCEPTED = 0x800E;
// The camera reported a block length of 0.
inline constexpr std::uint32_t ERR_NO_IMAGE = 0x800F;
// The camera reported a block length of 0x240000 or more.
inline constexpr std::uint32_t ERR_TOO_BIG = 0x8011;
// The user pressed Cancel in the transfer-progress window.
inline constexpr std::uint32_t ERR_CANCELLED = 0x8014;

#endif
