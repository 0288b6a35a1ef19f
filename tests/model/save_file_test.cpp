// The one rule for a file that is replaced, for each of the model's writers: the plain replace
// (save_file.h, under every saver of the program), CDibImage::Save (Save, Save As and Save All
// in BMP, the index thumbnails of lumetta-cli) and TARN.CFG; and file names that are not UTF-8,
// used byte for byte.
#include "save_file.h"

#include "../support/replace_rule_cases.h"
#include "color_parameter_file.h"
#include "dib_image.h"
#include "model_test_support.h"
#include "native_file_name.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using test_support::checkReplaceRule;
using test_support::ReplaceCase;
using test_support::ReplaceWriter;

// Goes through fileNameFromNative rather than QString::fromStdString, which decodes as UTF-8 and
// would lose bytes that are not valid there.
QString pathOf(const std::string& path) {
    return fileNameFromNative(QByteArray::fromStdString(path));
}

std::string bytesOf(const QByteArray& bytes) {
    return bytes.toStdString();
}

// Holds a function that builds the writer, not a finished one, so each test makes its own and the
// table of writers stays cheap to copy.
struct ModelWriter {
    const char* name;
    std::function<ReplaceWriter()> make;
};

// GoogleTest finds this overload by the argument's namespace and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const ModelWriter& writer, std::ostream* out) {
    *out << writer.name;
}

// A writer is a pair of closures: write saves to a path, puts the failure reason in said and
// returns success, and isNew tells whether a file's bytes are the new content. Data is captured by
// value since the closures outlive this function.
ReplaceWriter plainReplace() {
    ReplaceWriter writer;
    const QByteArray data("the new content");
    writer.write = [data](const std::string& path, std::string& said, bool) {
        const FileResult result = replaceFileContents(pathOf(path), data);
        said = result.reason().toStdString();
        return result.ok();
    };
    writer.isNew = [data](const std::string& bytes) { return bytes == bytesOf(data); };
    return writer;
}

ReplaceWriter bitmapSave() {
    ReplaceWriter writer;
    writer.target = [](const std::string& folder) { return folder + "/P05N.bmp"; };
    // std::function needs closures that can be copied, so the image is held by a shared pointer; a
    // captured unique_ptr would not compile.
    std::shared_ptr<CDibImage> photo = model_test::makeGradient(64, 48);
    writer.write = [photo](const std::string& path, std::string& said, bool) {
        const FileResult result = photo->Save(pathOf(path));
        said = result.reason().toStdString();
        return result.ok();
    };
    writer.isNew = [](const std::string& bytes) {
        // The 1 x 1 image is only a start for Read, which must replace its size with 64 x 48. The
        // check covers decoding and size, not the pixel values.
        CDibImage read(1, 1, 24);
        QByteArray data = QByteArray::fromStdString(bytes);
        QBuffer device(&data);
        return device.open(QIODevice::ReadOnly) && read.Read(device) && read.width() == 64 &&
               read.height() == 48;
    };
    return writer;
}

ReplaceWriter colorParameterSave() {
    ReplaceWriter writer;
    writer.target = [](const std::string& folder) { return folder + "/TARN.CFG"; };
    ColorParameter params = kDefaultColorParameter;
    params.gainG = 0.75f;
    params.sharpenCount = 4;
    writer.write = [params](const std::string& path, std::string& said, bool) {
        // saveColorParameters is given a folder and not a file path, so the last part is cut off
        // here. The target above must name TARN.CFG, or the rule would be checked on a file this
        // writer doesn't touch.
        const std::string folder = std::filesystem::path(path).parent_path().string();
        const FileResult result = saveColorParameters(pathOf(folder), params);
        said = result.reason().toStdString();
        return result.ok();
    };
    writer.isNew = [params](const std::string& bytes) {
        return bytes == bytesOf(colorParameterFileBytes(params));
    };
    return writer;
}

