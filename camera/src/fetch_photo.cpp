// FetchPhoto: the photo request, the three blocks, and the image pipeline that turns them into
// a 24-bit picture: decode, interpolate, colour, orient, interleave. Every data step is skipped
// once the fetch has failed, but the progress and the event dispatches of the steps that have
// them still run, so that the window keeps moving until the fetch ends.
#include "photo_download.h"

#include "data_request.h"
#include "image_block.h"
#include "photo_parameters.h"
#include "transfer_errors.h"
#include "transfer_log.h"
#include "zelcolor_program.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

bool photoFitsWorkPlanes(int width, int height) {
    return width > 0 && height > 0 && width % 2 == 0 && height % 2 == 0 &&
           static_cast<long long>(width) * height <= kWorkPlaneBytes;
}

namespace {

struct FreeDeleter {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using ResultBuffer = std::unique_ptr<std::uint8_t, FreeDeleter>;
using Buffer = std::unique_ptr<std::uint8_t[]>;

enum Colour { Green = 0, Red = 1, Blue = 2 };

class PhotoPipeline {
public:
    PhotoPipeline(SerialLink& link, TransferSession& session, CDibImage& image,
                  std::uint8_t position, const PhotoFields& record, const ColorParameter& params)
        : link_(link), session_(session), image_(image), position_(position), record_(record),
          params_(params), w_(record.width), h_(record.height) {
        const bool quarter = (record.quarterTurns & 3) % 2 == 1;
        outW_ = quarter ? h_ : w_;
        outH_ = quarter ? w_ : h_;
    }

    bool run(std::uint32_t& error) {
        request();
        allocateResult();
        allocatePlanes();
        receiveBlocks();
        if (record_.lightMode < 16) {
            decodeDpcm();
        } else {
            decodePacked();
        }
        interpolate();
        colour();
        orient();
        assemble();
        releaseWork();
        const bool ok = finish();
        error = error_;
        return ok;
    }

private:
    void dispatch() { session_.dispatchPending(); }
    bool cancelled() const { return session_.cancelRequested(); }
    void progress(int position) { session_.progressSet(position); }

    // Marks the fetch failed with `code`; exitPoint > 0 writes its trace line.
    void fail(std::uint32_t code, int exitPoint) {
        failed_ = true;
        error_ = code;
        if (exitPoint > 0) {
            traceExit(exitPoint);
        }
    }
    static void traceExit(int exitPoint) {
        qCDebug(lcTransfer).noquote() << QStringLiteral("Exit %1").arg(exitPoint);
    }
    // The failure of a step that ends with a cancel check: Cancel wins over the step's own code.
    void failUnlessCancelled(std::uint32_t code, int exitPoint) {
        fail(cancelled() ? ERR_CANCELLED : code, exitPoint);
    }

    // Samples per row of every block, and the rows of block k (the green half-plane has all
    // the photo's rows, the red and blue quarter-planes half of them).
    int blockWidth() const { return w_ / 2; }
    int blockRows(int k) const { return k == Green ? h_ : h_ / 2; }
    std::size_t blockSamples(int k) const {
        return static_cast<std::size_t>(blockWidth()) * static_cast<std::size_t>(blockRows(k));
    }

    // 1-2. A photo the work planes cannot hold is refused before the camera is asked for it.
    void request() {
        if (!photoFitsWorkPlanes(w_, h_)) {
            qCDebug(lcTransfer) << "photo size" << w_ << "x" << h_ << "does not fit the"
                                << kWorkPlaneWidth << "x" << kWorkPlaneHeight << "work planes";
            fail(ERR_PHOTO_SIZE, 0);
            return;
        }
        // A transfer that ended early (Cancel, a lost block) may have left the camera's next
        // packet on the line, sent after the last acknowledge; it would be read as the answer
        // to this request. Nothing that is still on the line can belong to this photo.
        link_.clearLineErrors();
        link_.purgeQueues();
        std::uint32_t refused = 0;
        if (!RequestPhoto(link_, position_, refused)) {
            fail(ERR_NOT_ACCEPTED, 0);
        }
    }

    // 3-4. The result buffer: the final picture's rows, each padded to 4 bytes as the bitmap
    // keeps them.
    void allocateResult() {
        session_.clearCancel();
        progress(10);
        dispatch();
        if (failed_) {
            return;
        }
        rowBytes_ = static_cast<std::size_t>(CDibImage::RowBytes(outW_, 24));
        result_.reset(static_cast<std::uint8_t*>(std::malloc(rowBytes_ * outH_)));
        if (!result_ || cancelled()) {
            failUnlessCancelled(ERR_MEMORY, 1);
        }
    }

