// What the tests of the file readers and writers share: whole files written and read back,
// random bytes that are no picture, a small PNG and a JPEG whose frame header is patched to
// claim another size.
#ifndef LUMETTA_TESTS_FILE_FIXTURES_H
#define LUMETTA_TESTS_FILE_FIXTURES_H

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace test_support {

// Writes `bytes` as the whole file at `path`, replacing what was there; true when all of them
// were written.
bool writeFile(const QString& path, const QByteArray& bytes);
// The whole file at `path`; empty when it cannot be read.
QByteArray readFile(const QString& path);

// `size` random bytes, the same for the same seed.
QByteArray garbage(qsizetype size, std::uint32_t seed);

// A PNG of width x height green pixels, as Qt writes it.
QByteArray pngBytes(int width, int height);

// Offset of the first segment with marker 0xFF `marker` in a JPEG (the offset of its 0xFF), or
// -1. Walks the segments from the start of the file up to the first scan.
qsizetype markerOffset(const QByteArray& jpeg, std::uint8_t marker);
// The JPEG with its frame header (SOF0 or SOF2) claiming width x height; empty when it has none.
QByteArray withFrameSize(QByteArray jpeg, int width, int height);

} // namespace test_support

#endif
