// ReceiveImageBlock: ask for the block's length, then take it packet by packet. Each full
// packet (200 data bytes and a check byte) is acknowledged with CMD_ACK, except the one that
// completes the block; a block may also end with a short packet of just the remaining bytes.
// Anything else is answered with CMD_NAK once the line has been cleared, so that the packet
// the NAK asks for again is read from its first byte.
//
// A camera that stalls (a busy USB hub, a camera writing its memory) makes the host send more
// than one request for the same packet, and the camera answers each of them once it runs
// again: every CMD_ACK and CMD_NAK gets one transmission, in order, and nothing new comes
// before the next CMD_ACK. Two things can then go wrong, and both are guarded here:
// - A read that starts inside a transmission (the tail of one that stopped half-way, then the
//   head of the resend) holds the packet's bytes turned round, and its check byte, a plain
//   sum, is right. After a transmission was cut, a good packet is taken only when the line
//   then brings nothing but whole copies of it until it has been quiet for a packet's read
//   time; what is left of a cut transmission is not a whole copy.
// - The copies that answer the earlier requests stand in front of the next packet. After a
//   packet that needed a CMD_NAK, a good packet equal to it byte for byte is such a copy and
//   is passed over, up to as many as the NAKs could have asked for (twice their number, for a
//   camera that answers a NAK twice).
#include "image_block.h"

#include "camera_private.h"
#include "transfer_errors.h"
#include "transfer_log.h"
#include "wire_format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Clears the line's errors and empties both queues, taking what is still arriving. Gives the
// number of bytes taken.
std::uint32_t clearLine(SerialLink& link) {
    link.clearLineErrors();
    return link.purgeQueues();
}

// The first step: up to ten size queries, and the rules for the reported length. size is the
// length reported (0 when none came).
TransferResult querySize(SerialLink& link, std::uint32_t& size) {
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
        return TransferResult::failure(status != 0 ? status : ERR_TIMEOUT);
    }
    if (size == 0) {
        return TransferResult::failure(ERR_NO_IMAGE);
    }
    if (size >= wire::kBlockLimit) {
        return TransferResult::failure(ERR_TOO_BIG);
    }
    return TransferResult::success();
}

// A camera that answers a CMD_NAK twice sends at most this many copies for each NAK.
constexpr int kCopiesPerNak = 2;
// A line that keeps sending after a packet is not settling: at most this many copies are read.
constexpr std::size_t kMaxCopiesRead = 2 * kMaxEmptyReads + 2;

// True when bytes [from, count) of buffer repeat its first bytes from the start (one more copy
// of a short packet, or the head of one, read straight after it).
bool repeatsHead(const std::uint8_t* buffer, std::uint32_t from, std::uint32_t count) {
    for (std::uint32_t i = from; i < count; ++i) {
        if (buffer[i] != buffer[i - from]) {
            return false;
        }
    }
    return true;
}

