// Ping, exposure and erase: one command each, with at most one reply.
#include "camera_control.h"

#include "wire_format.h"

#include <QString>

// On success the port stays open for the commands that follow; a number outside 1 to 4 leaves the
// link untouched.
bool OpenAndPing(SerialLink& link, int port, long baud) {
    if (port < 1 || port > 4) {
        return false;
    }
    if (!link.SetComm(QStringLiteral("COM%1").arg(port), baud)) {
        return false;
    }
    link.SendCmd(wire::CMD_PING);
    if (link.ReadCmd() == wire::CMD_ACK) {
        return true;
    }
    // ReadCmd gives 0 on a time-out, so a silent camera also ends here.
    link.CloseComm();
    return false;
}

bool SetExposure(SerialLink& link, std::uint8_t level) {
    link.SendCmd(wire::CMD_SET_EXPOSURE);
    link.SendParamA(level);
    return link.ReadCmd() == wire::CMD_ACK;
}

// Reads no reply, so completion is not reported.
void EraseAllImages(SerialLink& link) {
    link.SendCmd(wire::CMD_ERASE_ALL);
}
