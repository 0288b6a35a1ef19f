// SIGTERM, SIGINT and SIGHUP end the program as Exit does: the main window closes, so TARN.CFG
// is written back, the port closed and the temp folder removed. (A script that started the
// program, or a terminal's Ctrl+C, stops it this way.) The signal handler only writes a byte to a
// pipe; the event loop reads it. The window closes without asking about photos not saved: the
// signal's sender asked for the end, and nobody may be at the screen to answer.
//
// Start-up (the main window's construction and its first steps) may show message boxes, each
// with an event loop of its own, before the main loop runs. A signal then ends every event loop
// at once, the open box and any shown after it, and start-up, when it returns, closes the window
// instead of entering the main loop, so the program ends as cleanly as from the main loop.
#ifndef LUMETTA_TERMINATION_SIGNALS_H
#define LUMETTA_TERMINATION_SIGNALS_H

#include <functional>

class QWidget;

// Installs the handlers, before start-up: a signal from now on ends the event loops and is
// remembered. False when the pipe or a handler could not be set up (the signals then keep their
// default action).
bool watchTerminationSignals();

// From now on (the main loop is about to run) a signal closes `window` by closeWindow (empty:
// window->close()). Installs the handlers when watchTerminationSignals() has not.
bool closeOnTerminationSignals(QWidget* window, std::function<void()> closeWindow = {});

// Whether a signal has come since the handlers were installed.
bool terminationRequested();

#endif
