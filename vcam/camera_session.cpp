// The camera's command state machine: commands in, replies, size frames and packets out, with
// the faults of the plan injected where tests ask for them.
#include "camera_session.h"
#include "blocks.h"
#include "program.h"

#include "wire_format.h"

#include <cstdio>

namespace vcam {

namespace {

std::string hex16(std::uint16_t code) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", code);
    return text;
}

std::string photoBlockName(std::size_t position, int k) {
    return "photo-" + std::to_string(position) + "-block" + std::to_string(k) + ".bin";
}

} // namespace

CameraSession::CameraSession(std::vector<Photo> photos, SessionConfig config,
                             BlockObserver observer)
    : photos_(std::move(photos)), config_(std::move(config)), observer_(std::move(observer)) {
    if (photos_.size() > static_cast<std::size_t>(kMaxPhotos)) {
        photos_.resize(kMaxPhotos);
    }
    // Every block is made up front: the host allows about 30 ms for an answer, and coding a
    // photo can take longer than that in a slow build.
    indexBlock_ = buildIndexBlock(photos_);
    photoBlocks_.reserve(photos_.size());
    for (const Photo& photo : photos_) {
        photoBlocks_.push_back(buildPhotoBlocks(photo));
    }
}

void CameraSession::receive(const std::uint8_t* data, std::size_t count, Clock::time_point now,
                            std::vector<Bytes>& bursts) {
    if (count == 0 || config_.faults.silent || hungUp_) {
        return;
    }
    // A partial frame that waited too long is dropped before new bytes are looked at, even if
    // the camera was too busy to notice the time-out when it passed.
    expire(now);
    pending_.insert(pending_.end(), data, data + count);
    std::size_t used = 0;
    while (!hungUp_) {
        const std::size_t left = pending_.size() - used;
        if (await_ == Await::Code) {
            if (left < wire::kCodeFrameBytes) {
                break;
            }
            std::uint16_t code = 0;
            if (wire::decodeCodeFrame(&pending_[used], code)) {
                used += wire::kCodeFrameBytes;
                handleCode(code, bursts);
            } else {
                // Not a frame: step one byte on and look again, to find the frames again
                // after line noise.
                if (config_.verbose) {
                    log("skipping a byte that starts no frame");
                }
                used += 1;
            }
        } else {
            if (left < wire::kParamFrameBytes) {
                break;
            }
            const Await command = await_;
            await_ = Await::Code;
            std::uint8_t value = 0;
            if (wire::decodeParamFrame(&pending_[used], value)) {
                used += wire::kParamFrameBytes;
                handleParam(command, value, bursts);
            } else {
                // The bytes are read again as code frames: the host may have sent no
                // parameter at all.
                log("refusing a command whose parameter frame does not check");
                sendCode(wire::CMD_NAK, bursts);
            }
        }
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
    if (hungUp_) {
        pending_.clear();
    }
    if (pending_.empty() && await_ == Await::Code) {
        deadline_.reset();
    } else {
        deadline_ = now + kFrameTimeout;
    }
}

std::optional<CameraSession::Clock::time_point> CameraSession::deadline() const {
    return deadline_;
}

void CameraSession::expire(Clock::time_point now) {
    if (!deadline_ || now < *deadline_) {
        return;
    }
    if (await_ != Await::Code) {
        log("a parameter frame never came; the command is dropped");
    } else if (config_.verbose) {
        log("dropping part of a frame");
    }
    pending_.clear();
    await_ = Await::Code;
    deadline_.reset();
}

void CameraSession::hostClosed() {
    pending_.clear();
    await_ = Await::Code;
    deadline_.reset();
    if (config_.verbose) {
        log(blocks_.empty() ? "the host closed the line"
                            : "the host closed the line; the request is dropped");
    }
    endRequest();
}

void CameraSession::handleCode(std::uint16_t code, std::vector<Bytes>& bursts) {
    switch (code) {
    case wire::CMD_PING:
        sendCode(wire::CMD_ACK, bursts);
        break;
    case wire::CMD_GET_INDEX:
        if (indexRefusals_ < config_.faults.refuseIndex) {
            ++indexRefusals_;
            log("refusing the index request (" + std::to_string(indexRefusals_) + " of " +
                std::to_string(config_.faults.refuseIndex) + ")");
            sendCode(wire::CMD_NAK, bursts);
            break;
        }
        if (config_.verbose) {
            log("index of " + std::to_string(photos_.size()) + " photos");
        }
        sendCode(wire::RPL_ACCEPTED, bursts);
        startRequest({Block{"index.bin", BlockKind::Index, indexBlock_}});
        break;
    case wire::CMD_GET_PHOTO:
        await_ = Await::PhotoParam;
        break;
    case wire::CMD_SET_EXPOSURE:
        await_ = Await::ExposureParam;
        break;
    case wire::CMD_SEND_SIZE:
        sendSize(bursts);
        break;
    case wire::CMD_ACK:
        // The first packet after the size frame, the next one after a packet; an ACK with no
        // block under way, or after the packet that completed the block, asks for nothing.
        if (blocks_.empty() || !sizeReported_ || blockDone_) {
            break;
        }
        sendPacket(lastPacket_ ? *lastPacket_ + 1 : 0, bursts);
        break;
    case wire::CMD_NAK:
        // The last packet again, or the first one if none went out yet.
        if (blocks_.empty() || !sizeReported_) {
            break;
        }
        sendPacket(lastPacket_ ? *lastPacket_ : 0, bursts);
        if (config_.faults.doubleNak && !blocks_.empty()) {
            log("answering a NAK twice");
            sendPacket(lastPacket_ ? *lastPacket_ : 0, bursts);
        }
        break;
    case wire::CMD_ERASE_ALL:
        log("erasing all " + std::to_string(photos_.size()) + " photos");
        endRequest();
        photos_.clear();
        photoBlocks_.clear();
        indexBlock_.clear();
        break;
    case wire::CMD_GET_GAINS: {
        const auto record = gainsRecord(config_.faults.badGains ? kBadGains : config_.gains);
        bursts.emplace_back(record.begin(), record.end());
        break;
    }
    default:
        log("ignoring the unknown command " + hex16(code));
        break;
    }
}

void CameraSession::handleParam(Await command, std::uint8_t value, std::vector<Bytes>& bursts) {
    if (command == Await::ExposureParam) {
        if (value < 1 || value > 9) {
            log("refusing the exposure level " + std::to_string(value) + " (1 to 9)");
            sendCode(wire::CMD_NAK, bursts);
            return;
        }
        exposureLevel_ = value;
        log("exposure level " + std::to_string(value));
        sendCode(wire::CMD_ACK, bursts);
        return;
    }
    if (photoRefusals_ < config_.faults.refusePhoto) {
        ++photoRefusals_;
        log("refusing the photo request (" + std::to_string(photoRefusals_) + " of " +
            std::to_string(config_.faults.refusePhoto) + ")");
        sendCode(wire::CMD_NAK, bursts);
        return;
    }
    if (value >= photos_.size()) {
        log("refusing the photo request for position " + std::to_string(value) + ": " +
            std::to_string(photos_.size()) + " photos stored");
        sendCode(wire::CMD_NAK, bursts);
        return;
    }
    if (config_.verbose) {
        log("photo " + std::to_string(value) + " (" + photos_[value].label + ", mode " +
            std::to_string(photos_[value].mode) + ")");
    }
    sendCode(wire::RPL_ACCEPTED, bursts);
    const std::array<Bytes, 3>& blocks = photoBlocks_[value];
    startRequest({Block{photoBlockName(value, 0), BlockKind::Photo, blocks[0]},
                  Block{photoBlockName(value, 1), BlockKind::Photo, blocks[1]},
                  Block{photoBlockName(value, 2), BlockKind::Photo, blocks[2]}});
}

void CameraSession::startRequest(std::vector<Block> blocks) {
    endRequest();
    blocks_ = std::move(blocks);
}

void CameraSession::endRequest() {
    blocks_.clear();
    blockIndex_ = 0;
    sizeReported_ = false;
    lastPacket_.reset();
    transmissions_ = 0;
    blockDone_ = false;
}

void CameraSession::sendSize(std::vector<Bytes>& bursts) {
    if (!blocks_.empty() && blockDone_) {
        // The packet that completed a block is not acknowledged: the next size query is the
        // next block's.
        const std::size_t next = blockIndex_ + 1;
        const std::vector<Block> blocks = std::move(blocks_);
        endRequest();
        if (next < blocks.size()) {
            blocks_ = std::move(blocks);
            blockIndex_ = next;
        }
    } else if (!blocks_.empty() && lastPacket_) {
        // A size query in the middle of a block: the host starts the block over.
        log("size asked again in the middle of a block; starting it over");
        lastPacket_.reset();
    }
    if (blocks_.empty()) {
        // Nothing to send: a length of 0 says so.
        std::uint8_t frame[wire::kSizeFrameBytes];
        wire::encodeSizeFrame(0, frame);
        bursts.emplace_back(frame, frame + wire::kSizeFrameBytes);
        return;
    }
    const Block& block = blocks_[blockIndex_];
    if (!sizeReported_ && observer_) {
        observer_(block.name, block.data);
    }
    sizeReported_ = true;
    std::uint32_t size = static_cast<std::uint32_t>(block.data.size());
    if (config_.faults.sizeZero) {
        size = 0;
    } else if (config_.faults.sizeTooBig) {
        size = wire::kBlockLimit;
    }
    std::uint8_t frame[wire::kSizeFrameBytes];
    wire::encodeSizeFrame(size, frame);
    bursts.emplace_back(frame, frame + wire::kSizeFrameBytes);
    if (size == 0 || size >= wire::kBlockLimit) {
        // The host gives up on such a block without asking for packets; the camera drops it.
        blockDone_ = true;
        lastPacket_.reset();
    }
}

void CameraSession::sendPacket(std::size_t index, std::vector<Bytes>& bursts) {
    const Block& block = blocks_[blockIndex_];
    const std::size_t packets = packetCount(block.data.size());
    if (index >= packets) {
        return;
    }
    const int transmission = ++transmissions_;
    if (config_.faults.hangsUpBefore(block.kind, transmission)) {
        hungUp_ = true;
        closeRequested_ = config_.faults.hangupClose;
        log("hanging up after " + std::to_string(transmission - 1) + " packets of " + block.name +
            (closeRequested_ ? ": closing the line" : ": going silent"));
        return;
    }
    lastPacket_ = index;
    if (index + 1 == packets) {
        blockDone_ = true;
    }
    Bytes packet = buildPacket(block.data, index);
    switch (config_.faults.packetFault(block.kind, transmission)) {
    case PacketFault::Drop:
        log("dropping packet " + std::to_string(transmission) + " of " + block.name);
        return;
    case PacketFault::Corrupt:
        if (packet.size() == wire::kFullPacketBytes) {
            packet.back() ^= 0xFF;
        } else {
            // A short packet has no check byte to spoil: one byte too many makes its length
            // wrong, which the host refuses just the same.
            packet.push_back(
                static_cast<std::uint8_t>(~wire::checkByte(packet.data(), packet.size())));
        }
        log("corrupting packet " + std::to_string(transmission) + " of " + block.name);
        break;
    case PacketFault::None:
        break;
    }
    if (!paused_ && config_.faults.pausesAfter(block.kind, transmission)) {
        paused_ = true;
        const auto at = static_cast<std::size_t>(config_.faults.pauseAtByte);
        log("pausing for " + std::to_string(config_.faults.pauseMs) + " ms after " +
            (at > 0 && at < packet.size() ? std::to_string(at) + " bytes of " : std::string()) +
            "packet " + std::to_string(transmission) + " of " + block.name);
        if (at > 0 && at < packet.size()) {
            bursts.emplace_back(packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(at));
            packet.erase(packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            bursts.push_back(std::move(packet));
            packet.clear();
        }
        pause_ = PausePoint{bursts.size() - 1, std::chrono::milliseconds(config_.faults.pauseMs)};
        if (packet.empty()) {
            return;
        }
    }
    bursts.push_back(std::move(packet));
}

std::optional<PausePoint> CameraSession::takePause() {
    std::optional<PausePoint> pause = pause_;
    pause_.reset();
    return pause;
}

void CameraSession::sendCode(std::uint16_t code, std::vector<Bytes>& bursts) {
    std::uint8_t frame[wire::kCodeFrameBytes];
    wire::encodeCodeFrame(code, frame);
    bursts.emplace_back(frame, frame + wire::kCodeFrameBytes);
}

void CameraSession::log(const std::string& line) const {
    logLine(line);
}

} // namespace vcam
