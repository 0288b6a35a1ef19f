// The image library's messages ("Error DeCompress" and its two file errors) shown to the user:
// the library reports them through its message hook, which the program points at a modal box.
#ifndef LUMETTA_LIBRARY_MESSAGES_H
#define LUMETTA_LIBRARY_MESSAGES_H

class Ui;

// Routes the library's messages to ui.message (caption "LUMETTA"); null gives the library its
// default back (standard error). ui must outlive the routing.
void installLibraryMessageHook(Ui* ui);

#endif
