// The camera layer's public interface: the serial link, the camera protocol, the camera
// commands, the colour gains, the transfer error codes and the transfer trace category.
#ifndef LUMETTA_CAMERA_H
#define LUMETTA_CAMERA_H

#include "camera_control.h"
#include "color_gains.h"
#include "czel_comm.h"
#include "data_request.h"
#include "image_block.h"
#include "port_map.h"
#include "port_open_error.h"
#include "serial_link.h"
#include "transfer_errors.h"
#include "transfer_host.h"
#include "transfer_log.h"

#endif
