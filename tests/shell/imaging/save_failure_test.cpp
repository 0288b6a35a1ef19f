// Every save of the layer (JPEG from a CDibImage or a bitmap, PNG) replaces the old file only
// once the new one is complete: a save that fails leaves the old file whole and no partial file.
#include "imaging.h"

#include "../../support/file_size_limit.h"
#include "../../support/replace_rule_cases.h"
#include "imaging_test_support.h"
#include "native_file_name.h"
#include "other_user.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace imaging;
using namespace imaging_test;

namespace {

// Runs three ways of writing a picture to disk through one set of failure cases. Each entry of the
// table pairs a file name with a callable that takes a path and a CDibImage and returns a
// FileResult, so the test bodies stay free of format details. SaveFailure puts an old file in a
// scratch folder, saves over it and compares the folder's entries and the old bytes.
// SaverReplaceRule wraps the same entries in a ReplaceWriter and leaves the checks to the shared
// rule.
struct Saver {
    const char* name;
    const char* fileName;
    std::function<FileResult(const QString&, const CDibImage&)> save;
};

// GoogleTest finds this overload by argument lookup and prints a parameter by its name instead of
// dumping the bytes of the struct.
void PrintTo(const Saver& saver, std::ostream* out) {
    *out << saver.name;
}

const Saver kSavers[] = {
    {"JPEG from a CDibImage", "photo.jpg",
     [](const QString& path, const CDibImage& image) { return saveJpeg(path, image); }},
    {"JPEG from a bitmap", "photo.jpg",
     [](const QString& path, const CDibImage& image) {
         // memcpy takes the rows over as they lie, so the 24 bits and the bottom-row-first order
         // passed to adopt must describe the layout of the CDibImage. The bitmap gets a malloc'ed
         // copy because the source image is const and belongs to the caller.
         ImagingBitmap bitmap;
         auto* pixels =
             static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(image.pixelBytes())));
         std::memcpy(pixels, image.bits, static_cast<std::size_t>(image.pixelBytes()));
         bitmap.adopt(pixels, image.width(), image.height(), 24, RowOrder::BottomRowFirst);
         return saveJpeg(path, bitmap);
     }},
    {"PNG", "photo.png",
     [](const QString& path, const CDibImage& image) { return savePng(path, image); }},
};

class SaveFailure : public ScratchFolder, public ::testing::WithParamInterface<Saver> {};

TEST_P(SaveFailure, ReplacesAnOldFileWhole) {
    const QString file = path(QString::fromLatin1(GetParam().fileName));
    // The old file is far longer than the 64 * 48 * 3 = 9216 raw bytes of the new picture and does
    // not decode as one, so the size check can only pass on new content.
    ASSERT_TRUE(writeFile(file, QByteArray(500000, 'x')));
    ASSERT_TRUE(GetParam().save(file, *makePhoto(64, 48)).ok());
    EXPECT_EQ(QImage(file).size(), QSize(64, 48)) << "the new file took the old one's place";
    EXPECT_EQ(entries(), QStringList{QString::fromLatin1(GetParam().fileName)});
}

TEST_P(SaveFailure, ASaveCutShortByAFullDiskLeavesTheOldFileWhole) {
    const QString file = path(QString::fromLatin1(GetParam().fileName));
    const QByteArray old(3000, 'o');
    ASSERT_TRUE(writeFile(file, old));
    const std::unique_ptr<CDibImage> photo = makePhoto(640, 480);
    // Starting from success means that only the result handed back by the save can satisfy the
    // failure check below.
    FileResult saved = FileResult::success();
    {
        // The limit lies above the 3000 bytes of the old file and below what the 640 x 480 photo
        // needs, so the save breaks off midway. The inner block ends the limit before the checks
        // run.
        test_support::ScopedFileSizeLimit limit(20000);
        saved = GetParam().save(file, *photo);
    }
    EXPECT_FALSE(saved.ok());
    EXPECT_TRUE(saved.reason().contains(QString::fromLatin1(GetParam().fileName)));
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(entries(), QStringList{QString::fromLatin1(GetParam().fileName)})
        << "no partial file is left";
}

