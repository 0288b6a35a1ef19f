// The development on the module's worker threads against the same development on the calling
// thread alone: the same picture, the same result, the same turns of the host and the same
// library messages, over many random photos, sizes, modes, orientations and damaged blocks.
#include "dpcm_reference.h"
#include "message_capture.h"
#include "photo_develop.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Blocks = std::array<Bytes, 3>;

// Records every turn, answering Cancel from the n-th turn on (0: never), and the thread each
// turn came from.
class TurnLog final : public develop::DevelopHost {
public:
    explicit TurnLog(int cancelFrom) : cancelFrom_(cancelFrom) {}
    void reached(develop::DevelopStep step) override {
        note("reached " + std::to_string(static_cast<int>(step)));
    }
    void dispatch() override { note("dispatch"); }
    bool cancelled() const override {
        turns += "? ";
        return cancelFrom_ > 0 && count_ >= cancelFrom_;
    }
    mutable std::string turns;
    bool allOnCaller = true;

private:
    void note(const std::string& turn) {
        turns += turn + ' ';
        ++count_;
        allOnCaller = allOnCaller && std::this_thread::get_id() == caller_;
    }
    int cancelFrom_;
    int count_ = 0;
    std::thread::id caller_ = std::this_thread::get_id();
};

struct Development {
    develop::DevelopResult result;
    Bytes bits;
    std::string turns;
    std::vector<std::string> messages;
    bool turnsOnCaller = false;
};

struct Photo {
    Blocks blocks;
    develop::PhotoShape shape;
    ColorParameter params = kDefaultColorParameter;
    int cancelFrom = 0;
};

Development develop(const Photo& photo, bool threaded) {
    develop::PhotoBlocks view;
    for (int k = 0; k < 3; ++k) {
        view.data[k] = photo.blocks[k].data();
        view.size[k] = photo.blocks[k].size();
    }
    const int w = photo.shape.width;
    const int h = photo.shape.height;
    develop::WorkPlanes planes;
    EXPECT_TRUE(planes.allocate(static_cast<std::size_t>(w) * h));
    Development run;
    run.bits.assign(develop::pictureRowBytes(std::max(w, h)) * std::max(w, h), 0xEE);
    TurnLog host(photo.cancelFrom);
    const MessageCapture capture;
    run.result =
        develop::developPhoto(view, photo.shape, photo.params, planes, run.bits.data(), &host,
                              develop::DevelopOptions{threaded ? develop::DevelopThreads::Always
                                                               : develop::DevelopThreads::Never});
    run.turns = host.turns;
    run.turnsOnCaller = host.allOnCaller;
    run.messages = capture.received();
    return run;
}

void expectSame(const Development& threaded, const Development& single) {
    EXPECT_EQ(threaded.result.failure, single.result.failure);
    EXPECT_EQ(threaded.result.stop, single.result.stop);
    EXPECT_EQ(threaded.result.width, single.result.width);
    EXPECT_EQ(threaded.result.height, single.result.height);
    EXPECT_EQ(threaded.bits, single.bits);
    EXPECT_EQ(threaded.turns, single.turns);
    EXPECT_EQ(threaded.messages, single.messages);
    EXPECT_TRUE(threaded.turnsOnCaller);
}

