// Ping Port and the enable-all / disable-all commands: the camera half here, the mask changes
// from the main window's state (model/).
#include "ping_port.h"

#include "camera_control.h"
#include "mask_changes.h"
#include "port_map.h"

namespace {

constexpr long kPingBaud = 115200;

} // namespace

// Port 2 is opened only if port 1 gave no answer. The reasons for a failure are not collected
// here; a caller that needs them uses pingPorts.
bool PingCamera(SerialLink& link) {
    return OpenAndPing(link, 1, kPingBaud) || OpenAndPing(link, 2, kPingBaud);
}

namespace {

// Why port `port` did not answer after OpenAndPing returned false.
QString pingFailure(const SerialLink& link, int port) {
    const QString name = QStringLiteral("COM%1").arg(port);
    if (port < 1 || port > 4) {
        return describeOpenFailure(PortOpenFailure::UnknownPort, name, QString());
    }
    const PortOpenError error = link.lastOpenError();
    // A recorded open error means the port itself could not be opened, so its text is the reason;
    // with None the port opened but the ping got no answer.
    if (error.reason != PortOpenFailure::None) {
        return error.text;
    }
    const QString device = portDevicePath(name);
    const QString where = device.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, device);
    return QStringLiteral("%1: no camera answered").arg(where);
}

} // namespace

// The chosen port goes first, even if it is not in the list, and is not tried twice; 0 means no
// choice. With ports {1, 2}, chosen 2 gives 2, 1; chosen 3 gives 3, 1, 2; chosen 0 gives 1, 2.
std::vector<int> pingOrder(const std::vector<int>& ports, int chosen) {
    std::vector<int> order;
    if (chosen != 0) {
        order.push_back(chosen);
    }
    for (const int port : ports) {
        if (port != chosen) {
            order.push_back(port);
        }
    }
    return order;
}

PingReport pingPorts(SerialLink& link, const std::vector<int>& ports, long baud) {
    PingReport report;
    for (const int port : ports) {
        if (OpenAndPing(link, port, baud)) {
            report.answered = true;
            return report;
        }
        // The reason is taken before the next port is tried, because it comes from the link's last
        // open error.
        report.failures << pingFailure(link, port);
    }
    return report;
}

QString noCameraNote(const PingReport& report) {
    return QStringLiteral("No camera found: ") + report.failures.join(QStringLiteral("; "));
}

bool OnPingPort(SerialLink& link, MainWindowState& state) {
    const bool answered =
        state.chosenPort == 0
            ? PingCamera(link)
            : pingPorts(link, pingOrder({1, 2}, state.chosenPort), kPingBaud).answered;
    // The state is told of a failed ping as well as of an answered one.
    onPingResult(state, answered);
    return answered;
}

void OnEnableAllButtons(MainWindowState& state) {
    enableAllButtons(state);
}

void OnDisableAllButtons(MainWindowState& state) {
    disableAllButtons(state);
}
