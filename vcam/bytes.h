// A run of bytes, as the virtual camera keeps planes, blocks, packets and bursts.
#ifndef LUMETTA_VCAM_BYTES_H
#define LUMETTA_VCAM_BYTES_H

#include <cstdint>
#include <vector>

namespace vcam {

using Bytes = std::vector<std::uint8_t>;

} // namespace vcam

#endif
