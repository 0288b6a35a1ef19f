// The download's progress and end, told to the desktop.
#include "download_notices.h"

#include "camera_commands.h"
#include "string_table.h"

#include <algorithm>
#include <chrono>

namespace {

// Follows one download from started() through progress() to ended(), passing its progress to the
// desktop and, at the end, perhaps a notice. A notice is sent only when the download lasted at
// least kLongDownloadMs and the window is not active. Calls to progress() or ended() outside a
// running download do nothing. The wording is chosen by downloadNotice(), which depends only on
// its arguments.
QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

QString photosText(int photos) {
    return photos == 1 ? text(strings::kNoticeOnePhoto) : text(strings::kNoticePhotos).arg(photos);
}

// A steady clock, so that setting the system time during a download does not distort its length.
std::int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// An index download reports indexPhotos, a photo download report.downloaded. The failure ends
// leave the switch and share the text built below it.
DownloadNotice downloadNotice(DownloadKind kind, const CommandReport& report,
                              const QString& message, std::uint32_t indexPhotos) {
    const bool index = kind == DownloadKind::Index;
    switch (report.end) {
    case CommandEnd::Busy:
    case CommandEnd::Done:
        if (index) {
            return {text(strings::kNoticeIndexLoaded),
                    indexPhotos == 0   ? text(strings::kNoticeIndexNoPhotos)
                    : indexPhotos == 1 ? text(strings::kNoticeIndexOnePhoto)
                                       : text(strings::kNoticeIndexPhotos).arg(indexPhotos)};
        }
        return {text(strings::kNoticePhotosLoaded), photosText(report.downloaded)};
    case CommandEnd::Cancelled:
        return {text(strings::kNoticeCancelled),
                index ? text(strings::kNoticeIndexCancelled)
                      : text(strings::kNoticeBefore).arg(photosText(report.downloaded))};
    case CommandEnd::NoConnection:
    case CommandEnd::PortError:
    case CommandEnd::Failed:
        break;
    }
    QString body = message.isEmpty() ? text(strings::kError) : message;
    // Photos that arrived before the failure are still counted, on a line of their own.
    if (!index && report.downloaded > 0) {
        body += QLatin1Char('\n') + photosText(report.downloaded);
    }
    return {text(index ? strings::kNoticeIndexFailed : strings::kNoticePhotosFailed), body};
}

DownloadNotices::DownloadNotices(std::shared_ptr<DesktopNotices> notices,
                                 std::function<bool()> windowActive,
                                 std::function<std::int64_t()> clock)
    : notices_(std::move(notices)), windowActive_(std::move(windowActive)),
      clock_(clock ? std::move(clock) : steadyMs) {}

void DownloadNotices::started(DownloadKind) {
    running_ = true;
    startMs_ = clock_();
}

void DownloadNotices::progress(int photo, int photos, int position) {
    if (!running_ || !notices_) {
        return;
    }
    const double within = std::clamp(position, 0, 100) / 100.0;
    // Finished photos plus the part of the current one, over the total: photo 2 of 4 at position
    // 50 gives (2 - 1 + 0.5) / 4 = 0.375. Without a photo count the position alone is the share.
    // The clamp needs photos to be at least 1, which the condition ensures.
    const double share = photos > 0 ? (std::clamp(photo, 1, photos) - 1 + within) / photos : within;
    // Compared in whole thousandths, so steps too small to see send nothing to the desktop.
    const int thousandths = static_cast<int>(share * 1000.0);
    if (thousandths == shownShare_) {
        return;
    }
    shownShare_ = thousandths;
    notices_->showProgress(true, thousandths / 1000.0);
}

void DownloadNotices::ended(DownloadKind kind, const CommandReport& report, const QString& message,
                            std::uint32_t indexPhotos) {
    if (!running_) {
        return;
    }
    // Cleared before the early return below, so the download counts as ended even without a
    // desktop to tell.
    running_ = false;
    if (!notices_) {
        return;
    }
    if (shownShare_ >= 0) {
        // Back to -1, so the next download's first share is sent even when it is 0.
        shownShare_ = -1;
        notices_->showProgress(false, 0.0);
    }
    // Without a windowActive_ function the program counts as being in the background.
    const bool inBackground = !windowActive_ || !windowActive_();
    if (clock_() - startMs_ >= kLongDownloadMs && inBackground) {
        const DownloadNotice notice = downloadNotice(kind, report, message, indexPhotos);
        notices_->notify(notice.summary, notice.body);
    }
}