// A random photo: any even size up to 160 x 120, any of the ten modes, any orientation, FixG on
// or off, and now and then a block cut short, emptied or a pending Cancel.
Photo randomPhoto(std::mt19937& random) {
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    Photo photo;
    photo.shape.width = 2 * pick(1, 80);
    photo.shape.height = 2 * pick(1, 60);
    photo.shape.lightMode = pick(0, 9) < 5 ? pick(0, 4) : pick(16, 20);
    photo.shape.orientation = {pick(0, 1) == 1, pick(0, 1) == 1, pick(0, 3)};
    photo.params.fixG = pick(0, 1);
    photo.params.tranGTFactor = static_cast<float>(pick(1, 40)) / 10.0f;
    const int half = photo.shape.width / 2;
    for (int k = 0; k < 3; ++k) {
        const std::size_t count =
            static_cast<std::size_t>(half) * develop::blockRows(k, photo.shape.height);
        if (develop::isPackedMode(photo.shape.lightMode)) {
            photo.blocks[k].resize((count * 6 + 7) / 8);
            for (std::uint8_t& b : photo.blocks[k]) {
                b = static_cast<std::uint8_t>(pick(0, 255));
            }
        } else {
            photo.blocks[k] = reference::encode(reference::randomDifferences(random, count));
        }
    }
    switch (pick(0, 9)) {
    case 0:
        photo.blocks[pick(0, 2)].resize(0); // the first code cannot be read
        break;
    case 1: {
        Bytes& cut = photo.blocks[pick(0, 2)];
        cut.resize(cut.size() / 2);
        break;
    }
    case 2:
        photo.cancelFrom = pick(1, 14);
        break;
    default:
        break;
    }
    return photo;
}

TEST(DevelopThreads, EqualTheCallingThreadAloneOverRandomPhotos) {
    std::mt19937 random(2024);
    for (int i = 0; i < 300; ++i) {
        const Photo photo = randomPhoto(random);
        SCOPED_TRACE(testing::Message()
                     << "photo " << i << ": " << photo.shape.width << " x " << photo.shape.height
                     << " mode " << photo.shape.lightMode << " cancel " << photo.cancelFrom);
        expectSame(develop(photo, true), develop(photo, false));
    }
}

// Blocks whose first code cannot be read, at once: the threaded run decodes all three before
// the first turn, yet reports only the block the development stops at, as the calling thread
// alone does.
TEST(DevelopThreads, ReportOnlyTheBlockTheDevelopmentStopsAt) {
    std::mt19937 random(5);
    Photo photo;
    photo.shape = {64, 48, 0, {}};
    for (int k = 0; k < 3; ++k) {
        photo.blocks[k] =
            reference::encode(reference::randomDifferences(random, 32 * develop::blockRows(k, 48)));
    }
    photo.blocks[develop::Red].clear();
    photo.blocks[develop::Blue].clear();
    const Development threaded = develop(photo, true);
    expectSame(threaded, develop(photo, false));
    EXPECT_EQ(threaded.result.stop, develop::DevelopStop::RedBlock);
    EXPECT_EQ(threaded.messages, std::vector<std::string>{"Error DeCompress"});
}

// Two developments at once: one holds the workers, the other runs on its own thread alone;
// both give the picture of a development on the calling thread.
TEST(DevelopThreads, TwoDevelopmentsAtOnceBothGiveThePicture) {
    std::mt19937 random(77);
    std::vector<Photo> photos;
    for (int i = 0; i < 2; ++i) {
        Photo photo;
        photo.shape = {160, 120, i == 0 ? 0 : 3, {}};
        for (int k = 0; k < 3; ++k) {
            photo.blocks[k] = reference::encode(
                reference::randomDifferences(random, 80 * develop::blockRows(k, 120)));
        }
        photos.push_back(photo);
    }
    const Bytes expected[2] = {develop(photos[0], false).bits, develop(photos[1], false).bits};
    for (int round = 0; round < 20; ++round) {
        Bytes got[2];
        std::thread other([&] {
            develop::Picture picture =
                develop::developPicture({{photos[1].blocks[0].data(), photos[1].blocks[1].data(),
                                          photos[1].blocks[2].data()},
                                         {photos[1].blocks[0].size(), photos[1].blocks[1].size(),
                                          photos[1].blocks[2].size()}},
                                        photos[1].shape, photos[1].params);
            got[1] = std::move(picture.bits);
        });
        got[0] = develop(photos[0], true).bits;
        other.join();
        got[1].resize(expected[1].size(), 0xEE);
        EXPECT_EQ(got[0], expected[0]);
        EXPECT_EQ(got[1], expected[1]);
    }
}

} // namespace
