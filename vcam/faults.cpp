// Which faults the camera injects into a block's packets.
#include "faults.h"

namespace vcam {

bool FaultPlan::appliesTo(BlockKind kind) const {
    switch (scope) {
    case FaultScope::Index:
        return kind == BlockKind::Index;
    case FaultScope::Photo:
        return kind == BlockKind::Photo;
    case FaultScope::All:
        break;
    }
    return true;
}

PacketFault FaultPlan::packetFault(BlockKind kind, int transmission) const {
    if (!appliesTo(kind)) {
        return PacketFault::None;
    }
    // The drop set is looked up first, so a transmission listed in both sets is dropped and not
    // corrupted.
    if (dropPackets.count(transmission)) {
        return PacketFault::Drop;
    }
    if (corruptPackets.count(transmission)) {
        return PacketFault::Corrupt;
    }
    return PacketFault::None;
}

bool FaultPlan::hangsUpBefore(BlockKind kind, int transmission) const {
    // The comparison is strict: with hangupAfterPackets 3, transmissions 1 to 3 go out and the
    // fourth gives true. A value of 0 hangs up before the first, and the default -1 switches the
    // fault off.
    return hangupAfterPackets >= 0 && appliesTo(kind) && transmission > hangupAfterPackets;
}

bool FaultPlan::pausesAfter(BlockKind kind, int transmission) const {
    return pauseAfterPacket >= 1 && appliesTo(kind) && transmission == pauseAfterPacket;
}

} // namespace vcam
