// The outcome of an operation on a file: success, or failure with a reason for the user or the
// log. Failures travel as this value; nothing in the model throws across its interface.
#ifndef LUMETTA_FILE_RESULT_H
#define LUMETTA_FILE_RESULT_H

#include <QString>
#include <utility>

class [[nodiscard]] FileResult {
public:
    static FileResult success() { return FileResult(true, QString()); }
    static FileResult failure(QString reason) { return FileResult(false, std::move(reason)); }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Empty on success; on failure a short English description naming the file.
    const QString& reason() const { return reason_; }

private:
    FileResult(bool ok, QString reason) : ok_(ok), reason_(std::move(reason)) {}

    bool ok_;
    QString reason_;
};

#endif
