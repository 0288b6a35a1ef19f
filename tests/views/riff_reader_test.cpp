/*
 * Runs RiffReader over hand-built blocks and checks which chunks come out, in what order, and
 * whether the reader reports damage. Most blocks come from the fixtures' chunk, list and
 * lyingChunk; childIds drains a reader and turns the ids back into text for comparison. The last
 * tests cover openRiffForm, which accepts a whole file of one form type, and findChunk, which
 * searches one level of a block.
 */
#include "riff_reader.h"

#include "riff_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fixtures;

namespace {

// The first character sits in the lowest byte of the id, the same order in which the file stores
// it.
std::string idText(FourCC id) {
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i) {
        text[static_cast<std::size_t>(i)] = static_cast<char>((id >> (8 * i)) & 0xFF);
    }
    return text;
}

// Reads the damage flag only after next() has returned false, since a fault further on shows up
// only when the walk reaches it.
std::vector<std::string> childIds(const QByteArray& body, bool* damaged = nullptr) {
    RiffReader reader(bytesOf(body));
    std::vector<std::string> ids;
    RiffChunk chunk;
    while (reader.next(chunk)) {
        ids.push_back(idText(chunk.id));
    }
    if (damaged != nullptr) {
        *damaged = reader.damaged();
    }
    return ids;
}

TEST(RiffReader, WalksChunksInOrderSkippingPadBytes) {
    const QByteArray body = chunk("odd1", "abc") + chunk("even", "abcd") + chunk("last", "x");
    // Starts as true so that the check below fails if childIds never sets it.
    bool damaged = true;
    EXPECT_EQ(childIds(body, &damaged), (std::vector<std::string>{"odd1", "even", "last"}));
    EXPECT_FALSE(damaged);

    RiffReader reader(bytesOf(body));
    // This variable hides the fixture function chunk() from here on, so `body` has to be built
    // first.
    RiffChunk chunk;
    ASSERT_TRUE(reader.next(chunk));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(chunk.body.data()),
                         static_cast<qsizetype>(chunk.body.size())),
              "abc");
    EXPECT_FALSE(chunk.isList());
}

TEST(RiffReader, ListsCarryTheirTypeAndChildren) {
    const QByteArray body = list("LIST", "fram", chunk("icon", "12") + chunk("icon", "34"));
    RiffReader reader(bytesOf(body));
    RiffChunk listChunk;
    ASSERT_TRUE(reader.next(listChunk));
    EXPECT_TRUE(listChunk.isList());
    EXPECT_EQ(listChunk.listType, fourCC("fram"));
    // The list's body starts after its type, so it can be walked as a plain run of chunks.
    EXPECT_EQ(childIds(QByteArray(reinterpret_cast<const char*>(listChunk.body.data()),
                                  static_cast<qsizetype>(listChunk.body.size()))),
              (std::vector<std::string>{"icon", "icon"}));
}

TEST(RiffReader, ToleratesAMissingPadByteAfterTheLastChunk) {
    QByteArray body = chunk("aaaa", "12") + chunk("odd!", "xyz");
    // Cuts off the pad byte of "odd!", leaving exactly the three bytes its size field states.
    body.chop(1);
    bool damaged = true;
    EXPECT_EQ(childIds(body, &damaged), (std::vector<std::string>{"aaaa", "odd!"}));
    EXPECT_FALSE(damaged);
}

struct DamageCase {
    const char* name;
    QByteArray body;
    std::vector<std::string> readBefore;
};

TEST(RiffReader, StopsAtDamageWithoutReadingPastTheBlock) {
    // The size 0xFFFFFFFF would wrap to 0 if one pad byte were added in 32 bits, and so seem to
    // fit. A list of size 2 has no room for its four-byte type.
    const std::vector<DamageCase> cases = {
        {"header cut short", chunk("good", "1234") + QByteArray("bad", 3), {"good"}},
        {"size runs past the end", chunk("good", "12") + lyingChunk("liar", 100, "1234"), {"good"}},
        {"size at the 32-bit limit", lyingChunk("huge", 0xFFFFFFFFU, "1234"), {}},
        {"list too short for its type", lyingChunk("LIST", 2, "ab"), {}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy of exactly the block's bytes, so that AddressSanitizer sees any read past it.
        const std::vector<std::uint8_t> exact(c.body.begin(), c.body.end());
        // The reader looks into `exact` without owning it, so the vector must stay alive through
        // the loop.
        RiffReader reader(exact);
        std::vector<std::string> ids;
        RiffChunk chunk;
        while (reader.next(chunk)) {
            ids.push_back(idText(chunk.id));
        }
        EXPECT_EQ(ids, c.readBefore);
        EXPECT_TRUE(reader.damaged());
        EXPECT_FALSE(reader.next(chunk)) << "a damaged reader stays stopped";
    }
}

TEST(RiffReader, OpensAFormOnlyOfTheRightTypeAndSize) {
    const QByteArray form = list("RIFF", "ACON", chunk("anih", "x"));
    RiffChunk opened;
    ASSERT_TRUE(openRiffForm(bytesOf(form), fourCC("ACON"), opened));
    EXPECT_EQ(opened.listType, fourCC("ACON"));

    EXPECT_FALSE(openRiffForm(bytesOf(form), fourCC("AVI "), opened)) << "wrong form type";
    EXPECT_FALSE(openRiffForm(bytesOf(list("LIST", "ACON", {})), fourCC("ACON"), opened))
        << "a list is not a form";
    // The form is 22 bytes long and its size field says 14 after the 8-byte header; cutting three
    // bytes leaves it short by more than a pad byte.
    EXPECT_FALSE(openRiffForm(bytesOf(form.left(form.size() - 3)), fourCC("ACON"), opened))
        << "a truncated file";
    EXPECT_FALSE(openRiffForm({}, fourCC("ACON"), opened)) << "an empty file";
}

TEST(RiffReader, FindsTheFirstMatchingChunkOrList) {
    const QByteArray body = chunk("strh", "1") + list("LIST", "strl", chunk("a   ", "")) +
                            list("LIST", "movi", chunk("00db", "pix"));
    RiffChunk found;
    // The "strl" list has the same chunk id and comes first, so the list type must be compared as
    // well.
    ASSERT_TRUE(findChunk(bytesOf(body), kListId, fourCC("movi"), found));
    EXPECT_EQ(found.listType, fourCC("movi"));
    // Each search starts again from the front of the block. A plain chunk is asked for with list
    // type 0.
    ASSERT_TRUE(findChunk(bytesOf(body), fourCC("strh"), 0, found));
    EXPECT_EQ(found.body.size(), 1U);
    EXPECT_FALSE(findChunk(bytesOf(body), kListId, fourCC("hdrl"), found));
    // Claims 99 bytes but holds just the type, so the matching type alone must not be enough.
    EXPECT_FALSE(findChunk(bytesOf(lyingChunk("LIST", 99, "movi")), kListId, fourCC("movi"), found))
        << "a lying list is not found";
}

} // namespace
