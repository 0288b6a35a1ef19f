// FetchPhoto: the photo request, the three blocks, and their development into a 24-bit
// picture (photo_develop.h), with the bar and the event dispatches around it. Every data step is
// skipped once the fetch has failed, but the progress and the event dispatches of the steps that
// have them still run, so that the window keeps moving until the fetch ends.
#include "photo_download.h"

#include "data_request.h"
#include "image_block.h"
#include "photo_develop.h"
#include "transfer_errors.h"
#include "transfer_log.h"

#include <cstdlib>
#include <memory>

bool photoFitsWorkPlanes(int width, int height) {
    return width > 0 && height > 0 && width % 2 == 0 && height % 2 == 0 &&
           static_cast<long long>(width) * height <= kWorkPlaneBytes;
}

namespace {

struct FreeDeleter {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using ResultBuffer = std::unique_ptr<std::uint8_t, FreeDeleter>;
using Buffer = std::unique_ptr<std::uint8_t[]>; // a received block

class PhotoPipeline final : public develop::DevelopHost {
public:
    PhotoPipeline(SerialLink& link, TransferSession& session, CDibImage& image,
                  std::uint8_t position, const develop::PhotoShape& shape,
                  const ColorParameter& params)
        : link_(link), session_(session), image_(image), position_(position), shape_(shape),
          params_(params), w_(shape.width), h_(shape.height), outW_(shape.orientedSize().width),
          outH_(shape.orientedSize().height) {}

    TransferResult run() {
        request();
        allocateResult();
        allocatePlanes();
        receiveBlocks();
        developBlocks();
        releaseWork();
        if (!finish()) {
            return TransferResult::failure(error_);
        }
        return TransferResult::success();
    }

private:
    void dispatch() override { session_.dispatchPending(); }
    bool cancelled() const override { return session_.cancelRequested(); }
    void progress(int position) { session_.progressSet(position); }

    // Marks the fetch failed with `code`; an exit point other than None writes its trace line.
    void fail(std::uint32_t code, FetchExit exitPoint) { fail(code, static_cast<int>(exitPoint)); }
    void fail(std::uint32_t code, develop::DevelopStop stop) { fail(code, static_cast<int>(stop)); }
    void fail(std::uint32_t code, int exitPoint) {
        failed_ = true;
        error_ = code;
        if (exitPoint > 0) {
            traceExit(exitPoint);
        }
    }
    static void traceExit(FetchExit exitPoint) { traceExit(static_cast<int>(exitPoint)); }
    static void traceExit(int exitPoint) {
        qCDebug(lcTransfer).noquote() << QStringLiteral("Exit %1").arg(exitPoint);
    }
    // The failure of a step that ends with a cancel check: Cancel wins over the step's own code.
    void failUnlessCancelled(std::uint32_t code, FetchExit exitPoint) {
        fail(cancelled() ? ERR_CANCELLED : code, exitPoint);
    }

    // 1-2. A photo the work planes cannot hold is refused before the camera is asked for it.
    void request() {
        if (!photoFitsWorkPlanes(w_, h_)) {
            qCDebug(lcTransfer) << "photo size" << w_ << "x" << h_ << "does not fit the"
                                << kWorkPlaneWidth << "x" << kWorkPlaneHeight << "work planes";
            fail(ERR_PHOTO_SIZE, FetchExit::None);
            return;
        }
        // A transfer that ended early (Cancel, a lost block) may have left the camera's next
        // packet on the line, sent after the last acknowledge; it would be read as the answer
        // to this request. Nothing that is still on the line can belong to this photo.
        link_.clearLineErrors();
        link_.purgeQueues();
        if (!RequestPhoto(link_, position_)) {
            fail(ERR_NOT_ACCEPTED, FetchExit::None);
        }
    }

    // 3-4. The result buffer: the final picture's rows, each padded to 4 bytes as the bitmap
    // keeps them.
    void allocateResult() {
        session_.clearCancel();
        progress(kProgressRequested);
        dispatch();
        if (failed_) {
            return;
        }
        const std::size_t rowBytes = static_cast<std::size_t>(CDibImage::RowBytes(outW_, 24));
        result_.reset(static_cast<std::uint8_t*>(std::malloc(rowBytes * outH_)));
        if (!result_ || cancelled()) {
            failUnlessCancelled(ERR_MEMORY, FetchExit::ResultBuffer);
        }
    }

    // 5. P0 to P5.
    void allocatePlanes() {
        const bool allocated = failed_ || planes_.allocate(kWorkPlaneBytes);
        progress(kProgressPlanesReady);
        dispatch();
        if (!failed_ && (!allocated || cancelled())) {
            failUnlessCancelled(ERR_MEMORY, FetchExit::WorkPlanes);
        }
    }

