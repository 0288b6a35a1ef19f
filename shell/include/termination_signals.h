// SIGTERM, SIGINT and SIGHUP end the program as Exit does: the main window closes, so TARN.CFG
// is written back and the port closed. (A script that started the program, or a terminal's
// Ctrl+C, stops it this way.) The signal handler only writes a byte to a pipe; the event loop
// reads it and closes the window. The window closes without asking about photos not saved: the
// signal's sender asked for the end, and nobody may be at the screen to answer.
#ifndef LUMETTA_TERMINATION_SIGNALS_H
#define LUMETTA_TERMINATION_SIGNALS_H

#include <functional>

class QWidget;

// Installs the handlers for window: a signal runs closeWindow (empty: window->close()). False
// when the pipe or a handler could not be set up (the signals then keep their default action).
bool closeOnTerminationSignals(QWidget* window, std::function<void()> closeWindow = {});

#endif
