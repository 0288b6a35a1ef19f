// Drops one exact warning of Qt's while it lives, for the lines a Qt module writes on the
// terminal that a user cannot act on and that no logging rule can single out (they come in the
// default category). Every other message goes on to the handler installed before it.
#ifndef LUMETTA_SCOPED_MESSAGE_FILTER_H
#define LUMETTA_SCOPED_MESSAGE_FILTER_H

#include <QtGlobal>

class ScopedMessageFilter final {
public:
    // warning: the whole text of the warning to drop; it must outlive the filter.
    explicit ScopedMessageFilter(const char* warning);
    ~ScopedMessageFilter();
    ScopedMessageFilter(const ScopedMessageFilter&) = delete;
    ScopedMessageFilter& operator=(const ScopedMessageFilter&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    const char* warning_;
    QtMessageHandler previous_;
    // The filter that was installed when this one was made (filters nest).
    ScopedMessageFilter* outer_;
};

#endif
