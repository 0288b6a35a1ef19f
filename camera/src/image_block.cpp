// ReceiveImageBlock: ask for the block's length, then take it packet by packet. Each full
// packet (200 data bytes and a check byte) is acknowledged with CMD_ACK, except the one that
// completes the block; a block may also end with a short packet of just the remaining bytes.
// Anything else is answered with CMD_NAK once the line has been cleared, so that the packet
// the NAK asks for again is read from its first byte.
#include "image_block.h"

#include "camera_private.h"
#include "transfer_errors.h"
#include "transfer_log.h"
#include "wire_format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace {

// Clears the line's errors and empties both queues, taking what is still arriving.
void clearLine(SerialLink& link) {
    link.clearLineErrors();
    link.purgeQueues();
}

// The first step: up to ten size queries, and the rules for the reported length.
bool querySize(SerialLink& link, std::uint32_t& size, std::uint32_t& error) {
    std::uint32_t status = 0;
    bool sized = false;
    for (int attempt = 0; attempt < kSizeQueryTries && !sized; ++attempt) {
        if (attempt > 0) {
            // The answer to the last query may still be on its way. Asked again at once, the
            // camera would answer twice, and the answer left over would stand in front of
            // the block's first packet; so the line is cleared (until quiet) first.
            clearLine(link);
        }
        link.SendCmd(wire::CMD_SEND_SIZE);
        sized = link.GetIMGSize(size, status);
    }
    if (!sized) {
        // No size arrived: the error is the link's status word. A link that failed without
        // saying why must still not let the failure pass for success.
        size = 0;
        error = status != 0 ? status : ERR_TIMEOUT;
        return false;
    }
    if (size == 0) {
        error = ERR_NO_IMAGE;
        return false;
    }
    if (size >= wire::kBlockLimit) {
        error = ERR_TOO_BIG;
        return false;
    }
    return true;
}

// Bytes a second so far and seconds left at that rate, for the progress window.
void reportProgress(TransferHost& host, std::uint32_t received, std::uint32_t size,
                    std::uint64_t startTick, std::uint64_t now) {
    const double elapsedMs = now > startTick ? double(now - startTick) : 0.0;
    const double rate = elapsedMs > 0.0 ? double(received) * 1000.0 / elapsedMs : 0.0;
    const double secondsLeft = rate > 0.0 ? double(size - received) / rate : 0.0;
    host.progressBlock(received, size, rate, secondsLeft);
}

} // namespace

std::unique_ptr<std::uint8_t[]> ReceiveImageBlock(SerialLink& link, TransferHost& host,
                                                  std::uint32_t& size, std::uint32_t& error) {
    size = 0;
    error = 0;
    if (!querySize(link, size, error)) {
        return nullptr;
    }

    link.SendCmd(wire::CMD_ACK);

    std::array<std::uint8_t, kPacketBufferBytes> packet{};
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[size]);
    if (!block) {
        error = ERR_MEMORY;
        return nullptr;
    }

    const std::uint64_t startTick = host.tickCount();
    std::uint64_t last = startTick;         // the last read that brought any bytes
    std::uint64_t lastAccepted = startTick; // the last packet taken into the block
    std::uint32_t received = 0;
    int empty = 0;

    while (received < size) {
        std::uint32_t count = 0;
        std::uint32_t status = 0;
        // The block's last piece, when shorter than a packet's data, is read as exactly those
        // bytes (with a short look for padding), not left to end with the read interval.
        const std::uint32_t remaining = size - received;
        if (remaining < wire::kPacketDataBytes) {
            link.GetPacketExpecting(count, status, packet.data(), remaining);
        } else {
            link.GetPacket(count, status, packet.data());
        }
        const std::uint64_t now = host.tickCount();

        if (count == 0) {
            if (now > last + kWatchdogMs) {
                error = ERR_TIMEOUT;
                break;
            }
            // Nothing came: a packet may be stuck half-way. Clear the line and start the
            // packet over, so that a late remainder is not read as the next packet.
            clearLine(link);
            link.SendCmd(wire::CMD_NAK);
            if (++empty > kMaxEmptyReads) {
                error = ERR_TIMEOUT;
                break;
            }
            continue;
        }

        empty = 0;
        last = now;
        // A link never delivers more than a full packet; anything else is treated as noise.
        const bool fits = count <= wire::kFullPacketBytes;
        const bool good = fits && link.CheckSum(packet.data(), count);

        if (count == wire::kFullPacketBytes && good && status == 0) {
            const std::uint32_t n =
                std::min<std::uint32_t>(wire::kPacketDataBytes, size - received);
            std::memcpy(block.get() + received, packet.data(), n);
            if (received + wire::kPacketDataBytes < size) {
                link.SendCmd(wire::CMD_ACK);
            }
            received += n;
        } else if (fits && count + received == size && status == 0) {
            // The final short packet carries no check byte.
            std::memcpy(block.get() + received, packet.data(), count);
            received += count;
        } else {
            // Bad packets keep bringing bytes, so the watchdog above never runs out on them; a
            // line that brings nothing but bad packets ends 30 s after the last good one.
            if (now > lastAccepted + kWatchdogMs) {
                error = ERR_TIMEOUT;
                break;
            }
            // A bad packet may be a good one read out of step (bytes left over from an earlier
            // answer ahead of it) with its tail still coming. Asked for again on a line that
            // still holds that tail, it would be read out of step as well, and so would every
            // packet after it. Cleared first, the resend the NAK asks for starts the read.
            clearLine(link);
            link.SendCmd(wire::CMD_NAK);
            empty = 1;
            continue;
        }

        lastAccepted = now;
        reportProgress(host, received, size, startTick, now);
        host.dispatchPending();
        if (host.cancelRequested()) {
            error = ERR_CANCELLED;
            break;
        }
    }

    // A cancel counts even when it came with the last packet: the caller gets no block then.
    if (received >= size && error == 0) {
        return block;
    }
    if (received < size) {
        qCDebug(lcTransfer) << "Char Sum no Enough !";
    }
    return nullptr;
}
