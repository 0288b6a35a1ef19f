// The whole development of one photo: decode, interpolate, colour, orient, interleave, with
// the caller's turns between the stages.
#include "photo_develop.h"
#include "worker_pool.h"
#include "zelcolor_program.h"

#include <new>
#include <utility>

namespace develop {

bool WorkPlanes::allocate(std::size_t bytesPerPlane) {
    for (auto& plane : planes_) {
        plane.reset(new (std::nothrow) std::uint8_t[bytesPerPlane]);
        if (!plane) {
            release();
            return false;
        }
    }
    return true;
}

void WorkPlanes::release() {
    for (auto& plane : planes_) {
        plane.reset();
    }
}

namespace {

class Development final {
public:
    Development(const PhotoBlocks& blocks, const PhotoShape& shape, const ColorParameter& params,
                WorkPlanes& planes, DevelopHost* host, const DevelopOptions& options)
        : blocks_(blocks), shape_(shape), params_(params), host_(host),
          threaded_(threadsAllowed(options)) {
        for (int c = 0; c < 3; ++c) {
            low_[c] = planes.plane(c);
            high_[c] = planes.plane(3 + c);
        }
    }

    DevelopResult run(std::uint8_t* bits) {
        const bool decoded = isPackedMode(shape_.lightMode) ? unpack() : decode();
        if (!decoded) {
            return result_;
        }
        const int w = shape_.width;
        const int h = shape_.height;
        // Samples in P0..P2, interpolated into P3..P5, coloured back into P0..P2.
        interpolateMosaic(low_, high_, w, h, params_, decided());
        if (!turn(DevelopStep::Interpolated, DevelopStop::Interpolated)) {
            return result_;
        }
        colourProcess(high_, low_, w, h, params_, modeChoice(params_, shape_.lightMode), decided());
        if (!turn(DevelopStep::Coloured, DevelopStop::Coloured)) {
            return result_;
        }
        int width = w;
        int height = h;
        orientPlanes(low_, high_, width, height, shape_.orientation, decided());
        if (!turn(DevelopStep::Oriented, DevelopStop::Oriented)) {
            return result_;
        }
        interleaveBgr(low_, width, height, bits, decided());
        result_.width = width;
        result_.height = height;
        return result_;
    }

private:
    static DevelopStop blockStop(int colour) {
        return static_cast<DevelopStop>(static_cast<int>(DevelopStop::GreenBlock) + colour);
    }
    static DevelopStep decodedStep(int colour) {
        return static_cast<DevelopStep>(static_cast<int>(DevelopStep::DecodedGreen) + colour);
    }

    void reached(DevelopStep step) {
        if (host_ != nullptr) {
            host_->reached(step);
        }
    }
    void dispatch() {
        if (host_ != nullptr) {
            host_->dispatch();
        }
    }
    bool cancelled() const { return host_ != nullptr && host_->cancelled(); }
    // A turn between stages: events dispatched, then whether to go on.
    bool keepGoing() {
        dispatch();
        return !cancelled();
    }
    bool fail(DevelopFailure failure, DevelopStop stop) {
        result_.failure = failure;
        result_.stop = stop;
        return false;
    }
    // The turn after a stage: told of the step, then asked whether to go on.
    bool turn(DevelopStep step, DevelopStop stop) {
        reached(step);
        return keepGoing() || fail(DevelopFailure::Cancelled, stop);
    }

    // The development's choice, for the stages that take options.
    DevelopOptions decided() const {
        return DevelopOptions{threaded_ ? DevelopThreads::Always : DevelopThreads::Never};
    }

    int halfWidth() const { return shape_.width / 2; }
    int rows(int colour) const { return blockRows(colour, shape_.height); }

    // DPCM: the three blocks are decoded first, side by side when threaded (each into its own
    // plane, none reporting). Then, block by block: events dispatched, the block's failure
    // message if its first code could not be read, its step, and the cancel check; a cancel
    // wins over the block's own failure.
    bool decode() {
        long written[3] = {0, 0, 0};
        bool failed[3] = {false, false, false};
        runSweep(threaded_, 3, [&](int c) {
            written[c] = zelcolor::DpcmDeCompressBlockUnreported(
                blocks_.data[c], blocks_.size[c], low_[c], halfWidth(), rows(c), failed[c]);
        });
        for (int c = Green; c <= Blue; ++c) {
            dispatch();
            if (failed[c]) {
                zelcolor::reportDecompressFailure();
            }
            const bool whole = written[c] == static_cast<long>(halfWidth()) * rows(c);
            reached(decodedStep(c));
            if (cancelled()) {
                return fail(DevelopFailure::Cancelled, blockStop(c));
            }
            if (!whole) {
                return fail(DevelopFailure::Undecodable, blockStop(c));
            }
        }
        return true;
    }

    // Packed: green at once, then a turn before red, before blue and after blue.
    bool unpack() {
        for (int c = Green; c <= Blue; ++c) {
            if (c != Green && !keepGoing()) {
                return fail(DevelopFailure::Cancelled,
                            c == Red ? DevelopStop::BeforeRedBlock : DevelopStop::BeforeBlueBlock);
            }
            if (!unpackBlock(blocks_.data[c], blocks_.size[c], low_[c], halfWidth(), rows(c))) {
                return fail(DevelopFailure::Undecodable, blockStop(c));
            }
            reached(decodedStep(c));
        }
        return keepGoing() || fail(DevelopFailure::Cancelled, DevelopStop::Unpacked);
    }

    const PhotoBlocks& blocks_;
    const PhotoShape& shape_;
    const ColorParameter& params_;
    DevelopHost* host_;
    const bool threaded_;   // decided once for the whole development
    std::uint8_t* low_[3];  // P0..P2
    std::uint8_t* high_[3]; // P3..P5
    DevelopResult result_;
};

} // namespace

DevelopResult developPhoto(const PhotoBlocks& blocks, const PhotoShape& shape,
                           const ColorParameter& params, WorkPlanes& planes, std::uint8_t* bits,
                           DevelopHost* host) {
    return developPhoto(blocks, shape, params, planes, bits, host, DevelopOptions{});
}

DevelopResult developPhoto(const PhotoBlocks& blocks, const PhotoShape& shape,
                           const ColorParameter& params, WorkPlanes& planes, std::uint8_t* bits,
                           DevelopHost* host, const DevelopOptions& options) {
    Development development(blocks, shape, params, planes, host, options);
    return development.run(bits);
}

Picture developPicture(const PhotoBlocks& blocks, const PhotoShape& shape,
                       const ColorParameter& params) {
    Picture picture;
    WorkPlanes planes;
    if (shape.width <= 0 || shape.height <= 0 ||
        !planes.allocate(static_cast<std::size_t>(shape.width) * shape.height)) {
        return picture;
    }
    const PictureSize oriented = shape.orientedSize();
    std::vector<std::uint8_t> bits(pictureRowBytes(oriented.width) * oriented.height);
    const DevelopResult result = developPhoto(blocks, shape, params, planes, bits.data());
    if (result.ok()) {
        picture.width = result.width;
        picture.height = result.height;
        picture.bits = std::move(bits);
    }
    return picture;
}

} // namespace develop
