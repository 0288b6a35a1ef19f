// What the desktop is told about the program's downloads: a notification when a long one ends,
// and the progress its taskbar entry shows. The window talks to this small interface only;
// desktop_bus_notices.h implements it on the session bus, tests with a recording.
#ifndef LUMETTA_DESKTOP_NOTICES_H
#define LUMETTA_DESKTOP_NOTICES_H

#include <QString>

class DesktopNotices {
public:
    virtual ~DesktopNotices() = default;

    // A desktop notification with a one-line summary and a body. Nothing happens (and nothing
    // waits) when the desktop has no notification service.
    virtual void notify(const QString& summary, const QString& body) = 0;
    // The progress the window's taskbar entry shows: `fraction` (0 to 1) while `visible`,
    // none otherwise. Desktops without such entries ignore it.
    virtual void showProgress(bool visible, double fraction) = 0;
};

#endif
