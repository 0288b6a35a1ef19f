// What the desktop hears of a camera download (Load Index, Load Images, Load All Images): while
// it runs, its progress on the window's taskbar entry, cleared when it ends; and when it ends
// (done, failed or cancelled) after running longer than kLongDownloadMs while none of the
// program's windows is the active one, a notification saying how it ended. A user who turned to
// other work during a long download learns of its end without watching the window. Everything
// goes through DesktopNotices, so this knows nothing of how the desktop is reached.
#ifndef LUMETTA_DOWNLOAD_NOTICES_H
#define LUMETTA_DOWNLOAD_NOTICES_H

#include "camera_window.h"
#include "desktop_notices.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

struct CommandReport;

// A notification's two lines.
struct DownloadNotice {
    QString summary;
    QString body;
};

// What the notification says for a download of `kind` that ended as `report` says: the index's
// photo count or the photos downloaded when it is done; the message the user is shown, and the
// photos that did arrive, when it failed; what arrived before the cancel when it was cancelled.
DownloadNotice downloadNotice(DownloadKind kind, const CommandReport& report,
                              const QString& message, std::uint32_t indexPhotos);

class DownloadNotices {
public:
    // A download that runs at least this long, in milliseconds, is announced at its end.
    static constexpr std::int64_t kLongDownloadMs = 3000;

    // notices may be null (nothing is told); windowActive says whether one of the program's
    // windows is the active one now; clock gives milliseconds (a steady clock unless given).
    DownloadNotices(std::shared_ptr<DesktopNotices> notices, std::function<bool()> windowActive,
                    std::function<std::int64_t()> clock = {});

    void started(DownloadKind kind);
    // The transfer's progress: the bar's position (0 to 100) through photo `photo` of `photos`
    // (0 of 0 for the index). The taskbar entry shows the whole download's share, and is told
    // only when that share changes. Nothing while no download runs.
    void progress(int photo, int photos, int position);
    // Clears the taskbar's progress and, for a long download with the program in the
    // background, sends the notification of downloadNotice.
    void ended(DownloadKind kind, const CommandReport& report, const QString& message,
               std::uint32_t indexPhotos);

private:
    std::shared_ptr<DesktopNotices> notices_;
    std::function<bool()> windowActive_;
    std::function<std::int64_t()> clock_;
    bool running_ = false;
    std::int64_t startMs_ = 0;
    // The share last shown in thousandths, -1 when none is shown.
    int shownShare_ = -1;
};

#endif
