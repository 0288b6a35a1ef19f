// The whole development of a photo (zelcolor/develop/src/develop_photo.cpp): the run against
// the plain development of the library's tests, the caller's turns between the stages, where
// a cancel or a bad block stops it, and a pinned checksum over a fixed scene.
#include "develop_reference.h"
#include "photo_develop.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Blocks = std::array<Bytes, 3>;

// At these sizes neither orientation needs row padding under the padding rule of
// reference::developPhoto: upright rows take 32 x 3 = 96 bytes, and rows of a picture turned by a
// quarter take 24 x 3 = 72, both multiples of 4.
constexpr int kW = 32;
constexpr int kH = 24;

// 6-bit samples, most significant bit first, four in three bytes.
Bytes pack6(const Bytes& samples) {
    // Rounds up to whole bytes, with the unused tail bits left 0: a green block of 16 x 24 = 384
    // samples gives 288 bytes, and 5 samples (30 bits) would give 4.
    Bytes bytes((samples.size() * 6 + 7) / 8, 0);
    std::size_t bit = 0;
    for (std::uint8_t s : samples) {
        for (int b = 5; b >= 0; --b, ++bit) {
            // Only the sample's top six bits are kept, since b + 2 runs from 7 down to 2: 0xB4
            // goes in as 101101. The bit position runs on across samples and is never reset, so
            // bit 10 lands in byte 1 under the mask 0x20.
            if ((s >> (b + 2)) & 1) {
                bytes[bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
            }
        }
    }
    return bytes;
}

// A fixed scene's blocks: DPCM-coded random walks, or a smooth ramp with a bright square packed.
Blocks sceneBlocks(bool packed) {
    // One generator with a fixed seed feeds the three DPCM blocks in turn, so the blocks differ
    // from each other but repeat on each call. Changing the seed or the order of the draws changes
    // the pinned checksums below.
    std::mt19937 random(11);
    Blocks blocks;
    for (int k = 0; k < 3; ++k) {
        const int rows = develop::blockRows(k, kH);
        const std::size_t count = static_cast<std::size_t>(kW / 2) * rows;
        if (packed) {
            Bytes samples(count);
            for (int r = 0; r < rows; ++r) {
                for (int j = 0; j < kW / 2; ++j) {
                    // The bounds are strict: with 24 rows the square covers rows 7 to 11, with 12
                    // rows only rows 4 and 5, in columns 5 to 9 both times. The largest sample is
                    // then 40 + 54 + 15 + 90 + 20 = 219, in block 2, so the cast to a byte never
                    // wraps.
                    const bool square = r > rows / 4 && r < rows / 2 && j > 4 && j < 10;
                    samples[r * (kW / 2) + j] =
                        static_cast<std::uint8_t>(40 + 6 * j + 3 * r + (square ? 90 : 0) + 10 * k);
                }
            }
            blocks[k] = pack6(samples);
        } else {
            blocks[k] = reference::encode(reference::randomDifferences(random, count));
        }
    }
    return blocks;
}

// The result only points into the given blocks, which must outlive its use. A temporary passed
// here lives until the end of the full expression, long enough for a development called in that
// same expression.
develop::PhotoBlocks view(const Blocks& blocks) {
    develop::PhotoBlocks b;
    for (int k = 0; k < 3; ++k) {
        b.data[k] = blocks[k].data();
        b.size[k] = blocks[k].size();
    }
    return b;
}

struct WholeCase {
    const char* what;
    int mode;
    develop::Orientation orientation;
};

TEST(DevelopPhoto, EqualsThePlainDevelopmentInEveryCodingAndOrientation) {
    ColorParameter params = kDefaultColorParameter;
    params.whiteBalance[WbB] = {0.8f, 1.25f};
    params.bulbAveBright = 95.0;
    // The orientation lists flipH, flipV and quarterTurns. In the plain form a picture is mirrored
    // unless flipH is set, so the empty orientation is the mirrored one.
    const WholeCase cases[] = {
        {"dpcm N mirrored", 0, {}},
        {"dpcm B turned right", 4, {false, false, 1}},
        {"packed N flipped by the user", 16, {true, false, 0}},
        {"packed B flipped and turned left", 20, {false, true, 3}},
        {"dpcm H half turn", 2, {false, false, 2}},
    };
    for (const WholeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const bool packed = develop::isPackedMode(c.mode);
        const Blocks blocks = sceneBlocks(packed);
        const develop::Picture picture =
            develop::developPicture(view(blocks), {kW, kH, c.mode, c.orientation}, params);
        // The plain development is handed the pair and target that modeChoice gives, so the
        // comparison shows that the development applies that choice; it does not test the choice
        // itself.
        const develop::ModeChoice choice = develop::modeChoice(params, c.mode);
        const reference::DevelopedPicture plain = reference::developPhoto(
            blocks, kW, kH, packed, params, choice.balance, choice.target, c.orientation.flipH,
            c.orientation.flipV, c.orientation.quarterTurns);
        // The size is compared too because the odd quarter turns swap it, from 32 x 24 to 24 x 32.
        EXPECT_EQ(picture.width, plain.width);
        EXPECT_EQ(picture.height, plain.height);
        EXPECT_EQ(picture.bits, plain.bits);
    }
}

// Records the turns a development gives its host, and answers Cancel from the given
// occurrence of a turn on (a turn named as it is recorded).
class RecordingHost final : public develop::DevelopHost {
public:
    explicit RecordingHost(std::string cancelAfter = {}, int occurrence = 1)
        : cancelAfter_(std::move(cancelAfter)), occurrence_(occurrence) {}
    void reached(develop::DevelopStep step) override {
        // Indexed by the step's numeric value, so the names must stay in the order of the
        // DevelopStep enumerators.
        static const char* const kNames[] = {"DecodedGreen", "DecodedRed", "DecodedBlue",
                                             "Interpolated", "Coloured",   "Oriented"};
        record(kNames[static_cast<int>(step)]);
    }
    void dispatch() override { record("dispatch"); }
    // The check is const, hence the mutable log. It writes its mark directly instead of through
    // record, so a check is never counted as a turn that can trigger the cancel.
    bool cancelled() const override {
        turns += "? ";
        return cancel_;
    }
    mutable std::string turns;

private:
    void record(const std::string& turn) {
        turns += turn + ' ';
        // seen_ advances only on turns with the wanted name, because && stops at a mismatch. With
        // "dispatch" and 3, the third dispatch sets cancel_, which nothing clears again, so later
        // checks keep answering true.
        if (turn == cancelAfter_ && ++seen_ == occurrence_) {
            cancel_ = true;
        }
    }
    std::string cancelAfter_;
    int occurrence_;
    int seen_ = 0;
    bool cancel_ = false;
};

// The bits are kept whatever the result, so that a failed run can be checked for stray writes.
struct Outcome {
    develop::DevelopResult result;
    Bytes bits;
};

Outcome developScene(const Blocks& blocks, int mode, develop::DevelopHost* host) {
    develop::WorkPlanes planes;
    EXPECT_TRUE(planes.allocate(static_cast<std::size_t>(kW) * kH));
    Outcome run;
    // The 0xEE fill stands for the caller's old contents: a run that must not write the picture
    // has to leave each byte at this value.
    run.bits.assign(develop::pictureRowBytes(kW) * kH, 0xEE);
    run.result = develop::developPhoto(view(blocks), {kW, kH, mode, {}}, kDefaultColorParameter,
                                       planes, run.bits.data(), host);
    return run;
}

// A DPCM block gets its dispatch before its step is reported, a packed block after it; from
// Interpolated on, both codings report, dispatch and then check. Each sequence holds six
// dispatches and six checks, which the occurrence numbers in the cancel test rely on.
TEST(DevelopPhoto, GivesTheHostItsTurnsBetweenTheStages) {
    struct Case {
        int mode;
        const char* turns;
    };
    const Case cases[] = {
        {0, "dispatch DecodedGreen ? dispatch DecodedRed ? dispatch DecodedBlue ? Interpolated "
            "dispatch ? Coloured dispatch ? Oriented dispatch ? "},
        {16, "DecodedGreen dispatch ? DecodedRed dispatch ? DecodedBlue dispatch ? Interpolated "
             "dispatch ? Coloured dispatch ? Oriented dispatch ? "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        RecordingHost host;
        const Outcome run = developScene(sceneBlocks(c.mode >= 16), c.mode, &host);
        EXPECT_TRUE(run.result.ok());
        EXPECT_EQ(run.result.width, kW);
        EXPECT_EQ(run.result.height, kH);
        EXPECT_EQ(host.turns, c.turns);
    }
}

TEST(DevelopPhoto, ACancelStopsAtTheNextCheckAndLeavesThePictureUnwritten) {
    using Stop = develop::DevelopStop;
    struct Case {
        int mode;
        const char* cancelAfter;
        int occurrence;
        Stop stop;
    };
    // The expected stop is the first check after the named turn. In mode 0 the third dispatch
    // precedes the blue block, so its check gives BlueBlock; in mode 16 the second dispatch
    // follows DecodedRed, so the stop is BeforeBlueBlock.
    const Case cases[] = {
        {0, "dispatch", 1, Stop::GreenBlock},
        {0, "DecodedGreen", 1, Stop::GreenBlock},
        {0, "DecodedRed", 1, Stop::RedBlock},
        {0, "dispatch", 3, Stop::BlueBlock},
        {0, "DecodedBlue", 1, Stop::BlueBlock},
        {0, "Interpolated", 1, Stop::Interpolated},
        {0, "Coloured", 1, Stop::Coloured},
        {0, "dispatch", 6, Stop::Oriented},
        {16, "DecodedGreen", 1, Stop::BeforeRedBlock},
        {16, "dispatch", 1, Stop::BeforeRedBlock},
        {16, "dispatch", 2, Stop::BeforeBlueBlock},
        {16, "DecodedBlue", 1, Stop::Unpacked},
        {16, "dispatch", 4, Stop::Interpolated},
        {16, "Coloured", 1, Stop::Coloured},
        {16, "Oriented", 1, Stop::Oriented},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " cancel after " << c.cancelAfter
                                        << " #" << c.occurrence);
        RecordingHost host(c.cancelAfter, c.occurrence);
        const Outcome run = developScene(sceneBlocks(c.mode >= 16), c.mode, &host);
        EXPECT_EQ(run.result.failure, develop::DevelopFailure::Cancelled);
        EXPECT_EQ(run.result.stop, c.stop);
        // This holds even for a cancel at Oriented, the last check: the caller's buffer may be
        // filled only once that check has passed.
        EXPECT_EQ(run.bits, Bytes(run.bits.size(), 0xEE));
    }
    // A DPCM block decoded while Cancel was pending still reports its step before the
    // development stops: the bar reaches that block's position as it always has.
    RecordingHost host("dispatch", 2);
    developScene(sceneBlocks(false), 0, &host);
    EXPECT_EQ(host.turns, "dispatch DecodedGreen ? dispatch DecodedRed ? ");
}

TEST(DevelopPhoto, ABlockThatCannotBeDecodedStopsAtThatBlock) {
    using Stop = develop::DevelopStop;
    struct Case {
        const char* what;
        int mode;
        int shortBlock;
        const char* cancelAfter;
        develop::DevelopFailure failure;
        Stop stop;
    };
    // A short packed block stops at the block's own value, GreenBlock or BlueBlock, whereas a
    // cancel between packed blocks gives one of the Before values.
    const Case cases[] = {
        {"dpcm red short", 0, develop::Red, "", develop::DevelopFailure::Undecodable,
         Stop::RedBlock},
        {"dpcm green short", 0, develop::Green, "", develop::DevelopFailure::Undecodable,
         Stop::GreenBlock},
        {"dpcm blue short, cancelled as it is decoded: the cancel wins", 0, develop::Blue,
         "DecodedBlue", develop::DevelopFailure::Cancelled, Stop::BlueBlock},
        {"packed green short", 16, develop::Green, "", develop::DevelopFailure::Undecodable,
         Stop::GreenBlock},
        {"packed blue short", 16, develop::Blue, "", develop::DevelopFailure::Undecodable,
         Stop::BlueBlock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Blocks blocks = sceneBlocks(c.mode >= 16);
        // Halving cuts only the coded bytes, while the picture size stays the same: a packed green
        // block drops from 288 bytes to 144, enough for 192 of its 384 samples.
        blocks[c.shortBlock].resize(blocks[c.shortBlock].size() / 2);
        RecordingHost host(c.cancelAfter);
        const Outcome run = developScene(blocks, c.mode, &host);
        EXPECT_EQ(run.result.failure, c.failure);
        EXPECT_EQ(run.result.stop, c.stop);
        EXPECT_EQ(run.bits, Bytes(run.bits.size(), 0xEE));
    }
}

std::uint64_t fnv1a(const Bytes& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::uint8_t b : bytes) {
        // The xor comes before the multiplication, as FNV-1a requires; the other order gives
        // different hashes. The unsigned product wraps modulo 2^64 by definition, so the overflow
        // is intended.
        hash = (hash ^ b) * 0x100000001b3ull;
    }
    return hash;
}

// Any change to any stage's bytes shows here, in the release and the sanitizer builds alike.
TEST(DevelopPhoto, FixedScenesDevelopToPinnedChecksums) {
    const develop::Picture dpcm =
        develop::developPicture(view(sceneBlocks(false)), {kW, kH, 0, {}}, kDefaultColorParameter);
    const develop::Picture packed = develop::developPicture(
        view(sceneBlocks(true)), {kW, kH, 20, {false, true, 1}}, kDefaultColorParameter);
    // Asserted rather than expected, so a wrong size ends the test before the hashes are compared.
    // The second picture is turned by a quarter, so its rows are kH pixels wide and there are kW
    // of them.
    ASSERT_EQ(dpcm.bits.size(), develop::pictureRowBytes(kW) * kH);
    ASSERT_EQ(packed.bits.size(), develop::pictureRowBytes(kH) * kW);
    // The values depend on the scene generator, the picture size and kDefaultColorParameter as
    // well as on the stages, so a deliberate change to any of these can require new ones.
    EXPECT_EQ(fnv1a(dpcm.bits), 0x56f0d302b7867338ull);
    EXPECT_EQ(fnv1a(packed.bits), 0x70541fe5b7dfa6acull);
}

} // namespace
