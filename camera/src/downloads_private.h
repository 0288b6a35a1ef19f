// What the download files share: owned byte buffers.
#ifndef LUMETTA_DOWNLOADS_PRIVATE_H
#define LUMETTA_DOWNLOADS_PRIVATE_H

#include <cstdint>
#include <memory>
#include <new>

using ByteBuffer = std::unique_ptr<std::uint8_t[]>;

// A buffer of `bytes` bytes, or null when there is no memory for it.
inline ByteBuffer allocateBytes(std::size_t bytes) {
    return ByteBuffer(new (std::nothrow) std::uint8_t[bytes]);
}

#endif
