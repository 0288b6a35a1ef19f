// The camera layer's logging categories; both are off unless QT_LOGGING_RULES turns them on.
#include "camera_private.h"
#include "transfer_log.h"

Q_LOGGING_CATEGORY(lcTransfer, "lumetta.transfer", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSerial, "lumetta.serial", QtWarningMsg)
