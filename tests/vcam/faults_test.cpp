// Which packets the fault plan spoils, and in which blocks.
#include "faults.h"

#include <gtest/gtest.h>

namespace vcam {
namespace {

// One plan serves all rows and only its scope changes, so a row differs from its neighbours by
// scope, block kind and transmission number alone. Packet 5 is in both sets and must come back as
// Drop, which pins the precedence between them.
TEST(Faults, PacketFaultsFollowTheNumbersAndTheScope) {
    FaultPlan plan;
    plan.corruptPackets = {2, 5};
    plan.dropPackets = {3, 5}; // a packet both dropped and corrupted is simply not sent
    struct Case {
        FaultScope scope;
        BlockKind kind;
        int transmission;
        PacketFault fault;
    };
    // Number 2 is in the corrupt set, yet a Photo block under scope Index gets None: the scope is
    // a condition on top of the number.
    const Case cases[] = {
        {FaultScope::All, BlockKind::Index, 1, PacketFault::None},
        {FaultScope::All, BlockKind::Index, 2, PacketFault::Corrupt},
        {FaultScope::All, BlockKind::Photo, 3, PacketFault::Drop},
        {FaultScope::All, BlockKind::Photo, 5, PacketFault::Drop},
        {FaultScope::Index, BlockKind::Photo, 2, PacketFault::None},
        {FaultScope::Index, BlockKind::Index, 2, PacketFault::Corrupt},
        {FaultScope::Photo, BlockKind::Index, 3, PacketFault::None},
        {FaultScope::Photo, BlockKind::Photo, 3, PacketFault::Drop},
    };
    for (const Case& c : cases) {
        plan.scope = c.scope;
        EXPECT_EQ(plan.packetFault(c.kind, c.transmission), c.fault) << c.transmission;
    }
}

TEST(Faults, HangupComesAfterTheGivenNumberOfPackets) {
    FaultPlan plan;
    EXPECT_FALSE(plan.hangsUpBefore(BlockKind::Index, 1000));
    plan.hangupAfterPackets = 3;
    // The limit counts packets that still go out: with 3, packets 1 to 3 are sent and the line
    // drops before number 4.
    EXPECT_FALSE(plan.hangsUpBefore(BlockKind::Index, 3));
    EXPECT_TRUE(plan.hangsUpBefore(BlockKind::Index, 4));
    plan.scope = FaultScope::Photo;
    EXPECT_FALSE(plan.hangsUpBefore(BlockKind::Index, 4));
    EXPECT_TRUE(plan.hangsUpBefore(BlockKind::Photo, 4));
    // Zero is a real limit, not "off": the hangup comes before the very first packet.
    plan.hangupAfterPackets = 0;
    EXPECT_TRUE(plan.hangsUpBefore(BlockKind::Photo, 1));
}

TEST(Faults, PauseComesWithTheGivenPacketOfTheChosenBlocks) {
    FaultPlan plan;
    EXPECT_FALSE(plan.pausesAfter(BlockKind::Photo, 1));
    plan.pauseAfterPacket = 4;
    EXPECT_FALSE(plan.pausesAfter(BlockKind::Photo, 3));
    EXPECT_TRUE(plan.pausesAfter(BlockKind::Photo, 4));
    // The pause matches one number exactly, unlike the hangup, which is a threshold.
    EXPECT_FALSE(plan.pausesAfter(BlockKind::Photo, 5));
    plan.scope = FaultScope::Photo;
    EXPECT_FALSE(plan.pausesAfter(BlockKind::Index, 4));
    EXPECT_TRUE(plan.pausesAfter(BlockKind::Photo, 4));
}

} // namespace
} // namespace vcam