    // 6. The three blocks, each moving the bar through its step packet by packet.
    void receiveBlocks() {
        for (int k = 0; k < 3 && !failed_; ++k) {
            // The green half-plane is followed by two quarter-planes of half its size, the red
            // quarter-plane by one of its own size.
            session_.setBlockSpan(blockProgressStart(k), blockProgressStart(k + 1),
                                  k == develop::Blue ? 0.0 : 1.0);
            session_.progressBlockNumber(k + 1, 3);
            ReceivedBlock received = ReceiveImageBlock(link_, session_);
            blocks_[k] = std::move(received.data);
            blockSizes_[k] = received.size;
            session_.clearBlockSpan();
            if (!blocks_[k]) {
                // A lost block always fails the photo, even if the link gave no reason.
                fail(received.result ? ERR_TIMEOUT : received.result.code(), FetchExit::BlockLost);
                break;
            }
            dispatch();
            if (cancelled()) {
                blocks_[k].reset();
                fail(ERR_CANCELLED, FetchExit::CancelledBlock);
                break;
            }
            progress(blockProgressStart(k));
        }
    }

    // 7-11. Decode, interpolate, colour, orient and interleave, by the photo development
    // module; between its stages the bar moves and window events are dispatched, and a
    // Cancel found there stops it.
    void developBlocks() {
        if (failed_) {
            return;
        }
        develop::PhotoBlocks blocks;
        for (int k = 0; k < 3; ++k) {
            blocks.data[k] = blocks_[k].get();
            blocks.size[k] = blockSizes_[k];
        }
        const develop::DevelopResult developed =
            develop::developPhoto(blocks, shape_, params_, planes_, result_.get(), this);
        if (!developed.ok()) {
            fail(developed.failure == develop::DevelopFailure::Cancelled ? ERR_CANCELLED
                                                                         : ERR_DECOMPRESS,
                 developed.stop);
            return;
        }
        assemble();
    }

    // The bar's position after each step of the development.
    void reached(develop::DevelopStep step) override {
        switch (step) {
        case develop::DevelopStep::DecodedGreen:
            progress(kProgressDecodedGreen);
            break;
        case develop::DevelopStep::DecodedRed:
            progress(kProgressDecodedRed);
            break;
        case develop::DevelopStep::DecodedBlue:
            progress(kProgressDecodedBlue);
            break;
        case develop::DevelopStep::Coloured:
            progress(kProgressColoured);
            break;
        case develop::DevelopStep::Oriented:
            progress(kProgressOriented);
            break;
        case develop::DevelopStep::Interpolated:
            break;
        }
    }

    // 11. The image takes the picture and a 24-bit header of the final size.
    void assemble() {
        image_.SetHeader(24, outW_, outH_);
        if (image_.isEmpty()) {
            fail(ERR_MEMORY, FetchExit::None);
            return;
        }
        image_.adoptBits(result_.release());
        progress(kProgressAssembled);
    }

    // 12. Only the result outlives the fetch.
    void releaseWork() {
        for (Buffer& block : blocks_) {
            block.reset();
        }
        planes_.release();
    }

    // 13. A cancel found only here still fails the fetch, and as a cancel: the picture, which
    // the image already holds, is dropped with its pixels.
    bool finish() {
        dispatch();
        if (!failed_ && !cancelled()) {
            traceExit(FetchExit::Done);
            return true;
        }
        if (!failed_) {
            error_ = ERR_CANCELLED;
        }
        result_.reset();
        image_.adoptBits(nullptr);
        traceExit(FetchExit::Failed);
        return false;
    }

    SerialLink& link_;
    TransferSession& session_;
    CDibImage& image_;
    const std::uint8_t position_;
    const develop::PhotoShape shape_;
    const ColorParameter params_; // a copy: the fetch works from the values it started with
    const int w_;
    const int h_;
    const int outW_;
    const int outH_;

    bool failed_ = false;
    std::uint32_t error_ = 0;
    ResultBuffer result_;
    develop::WorkPlanes planes_;
    Buffer blocks_[3];
    std::uint32_t blockSizes_[3] = {0, 0, 0};
};

} // namespace

TransferResult FetchPhoto(SerialLink& link, TransferSession& session, CDibImage& image,
                          std::uint8_t position, const develop::PhotoShape& shape,
                          const ColorParameter& params) {
    PhotoPipeline pipeline(link, session, image, position, shape, params);
    return pipeline.run();
}
