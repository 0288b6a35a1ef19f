// The camera's four port names.
#include "port_names.h"

// Matches the whole name, case included: COM3 gives 3, while com3 or COM5 gives 0, meaning no
// port.
int portNumber(const QString& portName) {
    static const QString names[] = {QStringLiteral("COM1"), QStringLiteral("COM2"),
                                    QStringLiteral("COM3"), QStringLiteral("COM4")};
    for (int i = 0; i < 4; ++i) {
        if (portName == names[i]) {
            return i + 1;
        }
    }
    return 0;
}
