// Feeds arbitrary bytes to CDibImage::Read through a buffer. Whatever the bytes, the read must
// not crash, read outside the buffer or leak; when it succeeds the image must be whole and
// consistent, fit inside the input, and write back to a bitmap that reads the same.
#include "dib_image.h"

#include <QBuffer>
#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return 0;
    }
    CDibImage image(buffer);
    if (image.isEmpty()) {
        require(image.bits == nullptr);
        return 0;
    }
    require(image.bits != nullptr);
    require(image.width() > 0 && image.height() > 0);
    require(image.pixelBytes() <= static_cast<qsizetype>(size));
    require(image.headerBytes() == CDibImage::kInfoHeaderBytes + 4 * image.ColorTableEntries());

    QByteArray written;
    QBuffer out(&written);
    require(out.open(QIODevice::WriteOnly));
    require(image.Write(out));
    out.close();
    require(out.open(QIODevice::ReadOnly));
    CDibImage again(out);
    require(!again.isEmpty());
    require(again.headerBytes() == image.headerBytes());
    require(std::memcmp(again.header, image.header, image.headerBytes()) == 0);
    require(again.pixelBytes() == image.pixelBytes());
    require(std::memcmp(again.bits, image.bits, image.pixelBytes()) == 0);
    return 0;
}