    // 5. P0 to P5.
    void allocatePlanes() {
        bool allocated = true;
        if (!failed_) {
            for (Buffer& plane : planes_) {
                plane.reset(new (std::nothrow) std::uint8_t[kWorkPlaneBytes]);
                allocated = allocated && plane != nullptr;
            }
        }
        progress(15);
        dispatch();
        if (!failed_ && (!allocated || cancelled())) {
            failUnlessCancelled(ERR_MEMORY, 2);
        }
    }

    // 6. The three blocks, each moving the bar through its step packet by packet.
    void receiveBlocks() {
        for (int k = 0; k < 3 && !failed_; ++k) {
            // The green half-plane is followed by two quarter-planes of half its size, the red
            // quarter-plane by one of its own size.
            session_.setBlockSpan(15 + 10 * k, 25 + 10 * k, k == Blue ? 0.0 : 1.0);
            std::uint32_t blockError = 0;
            blocks_[k] = ReceiveImageBlock(link_, session_, blockSizes_[k], blockError);
            session_.clearBlockSpan();
            if (!blocks_[k]) {
                // A lost block always fails the photo, even if the link gave no reason.
                fail(blockError != 0 ? blockError : ERR_TIMEOUT, 3);
                break;
            }
            dispatch();
            if (cancelled()) {
                blocks_[k].reset();
                fail(ERR_CANCELLED, 4);
                break;
            }
            progress(15 + 10 * k);
        }
    }

    // 7, below mode 16. The decoder is told each block's length, so a block shorter than its
    // plane needs ends the decoding early instead of being read past its end; a plane that was
    // not filled whole counts as a block that could not be decoded.
    void decodeDpcm() {
        for (int k = 0; k < 3 && !failed_; ++k) {
            dispatch();
            const long written = zelcolor::DpcmDeCompressBlock(
                blocks_[k].get(), blockSizes_[k], planes_[k].get(), blockWidth(), blockRows(k));
            progress(55 + 10 * k);
            if (written != static_cast<long>(blockSamples(k)) || cancelled()) {
                failUnlessCancelled(ERR_DECOMPRESS, 5 + k);
            }
        }
    }

    // 7, from mode 16 on: four samples in three bytes. A block shorter than its plane's packed
    // form is refused rather than read past its end.
    bool unpack(int k) {
        const std::size_t needed = (blockSamples(k) * 6 + 7) / 8;
        if (blockSizes_[k] < needed) {
            fail(ERR_DECOMPRESS, 5 + k);
            return false;
        }
        Y_InsertGap(blocks_[k].get(), planes_[k].get(), blockWidth(), blockRows(k));
        progress(55 + 10 * k);
        return true;
    }

    void decodePacked() {
        if (failed_ || !unpack(Green)) {
            return;
        }
        for (int k = Red; k <= Blue; ++k) {
            dispatch();
            if (cancelled()) {
                fail(ERR_CANCELLED, 7 + k); // "Exit 8" before red, "Exit 9" before blue
                return;
            }
            if (!unpack(k)) {
                return;
            }
        }
        dispatch();
        if (cancelled()) {
            fail(ERR_CANCELLED, 10);
        }
    }

    // 8. Full green, red and blue planes in P3, P4, P5 from the mosaic's sample sets.
    void interpolate() {
        if (failed_) {
            return;
        }
        if (params_.fixG == 1) {
            FixG(planes_[0].get(), blockWidth(), h_);
        }
        TranGG(planes_[0].get(), planes_[3].get(), w_, h_, params_.tranGTFactor);
        TranRR(planes_[1].get(), planes_[4].get(), w_, h_, planes_[3].get());
        TranBB(planes_[2].get(), planes_[5].get(), w_, h_, planes_[3].get());
        dispatch();
        if (cancelled()) {
            fail(ERR_CANCELLED, 11);
        }
    }

    // 9. The colour pipeline from P3, P4, P5 into P0, P1, P2, with the white-balance pair and
    // the brightness target of the photo's mode.
    void colour() {
        if (failed_) {
            return;
        }
        const ColorParameter& p = params_;
        const WhiteBalancePair balance = whiteBalanceForMode(p, record_.lightMode);
        const double target = brightnessTargetForMode(p, record_.lightMode);
        ColorProcess(planes_[3].get(), planes_[4].get(), planes_[5].get(), planes_[0].get(),
                     planes_[1].get(), planes_[2].get(), w_, h_, p.gainG, p.gainR, p.gainB,
                     balance.red, balance.blue, p.gammaG, p.gammaR, p.gammaB, target,
                     p.edgeThreshold, p.edgeFactor, p.edgeAddUp, p.edgeTPara, p.yLow1, p.yHigh1,
                     p.yLow2, p.yHigh2, p.smooth, p.hue, p.saturation, p.maxLimit, p.minLimit,
                     p.tranLimit, p.noProcess, p.yBase, p.yMaxGain, p.yUp, p.yPercent,
                     p.sharpenCount, p.sharpenThreshold, p.sharpenFactor, p.sharpenAddUp);
        progress(85);
        dispatch();
        if (cancelled()) {
            fail(ERR_CANCELLED, 12);
        }
    }

