// Dropping one warning of Qt's.
#include "scoped_message_filter.h"

#include <QString>

#include <cstdio>

namespace {
ScopedMessageFilter* innermost = nullptr;
} // namespace

ScopedMessageFilter::ScopedMessageFilter(const char* warning)
    : warning_(warning), previous_(nullptr), outer_(innermost) {
    innermost = this;
    previous_ = qInstallMessageHandler(&ScopedMessageFilter::handle);
}

ScopedMessageFilter::~ScopedMessageFilter() {
    qInstallMessageHandler(previous_);
    innermost = outer_;
}

void ScopedMessageFilter::handle(QtMsgType type, const QMessageLogContext& context,
                                 const QString& text) {
    // The filter this call is for: the innermost one, or, when a message is passed on from one
    // filter to the handler before it and so to the next filter out, that one.
    thread_local const ScopedMessageFilter* passedTo = nullptr;
    const ScopedMessageFilter* filter = passedTo != nullptr ? passedTo : innermost;
    if (filter == nullptr) {
        // A handler that outlived every filter passed the message on: it goes where Qt's own
        // handler would write it.
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
        return;
    }
    if (type == QtWarningMsg && text == QLatin1String(filter->warning_)) {
        return;
    }
    const ScopedMessageFilter* const before = passedTo;
    passedTo = filter->outer_;
    filter->previous_(type, context, text);
    passedTo = before;
}
