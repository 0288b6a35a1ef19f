// The trace lines of the camera transfers ("Char Sum no Enough !", "Exit 1" ... "Exit 15") go
// to this logging category, off unless QT_LOGGING_RULES turns on "lumetta.transfer".
#ifndef LUMETTA_TRANSFER_LOG_H
#define LUMETTA_TRANSFER_LOG_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTransfer)

#endif
