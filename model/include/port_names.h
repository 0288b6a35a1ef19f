// The camera's four port names, "COM1" to "COM4", as the camera protocol, the settings and the
// Preference dialog speak of them; which device each stands for is the camera layer's port map.
#ifndef LUMETTA_PORT_NAMES_H
#define LUMETTA_PORT_NAMES_H

#include <QString>

// 1 to 4 for "COM1" to "COM4", 0 for any other name.
int portNumber(const QString& portName);

#endif
