// The image library's messages in modal boxes.
#include "library_messages.h"

#include "ui.h"
#include "zelcolor_program.h"

#include <QString>

namespace {

// Passes the imaging library's messages on to Ui::message; the Ui is kept in a global because the
// hook is a plain function without an object.
Ui* g_messageUi = nullptr;

void showLibraryMessage(const char* text) {
    if (g_messageUi != nullptr) {
        g_messageUi->message(QString::fromLocal8Bit(text != nullptr ? text : ""));
    }
}

} // namespace

// The pointer is kept, so ui must stay alive until another call replaces it or passes null, which
// also removes the hook.
void installLibraryMessageHook(Ui* ui) {
    g_messageUi = ui;
    zelcolor::setMessageHook(ui != nullptr ? &showLibraryMessage : nullptr);
}