const ModelWriter kWriters[] = {
    {"Replace", plainReplace},
    {"BitmapSave", bitmapSave},
    {"ColorParameterSave", colorParameterSave},
};

class ModelReplaceRule : public ::testing::TestWithParam<std::tuple<ModelWriter, ReplaceCase>> {};

TEST_P(ModelReplaceRule, KeepsTheOldFileOnFailureAndItsModeOnSuccess) {
    checkReplaceRule(std::get<0>(GetParam()).make(), std::get<1>(GetParam()));
}

// Combine pairs each writer with each replace case, so a row added to either table is tested
// against the whole of the other.
INSTANTIATE_TEST_SUITE_P(Writers, ModelReplaceRule,
                         ::testing::Combine(::testing::ValuesIn(kWriters),
                                            ::testing::ValuesIn(test_support::kReplaceCases)),
                         test_support::WriterCaseTestName());

// ---- Names that are not UTF-8

struct NameCase {
    // Used as the test's name, so it must be unique and hold only letters and digits.
    const char* what;
    QByteArray bytes;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.what;
}

class NativeFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(NativeFileNames, GoThroughAQStringByteForByte) {
    const QByteArray& bytes = GetParam().bytes;
    const QString name = fileNameFromNative(bytes);
    EXPECT_EQ(nativeFileName(name), bytes);
    // U+FFFD may appear only if the input already holds its encoding, EF BF BD, as the last case
    // below does.
    EXPECT_FALSE(name.contains(QChar(0xFFFD)) && !bytes.contains("\xEF\xBF\xBD"))
        << "no byte turns into U+FFFD";
}

// The malformed cases each break UTF-8 differently: CutShort stops after two bytes of three,
// Overlong spells a slash in two and three bytes, and AboveUnicode would be U+110000. The LoneByte
// literal is split because a hex escape would take the following b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Names, NativeFileNames,
    ::testing::Values(NameCase{"Ascii", QByteArray("/tmp/photos/P05N.bmp")},
                      NameCase{"Utf8",
                               QByteArray("/tmp/\xC3\xA9t\xC3\xA9/\xE2\x82\xAC\xF0\x9F\x93\xB7")},
                      NameCase{"LoneByte", QByteArray("/tmp/a\xFF"
                                                      "b")},
                      NameCase{"Latin1", QByteArray("/tmp/caf\xE9")},
                      NameCase{"StrayContinuation", QByteArray("\x80\xBF")},
                      NameCase{"CutShort", QByteArray("x\xE2\x82")},
                      NameCase{"Overlong", QByteArray("\xC0\xAF\xE0\x80\xAF")},
                      NameCase{"EncodedSurrogate", QByteArray("\xED\xA0\x80\xED\xB2\x80")},
                      NameCase{"AboveUnicode", QByteArray("\xF4\x90\x80\x80")},
                      NameCase{"ReplacementCharItself", QByteArray("\xEF\xBF\xBD")}),
    [](const auto& info) { return std::string(info.param.what); });

// For valid UTF-8 the byte-keeping decoder must agree with Qt, so ordinary names look the same
// everywhere in the program.
TEST(NativeFileNames, ValidUtf8DecodesAsQtDecodesIt) {
    const QByteArray bytes("/home/\xC3\xA9milie/\xE2\x82\xAC/\xF0\x9F\x93\xB7.bmp");
    EXPECT_EQ(fileNameFromNative(bytes), QString::fromUtf8(bytes));
}

TEST(NativeFileNames, AReplacedFileKeepsANameThatIsNotUtf8) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray native = folder + "/a\xFF"
                                       "b.bmp";
    ASSERT_TRUE(replaceFileContents(fileNameFromNative(native), QByteArray("bytes")).ok());
    std::vector<std::string> names;
    // Lists the folder through the standard library, without Qt's decoding. Expecting exactly one
    // entry also shows that no temporary file is left beside the new one.
    for (const auto& entry : std::filesystem::directory_iterator(folder.toStdString())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"a\xFF"
                                              "b.bmp"});
}

} // namespace
