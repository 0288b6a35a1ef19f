// The faults the virtual camera injects for tests: the plan read from its command line and the
// pause a stall fault asks for.
#ifndef LUMETTA_VCAM_FAULTS_H
#define LUMETTA_VCAM_FAULTS_H

#include <chrono>
#include <cstddef>
#include <set>

namespace vcam {

enum class BlockKind { Index, Photo };
enum class FaultScope { All, Index, Photo };
enum class PacketFault { None, Corrupt, Drop };

// The faults the camera injects for tests. Packet numbers count every packet transmission of
// one block from 1, resends and dropped packets included; the count starts again with each
// block. Packet faults and the hang-up apply to the blocks that scope names.
struct FaultPlan {
    std::set<int> corruptPackets;
    std::set<int> dropPackets;
    bool silent = false;
    int refuseIndex = 0;
    int refusePhoto = 0;
    bool sizeZero = false;
    bool sizeTooBig = false;
    bool badGains = false;
    int hangupAfterPackets = -1; // -1: never
    bool hangupClose = false;    // close the line instead of going silent
    // Once in the run, after this transmission of the first block it applies to (-1: never),
    // the camera stops for pauseMs: it sends nothing and reads nothing, as a stalled camera or
    // a stalled USB line does. With pauseAtByte > 0 it stops after that many bytes of the
    // transmission instead, in the middle of the packet.
    int pauseAfterPacket = -1;
    int pauseMs = 2000;
    int pauseAtByte = 0;
    // Every CMD_NAK inside a block is answered with two copies of the packet.
    bool doubleNak = false;
    FaultScope scope = FaultScope::All;

    bool appliesTo(BlockKind kind) const;
    // What happens to the given transmission (1-based) of a block of this kind.
    PacketFault packetFault(BlockKind kind, int transmission) const;
    // True when the camera hangs up instead of making this transmission.
    bool hangsUpBefore(BlockKind kind, int transmission) const;
    // True when the pause comes with this transmission (and has not come yet in the run).
    bool pausesAfter(BlockKind kind, int transmission) const;
};

// Where the camera stops for a while: once burst `burst` (an index into the bursts appended
// since the last takePause) has gone out. A pause inside a packet splits it into two bursts.
struct PausePoint {
    std::size_t burst = 0;
    std::chrono::milliseconds length{0};
};

} // namespace vcam

#endif
