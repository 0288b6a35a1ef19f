// The camera commands that move no pictures: open a port and ping, set the exposure level,
// erase every photo.
#ifndef LUMETTA_CAMERA_CONTROL_H
#define LUMETTA_CAMERA_CONTROL_H

#include "serial_link.h"

#include <cstdint>

// Opens port 1 to 4 ("COM1" to "COM4") at baud and checks that a camera answers CMD_PING with
// CMD_ACK. False at once for any other port number, and when the port cannot be opened (the
// link's open error says why); a port that opened but got no answer is closed again.
bool OpenAndPing(SerialLink& link, int port, long baud);

// Sends the exposure level (1 to 9 in the dialog; the byte is sent as given) and returns
// whether the camera answered CMD_ACK. No retry; the open flag is not tested.
bool SetExposure(SerialLink& link, std::uint8_t level);

// Tells the camera to erase every photo. Nothing is read and nothing reports failure.
void EraseAllImages(SerialLink& link);

#endif
