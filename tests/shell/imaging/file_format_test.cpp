// What the imaging layer opens as a picture file: only a regular file. A FIFO, a folder or a
// device named as a picture is refused at once, with the reason, instead of blocking the open
// (a FIFO with no writer) or reading a device.
#include "imaging.h"

#include "imaging_test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace imaging;
using namespace imaging_test;

namespace {

class FileFormatOpen : public ScratchFolder {};

TEST_F(FileFormatOpen, AnythingButARegularFileIsRefusedAtOnceWithWhatItIs) {
    const QString fifo = path(QStringLiteral("photo.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = path(QStringLiteral("folder.bmp"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString linkToFifo = path(QStringLiteral("link.jpg"));
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));
    struct Case {
        QString path;
        const char* kind;
    };
    const Case cases[] = {
        {fifo, "a FIFO"},
        {linkToFifo, "a FIFO"},
        {folder, "a folder"},
        {QStringLiteral("/dev/null"), "a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ImagingBitmap bitmap;
        const FileResult loaded = load(c.path, bitmap);
        FileInformation info;
        const FileResult described = fileInformation(c.path, info);
        // A blocking open of the FIFO would never come back: the test would hang here.
        EXPECT_FALSE(loaded.ok());
        EXPECT_FALSE(described.ok());
        EXPECT_FALSE(bitmap.holdsPixels());
        EXPECT_EQ(loaded.reason(),
                  QStringLiteral("%1 is %2, not a picture file").arg(c.path, c.kind));
    }
}

TEST_F(FileFormatOpen, AMissingFileSaysWhy) {
    ImagingBitmap bitmap;
    const FileResult loaded = load(path(QStringLiteral("gone.jpg")), bitmap);
    EXPECT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.reason().startsWith(QStringLiteral("Cannot open ")));
    EXPECT_TRUE(loaded.reason().contains(QStringLiteral("No such file")))
        << loaded.reason().toStdString();
}

} // namespace
