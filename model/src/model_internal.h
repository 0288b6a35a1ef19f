// What the model's sources share: saturated size arithmetic and the finishing of a replaced file.
#ifndef LUMETTA_MODEL_INTERNAL_H
#define LUMETTA_MODEL_INTERNAL_H

#include "file_result.h"

#include <QSaveFile>
#include <QString>

namespace model_internal {

// a x b for non-negative sizes, saturated at the largest qsizetype-sized value instead of
// overflowing (such a size can never be allocated or read).
inline long long multiplySaturated(long long a, long long b) {
    long long product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return __LONG_LONG_MAX__;
    }
    return product;
}

// Finishes a QSaveFile whose data has been written: flushes it and checks the outcome before
// renaming it over the old file. The flush is checked here because a write error that shows
// only while buffered data is flushed inside commit() would otherwise go unnoticed and a
// truncated file would replace a good one. On failure the new file is discarded.
inline FileResult finishSaveFile(QSaveFile& file, bool written, const QString& path) {
    if (!written || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return FileResult::failure(QStringLiteral("Cannot write %1: %2").arg(path, reason));
    }
    if (!file.commit()) {
        return FileResult::failure(
            QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    }
    return FileResult::success();
}

} // namespace model_internal

#endif
