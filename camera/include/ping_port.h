// The Ping Port command's logic and the two commands that enable or disable every button.
// They change the main window's button masks (model/), and the camera-bar change follows the
// ping's result.
#ifndef LUMETTA_PING_PORT_H
#define LUMETTA_PING_PORT_H

#include "main_window_state.h"
#include "serial_link.h"

#include <QString>
#include <QStringList>

#include <vector>

// The ping sequence: OpenAndPing on port 1, then on port 2, both at 115200 baud; true at the
// first camera that answers. Ports 3 and 4 are never tried.
bool PingCamera(SerialLink& link);

// The ports a ping tries: `chosen` (the port File > Preference reached the camera on, 0 for
// none) first, then `ports` in their order without it.
std::vector<int> pingOrder(const std::vector<int>& ports, int chosen);

// A ping sequence with what each port said. failures holds one sentence per port tried without
// an answer, in the order tried: the open failure's reason ("COM1 (/dev/ttyUSB0): no such
// device") or "COM2 (/dev/pts/3): no camera answered"; the ports after the one that answered
// are not tried.
struct PingReport {
    bool answered = false;
    QStringList failures;
};
PingReport pingPorts(SerialLink& link, const std::vector<int>& ports, long baud);

// The note the status bar shows when no camera answered: "No camera found: " and the failures,
// joined by "; ".
QString noCameraNote(const PingReport& report);

// OnPingPort: the ping sequence (the port chosen in File > Preference first, when there is one),
// then on success Load Index and Bulb Mode are enabled (camera
// bar, set 2), on failure every camera button but Ping Port is disabled (clear 126). Returns
// the ping's result. Shows nothing.
bool OnPingPort(SerialLink& link, MainWindowState& state);

// OnEnableAllButtons: the file, camera, image and navigation bars get all their buttons (255,
// 127, 511, 31). OnDisableAllButtons: all four masks become 0, then the navigation bar gets its
// three bar switches back (7).
void OnEnableAllButtons(MainWindowState& state);
void OnDisableAllButtons(MainWindowState& state);

#endif
