// The library's message hook: the one way its three user messages ("Error DeCompress" and the
// two file errors) leave it. The program installs a hook that shows a message box; without one
// the text goes to standard error.
#include "zelcolor_internal.h"
#include "zelcolor_program.h"

#include <cstdio>

namespace zelcolor {
namespace {

void writeToStandardError(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}

MessageHook installedHook = writeToStandardError;

} // namespace

MessageHook setMessageHook(MessageHook hook) {
    MessageHook previous = installedHook;
    installedHook = hook != nullptr ? hook : writeToStandardError;
    return previous;
}

void reportMessage(const char* text) {
    installedHook(text);
}

} // namespace zelcolor
