// The index and photo requests against a scripted link: the time-outs they set, how often
// they ask, and what they return.
#include "data_request.h"

#include "recording_host.h"
#include "scripted_link.h"
#include "transfer_errors.h"
#include "wire_format.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

// The camera refuses `refusals` times (with CMD_NAK as its reply), then accepts.
void refuseThenAccept(ScriptedLink& link, int refusals) {
    // Replies are queued in the order they are to be read, so the acceptance comes behind every
    // refusal. With as many refusals as the request has tries, it is never reached.
    for (int i = 0; i < refusals; ++i) {
        link.replies.push_back(wire::CMD_NAK);
    }
    link.replies.push_back(wire::RPL_ACCEPTED);
}

// Both suites share this type but have different limits, so `accepted` holds the expected outcome
// for one suite's limit: 12 refusals end a photo request, while an index request outlasts 35.
struct RequestCase {
    int refusals;
    bool accepted;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RequestCase; otherwise failures show the struct's raw bytes.
void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << c.refusals << " refusals";
}

class IndexRequest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(IndexRequest, AsksUpToThirtySixTimes) {
    const RequestCase c = GetParam();
    // 6151 bytes travel as 30 full packets of 200 and a short last one of 151, so the block's end
    // is covered too.
    const auto data = blockBytes(3073 * 2 + 5);
    ScriptedLink link;
    refuseThenAccept(link, c.refusals);
    // The block is scripted even for the refused case, so a null result there comes from the
    // refusals and not from a lack of data.
    link.sizes.push_back({true, std::uint32_t(data.size()), 0});
    for (const auto& p : packetsFor(data)) {
        link.packets.push_back(p);
    }
    RecordingHost host;

    ReceivedBlock received = RequestIndexData(link, host);
    const auto& block = received.data;
    const std::uint32_t size = received.size;
    const std::uint32_t error = received.result.code();

    // This must stop the test, since front() on an empty vector is undefined.
    ASSERT_FALSE(link.trace.empty());
    EXPECT_EQ(link.trace.front(), "timeouts 50 10 50 10 5");
    // One try follows the last refusal, up to the limit: 0 refusals give 1 try, 35 give 36, and 36
    // would give 37 but are capped at 36.
    const int asked = std::min(c.refusals + 1, 36);
    EXPECT_EQ(link.count(cmdLine(wire::CMD_GET_INDEX)), asked);
    EXPECT_EQ(link.count("read"), asked);
    if (c.accepted) {
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(error, 0u);
        EXPECT_EQ(size, data.size());
        EXPECT_TRUE(std::equal(data.begin(), data.end(), block.get()));
    } else {
        EXPECT_EQ(block, nullptr);
        EXPECT_EQ(error, ERR_NOT_ACCEPTED);
        EXPECT_EQ(link.count(cmdLine(wire::CMD_SEND_SIZE)), 0) << "no block is asked for";
    }
}

INSTANTIATE_TEST_SUITE_P(RequestIndexData, IndexRequest,
                         ::testing::Values(RequestCase{0, true}, RequestCase{35, true},
                                           RequestCase{36, false}));

TEST(RequestIndexData, PassesTheBlockErrorOnUnchanged) {
    ScriptedLink link;
    link.replies.push_back(wire::RPL_ACCEPTED);
    // The size query itself succeeds and reports a length of 0, which the block transfer turns
    // into ERR_NO_IMAGE.
    link.sizes.push_back({true, 0, 0});
    RecordingHost host;
    const ReceivedBlock received = RequestIndexData(link, host);
    EXPECT_EQ(received.data, nullptr);
    EXPECT_EQ(received.result.code(), ERR_NO_IMAGE);
}

TEST(RequestIndexData, OnlyTheAcceptCodeCountsAsAcceptance) {
    // The camera's "done" code is no acceptance of a data request.
    ScriptedLink link;
    for (int i = 0; i < 36; ++i) {
        link.replies.push_back(wire::CMD_ACK);
    }
    RecordingHost host;
    const ReceivedBlock received = RequestIndexData(link, host);
    EXPECT_EQ(received.data, nullptr);
    EXPECT_EQ(received.result.code(), ERR_NOT_ACCEPTED);
}

class PhotoRequest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(PhotoRequest, AsksUpToTwelveTimesWithThePosition) {
    const RequestCase c = GetParam();
    ScriptedLink link;
    refuseThenAccept(link, c.refusals);
    const TransferResult requested = RequestPhoto(link, 5);

    EXPECT_EQ(requested.ok(), c.accepted);
    EXPECT_EQ(requested.code(), c.accepted ? 0u : ERR_NOT_ACCEPTED);
    const int asked = std::min(c.refusals + 1, 12);
    // Comparing the whole trace also fixes the order: time-outs once, then three entries per try.
    // 11 refusals give 1 + 12 x 3 = 37 entries, and so do 12.
    std::vector<std::string> expected{"timeouts 50 10 50 10 5"};
    for (int i = 0; i < asked; ++i) {
        expected.insert(expected.end(), {cmdLine(wire::CMD_GET_PHOTO), "param 05", "read"});
    }
    EXPECT_EQ(link.trace, expected);
}

// 11 refusals leave the twelfth and last try to succeed; 12 use up all the tries.
INSTANTIATE_TEST_SUITE_P(RequestPhoto, PhotoRequest,
                         ::testing::Values(RequestCase{0, true}, RequestCase{11, true},
                                           RequestCase{12, false}));

} // namespace