// Reads what the line brings after a packet of `length` bytes until it has been quiet for a
// packet's read time. tail holds what came with the packet's own read. True when all of it is
// whole copies of the packet.
bool onlyCopiesFollow(SerialLink& link, const std::uint8_t* packet, std::uint32_t length,
                      std::vector<std::uint8_t> tail) {
    std::array<std::uint8_t, kPacketBufferBytes> buffer{};
    for (;;) {
        std::uint32_t count = 0;
        std::uint32_t status = 0;
        link.GetPacket(count, status, buffer.data());
        if (count == 0) {
            break;
        }
        if (status != 0 || tail.size() > kMaxCopiesRead * length) {
            return false;
        }
        tail.insert(tail.end(), buffer.begin(), buffer.begin() + count);
    }
    if (tail.size() % length != 0) {
        return false;
    }
    for (std::size_t at = 0; at < tail.size(); at += length) {
        if (!std::equal(packet, packet + length, tail.begin() + static_cast<std::ptrdiff_t>(at))) {
            return false;
        }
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

ReceivedBlock ReceiveImageBlock(SerialLink& link, TransferHost& host) {
    ReceivedBlock out;
    std::uint32_t size = 0;
    out.result = querySize(link, size);
    out.size = size;
    if (!out.result) {
        return out;
    }

    link.SendCmd(wire::CMD_ACK);

    std::array<std::uint8_t, kPacketBufferBytes> packet{};
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[size]);
    if (!block) {
        out.result = TransferResult::failure(ERR_MEMORY);
        return out;
    }

    const std::uint64_t startTick = host.tickCount();
    std::uint64_t last = startTick;         // the last read that brought any bytes
    std::uint64_t lastAccepted = startTick; // the last packet taken into the block
    std::uint32_t received = 0;
    std::uint32_t error = 0; // the failure that ends the loop early
    int empty = 0;
    // The packet asked for: how many CMD_ACK / CMD_NAK asked for it, and whether a read or a
    // clearing of the line took part of a transmission only.
    int asked = 1;
    bool cut = false;
    // The packet last taken, as it came, and how many more copies of it may still come.
    std::vector<std::uint8_t> previous;
    int staleLeft = 0;

    // Asks for the packet again after an empty or a bad read.
    const auto askAgain = [&] {
        if (clearLine(link) > 0) {
            cut = true;
        }
        link.SendCmd(wire::CMD_NAK);
        ++asked;
    };

    while (received < size) {
        std::uint32_t count = 0;
        std::uint32_t status = 0;
        // The block's last piece, when shorter than a packet's data, is read as exactly those
        // bytes (with a short look for padding), not left to end with the read interval; but
        // while a copy of the packet before it may still come, that copy is read whole.
        const std::uint32_t remaining = size - received;
        const bool lastPiece = remaining <= wire::kPacketDataBytes;
        if (remaining < wire::kPacketDataBytes && staleLeft == 0) {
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
            askAgain();
            if (++empty > kMaxEmptyReads) {
                error = ERR_TIMEOUT;
                break;
            }
            // A camera that stalls must not freeze the window for as long: its events go on
            // between the reads, and a Cancel pressed meanwhile ends the block at once.
            host.dispatchPending();
            if (host.cancelRequested()) {
                error = ERR_CANCELLED;
                break;
            }
            continue;
        }

        empty = 0;
        last = now;
        // A link never delivers more than a full packet; anything else is treated as noise. A
        // line error seen during the read makes the packet bad, whatever its length.
        const bool fits = count <= wire::kFullPacketBytes;
        const bool good = fits && status == 0 && link.CheckSum(packet.data(), count);

        // What the read holds: a full packet, or the final short packet (possibly followed by
        // more of its copies, read straight after it), of `length` bytes.
        std::uint32_t length = 0;
        if (count == wire::kFullPacketBytes && good) {
            length = wire::kFullPacketBytes;
        } else if (fits && status == 0 && remaining < wire::kPacketDataBytes &&
                   count >= remaining && repeatsHead(packet.data(), remaining, count)) {
            // The final short packet carries no check byte.
            length = remaining;
        }

        if (length == wire::kFullPacketBytes && staleLeft > 0 &&
            std::equal(previous.begin(), previous.end(), packet.begin(), packet.begin() + length)) {
            // A copy of the packet taken last, answering one of the NAKs that asked for it:
            // the packet asked for is still to come.
            --staleLeft;
            continue;
        }

        bool accepted = length != 0;
        if (accepted && (cut || count > length || (lastPiece && (asked > 1 || staleLeft > 0)))) {
            // The packet may have been read out of step, or copies of it may follow (those of
            // the block's last packet would stand in front of the next size frame): take it
            // only when nothing but whole copies of it follow.
            accepted = onlyCopiesFollow(
                link, packet.data(), length,
                std::vector<std::uint8_t>(packet.begin() + length, packet.begin() + count));
            cut = cut || !accepted;
        }
        if (!accepted) {
            // Bad packets keep bringing bytes, so the watchdog above never runs out on them; a
            // line that brings nothing but bad packets ends 30 s after the last good one.
            if (now > lastAccepted + kWatchdogMs) {
                error = ERR_TIMEOUT;
                break;
            }
            if (length == 0 && count != wire::kFullPacketBytes &&
                !(lastPiece && count == remaining)) {
                cut = true; // a part of a transmission: its rest may still come
            }
            // A bad packet may be a good one read out of step (bytes left over from an earlier
            // answer ahead of it) with its tail still coming. Asked for again on a line that
            // still holds that tail, it would be read out of step as well, and so would every
            // packet after it. Cleared first, the resend the NAK asks for starts the read.
            askAgain();
            empty = 1;
            continue;
        }

        const std::uint32_t n = std::min<std::uint32_t>(
            std::min<std::uint32_t>(length, wire::kPacketDataBytes), remaining);
        std::memcpy(block.get() + received, packet.data(), n);
        received += n;
        previous.assign(packet.begin(), packet.begin() + length);
        staleLeft = kCopiesPerNak * (asked - 1);
        asked = 1;
        cut = false;
        if (received < size) {
            link.SendCmd(wire::CMD_ACK);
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
        out.data = std::move(block);
        return out;
    }
    if (received < size) {
        qCDebug(lcTransfer) << "Char Sum no Enough !";
    }
    out.result = TransferResult::failure(error);
    return out;
}