    // One orientation step: each colour from its current plane into its spare plane, after
    // which the spare planes are the current ones.
    template <typename Step> void orientStep(Step step) {
        for (int c = 0; c < 3; ++c) {
            step(current_[c], spare_[c]);
        }
        std::swap(current_, spare_);
    }

    // 10. Mirror (unless the user has set flipH), flip, and turn, on the photo's own size.
    void orient() {
        if (failed_) {
            return;
        }
        for (int c = 0; c < 3; ++c) {
            current_[c] = planes_[c].get();
            spare_[c] = planes_[3 + c].get();
        }
        int w = w_;
        int h = h_;
        if (!record_.flipH) {
            orientStep([&](auto* src, auto* dst) { ImageFlipHorizontal(src, dst, w, h); });
        }
        if (record_.flipV) {
            orientStep([&](auto* src, auto* dst) { ImageFlipVertical(src, dst, w, h); });
        }
        switch (record_.quarterTurns & 3) {
        case 1:
            orientStep([&](auto* src, auto* dst) { ImageRotateRight90(src, dst, h, w); });
            std::swap(w, h);
            break;
        case 2:
            orientStep([&](auto* src, auto* dst) { ImageRotateRight180(src, dst, w, h); });
            break;
        case 3:
            orientStep([&](auto* src, auto* dst) { ImageRotateLeft90(src, dst, h, w); });
            std::swap(w, h);
            break;
        default:
            break;
        }
        progress(90);
        dispatch();
        if (cancelled()) {
            fail(ERR_CANCELLED, 13);
        }
    }

    // 11. Blue, green, red per pixel, plane row 0 as the bitmap's first row; the image takes
    // the buffer and a 24-bit header of the final size.
    void assemble() {
        if (failed_) {
            return;
        }
        const std::uint8_t* green = current_[Green];
        const std::uint8_t* red = current_[Red];
        const std::uint8_t* blue = current_[Blue];
        for (int y = 0; y < outH_; ++y) {
            std::uint8_t* row = result_.get() + static_cast<std::size_t>(y) * rowBytes_;
            const std::size_t first = static_cast<std::size_t>(y) * outW_;
            for (int x = 0; x < outW_; ++x) {
                row[3 * x] = blue[first + x];
                row[3 * x + 1] = green[first + x];
                row[3 * x + 2] = red[first + x];
            }
            std::memset(row + 3 * static_cast<std::size_t>(outW_), 0,
                        rowBytes_ - 3 * static_cast<std::size_t>(outW_));
        }
        image_.SetHeader(24, outW_, outH_);
        if (image_.isEmpty()) {
            fail(ERR_MEMORY, 0);
            return;
        }
        image_.adoptBits(result_.release());
        progress(95);
    }

    // 12. Only the result outlives the fetch.
    void releaseWork() {
        for (Buffer& block : blocks_) {
            block.reset();
        }
        for (Buffer& plane : planes_) {
            plane.reset();
        }
    }

    // 13. A cancel found only here still fails the fetch, and as a cancel: the picture, which
    // the image already holds, is dropped with its pixels.
    bool finish() {
        dispatch();
        if (!failed_ && !cancelled()) {
            traceExit(15);
            return true;
        }
        if (!failed_) {
            error_ = ERR_CANCELLED;
        }
        result_.reset();
        image_.adoptBits(nullptr);
        traceExit(14);
        return false;
    }

    SerialLink& link_;
    TransferSession& session_;
    CDibImage& image_;
    const std::uint8_t position_;
    const PhotoFields record_;
    const ColorParameter params_; // a copy: the fetch works from the values it started with
    const int w_;
    const int h_;
    int outW_ = 0;
    int outH_ = 0;

    bool failed_ = false;
    std::uint32_t error_ = 0;
    ResultBuffer result_;
    std::size_t rowBytes_ = 0;
    Buffer planes_[6];
    Buffer blocks_[3];
    std::uint32_t blockSizes_[3] = {0, 0, 0};
    std::uint8_t* current_[3] = {nullptr, nullptr, nullptr};
    std::uint8_t* spare_[3] = {nullptr, nullptr, nullptr};
};

} // namespace

bool FetchPhoto(SerialLink& link, TransferSession& session, CDibImage& image, std::uint8_t position,
                std::uint32_t& error, const PhotoFields& record, const ColorParameter& params) {
    error = 0;
    PhotoPipeline pipeline(link, session, image, position, record, params);
    return pipeline.run(error);
}
