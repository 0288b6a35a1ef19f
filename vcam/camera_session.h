// The virtual camera's command state machine: the host's bytes in, the bursts to send out.
#ifndef LUMETTA_VCAM_CAMERA_SESSION_H
#define LUMETTA_VCAM_CAMERA_SESSION_H

#include "bytes.h"
#include "faults.h"
#include "photos.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vcam {

struct SessionConfig {
    FaultPlan faults;
    Gains gains = kDefaultGains;
    bool verbose = false;
};

// The camera's command state machine. It takes the bytes the host sends and gives back the
// bursts to send, each of which must leave as one unbroken run of bytes. It owns the photos
// and knows nothing of the line or of time beyond what receive and expire are told.
class CameraSession {
public:
    using Clock = std::chrono::steady_clock;
    // Told the name and contents of each block when its length is first reported.
    using BlockObserver = std::function<void(const std::string& name, const Bytes& block)>;

    // A partial frame (a command without its parameter frame, or part of a frame) that sees
    // no more bytes for this long is dropped.
    static constexpr std::chrono::milliseconds kFrameTimeout{250};

    CameraSession(std::vector<Photo> photos, SessionConfig config, BlockObserver observer = {});

    // Takes count bytes from the host that arrived at `now`; appends the bursts to send.
    void receive(const std::uint8_t* data, std::size_t count, Clock::time_point now,
                 std::vector<Bytes>& bursts);
    // When a partial frame will expire, if one is waiting.
    std::optional<Clock::time_point> deadline() const;
    // Drops a partial frame whose deadline has passed.
    void expire(Clock::time_point now);
    // The host has closed the line: partial frames and the block in progress are forgotten,
    // as a real camera's are when the cable is pulled (the request is over).
    void hostClosed();

    // True once a hang-up fault asks for the line to be closed.
    bool closeRequested() const { return closeRequested_; }
    // The pause a fault asks for among the bursts appended since the last call, if any.
    std::optional<PausePoint> takePause();
    std::size_t photoCount() const { return photos_.size(); }
    int exposureLevel() const { return exposureLevel_; }

private:
    struct Block {
        std::string name;
        BlockKind kind;
        Bytes data;
    };
    enum class Await { Code, PhotoParam, ExposureParam };

    void handleCode(std::uint16_t code, std::vector<Bytes>& bursts);
    void handleParam(Await command, std::uint8_t value, std::vector<Bytes>& bursts);
    void startRequest(std::vector<Block> blocks);
    void endRequest();
    void sendSize(std::vector<Bytes>& bursts);
    void sendPacket(std::size_t index, std::vector<Bytes>& bursts);
    void sendCode(std::uint16_t code, std::vector<Bytes>& bursts);
    void log(const std::string& line) const;

    std::vector<Photo> photos_;
    std::vector<std::array<Bytes, 3>> photoBlocks_;
    Bytes indexBlock_;
    SessionConfig config_;
    BlockObserver observer_;

    Bytes pending_;
    Await await_ = Await::Code;
    std::optional<Clock::time_point> deadline_;

    std::vector<Block> blocks_; // the request in progress
    std::size_t blockIndex_ = 0;
    bool sizeReported_ = false;
    std::optional<std::size_t> lastPacket_; // the packet last sent (or dropped)
    int transmissions_ = 0;                 // of the current block
    bool blockDone_ = false;

    int indexRefusals_ = 0;
    int photoRefusals_ = 0;
    bool hungUp_ = false;
    bool closeRequested_ = false;
    bool paused_ = false; // the pause fault has come
    std::optional<PausePoint> pause_;
    int exposureLevel_ = 0;
};

} // namespace vcam

#endif
