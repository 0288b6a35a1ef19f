// Installs a message hook that records the library's messages for the lifetime of the object
// and restores the previous hook afterwards.
#ifndef ZELCOLOR_TESTS_MESSAGE_CAPTURE_H
#define ZELCOLOR_TESTS_MESSAGE_CAPTURE_H

#include "zelcolor_program.h"

#include <string>
#include <vector>

class MessageCapture {
public:
    MessageCapture() : previous_(zelcolor::setMessageHook(&MessageCapture::record)) {
        messages().clear();
    }
    ~MessageCapture() { zelcolor::setMessageHook(previous_); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    const std::vector<std::string>& received() const { return messages(); }

private:
    static std::vector<std::string>& messages() {
        static std::vector<std::string> list;
        return list;
    }
    static void record(const char* text) { messages().emplace_back(text); }

    zelcolor::MessageHook previous_;
};

#endif