TEST_P(SaveFailure, ASaveIntoAFolderWithoutWritePermissionFailsAndLeavesTheOldFile) {
    // Permission bits do not hold root back, so under root the save would succeed and the test
    // would prove nothing.
    RUN_AS_AN_UNPRIVILEGED_USER_UNDER_ROOT();
    const QString file = path(QString::fromLatin1(GetParam().fileName));
    const QByteArray old(3000, 'o');
    ASSERT_TRUE(writeFile(file, old));
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    // Mode 0500 still lets the owner list the folder and read the old file, but no entry can be
    // created or renamed in it. The old file itself stays writable, so a saver that wrote into it
    // directly would be caught.
    ASSERT_EQ(::chmod(folder.constData(), 0500), 0);
    // The result is kept and the checks wait until the folder has its write permission back.
    const FileResult saved = GetParam().save(file, *makePhoto(64, 48));
    ::chmod(folder.constData(), 0700);
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(entries(), QStringList{QString::fromLatin1(GetParam().fileName)});
}

TEST_P(SaveFailure, ASaveIntoAMissingFolderFails) {
    const FileResult saved = GetParam().save(
        path(QStringLiteral("no/such/folder/") + QString::fromLatin1(GetParam().fileName)),
        *makePhoto(64, 48));
    EXPECT_FALSE(saved.ok());
    EXPECT_TRUE(saved.reason().contains(QString::fromLatin1(GetParam().fileName)));
}

INSTANTIATE_TEST_SUITE_P(Savers, SaveFailure, ::testing::ValuesIn(kSavers),
                         [](const ::testing::TestParamInfo<Saver>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ: "JPEG from a bitmap" becomes
                             // "JPEGfromabitmap".
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c)) != 0) {
                                     name += *c;
                                 }
                             }
                             return name;
                         });

// Each saver under the one rule for a file that is replaced (replace_rule_cases.h).
class SaverReplaceRule
    : public ::testing::TestWithParam<std::tuple<Saver, test_support::ReplaceCase>> {};

TEST_P(SaverReplaceRule, KeepsTheOldFileOnFailureAndItsModeOnSuccess) {
    const Saver& saver = std::get<0>(GetParam());
    // The lambda below captures the photo by copy; a unique_ptr would make that lambda impossible
    // to copy.
    std::shared_ptr<CDibImage> photo = makePhoto(64, 48);
    test_support::ReplaceWriter writer;
    const std::string fileName = saver.fileName;
    writer.target = [fileName](const std::string& folder) { return folder + "/" + fileName; };
    // Turns a FileResult into the form the shared check expects: the reason goes out through said,
    // the outcome is the return value, and the last argument is not used.
    writer.write = [&saver, photo](const std::string& path, std::string& said, bool) {
        const FileResult saved =
            saver.save(fileNameFromNative(QByteArray::fromStdString(path)), *photo);
        said = saved.reason().toStdString();
        return saved.ok();
    };
    // New content is recognised by decoding it to the photo's size, since the encoded bytes are
    // not known beforehand.
    writer.isNew = [](const std::string& bytes) {
        return QImage::fromData(QByteArray::fromStdString(bytes)).size() == QSize(64, 48);
    };
    test_support::checkReplaceRule(writer, std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Savers, SaverReplaceRule,
    ::testing::Combine(::testing::ValuesIn(kSavers),
                       ::testing::ValuesIn(test_support::kReplaceCases)),
    [](const ::testing::TestParamInfo<std::tuple<Saver, test_support::ReplaceCase>>& info) {
        // The saver's part is reduced as above and joined to the case name by an underscore, so
        // each pair gets a name such as "PNG_" plus the case.
        std::string name;
        for (const char* c = std::get<0>(info.param).name; *c != '\0'; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c)) != 0) {
                name += *c;
            }
        }
        return name + "_" + test_support::replaceCaseName(std::get<1>(info.param));
    });

} // namespace
