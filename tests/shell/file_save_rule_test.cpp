// Save, Save As (BMP, JPG, PNG) and Save All (BMP, JPG) under the one rule for a file that is
// replaced (tests/support/replace_rule_cases.h), as the user sees them: "Save Successfully  !"
// or "Save Error ! ", and Save All's count. The file area runs headless over a camera listing
// of one downloaded photo, P01N.
#include "file_commands.h"
#include "mask_changes.h"
#include "save_all_record.h"
#include "shell_test_support.h"

#include "../support/replace_rule_cases.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using test_support::ReplaceCase;
using test_support::ReplaceWriter;

class HeadlessFileWindow final : public FileWindow {
public:
    void closeMainWindow() override {}
    void switchToPhotoView() override {}
    void postStatus(int) override {}
};

// A 64 x 48 photo whose every pixel differs from its neighbours.
std::unique_ptr<CDibImage> makePhoto() {
    auto image = std::make_unique<CDibImage>(64, 48, 24);
    auto* pixels =
        static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(image->pixelBytes())));
    for (qsizetype i = 0; i < image->pixelBytes(); ++i) {
        pixels[i] = static_cast<std::uint8_t>(i * 7);
    }
    image->adoptBits(pixels);
    return image;
}

// The file area over a camera listing of one photo, downloaded into its temp file.
struct CameraListing {
    CameraListing(RecordingUi& ui) : ui(ui) {
        onMainWindowCreated(state, false);
        store.beginIndexFill(1);
        store.fillIndexRecord(0, makePhoto(), 0);
        store.endIndexFill();
        const FileResult attached = store.attachDownloadedPhoto(0, makePhoto());
        EXPECT_TRUE(attached.ok()) << attached.reason().toStdString();
        state.imageSource = SourceCamera;
    }
    RecordingUi& ui;
    CTarnDoc document;
    PhotoStore store;
    MainWindowState state;
    HeadlessFileWindow window;
    FileCommands commands{document, store, state, ui, window};
};

struct Command {
    const char* name;
    // The folder the command writes into and the file's name there.
    const char* folderName;
    const char* fileName;
    // Runs the command for the target at `path`; true when what it said is success.
    std::function<bool(CameraListing&, const std::string& path, std::string& said)> run;
};

void PrintTo(const Command& c, std::ostream* out) {
    *out << c.name;
}

QString qpath(const std::string& path) {
    return QString::fromStdString(path);
}

bool saidSaved(const RecordingUi& ui, std::string& said) {
    said = ui.messages.join(QStringLiteral(" | ")).toStdString();
    return ui.messages == QStringList{QStringLiteral("Save Successfully  !")};
}

bool runSave(CameraListing& listing, const std::string& path, std::string& said) {
    // Save writes IMG/P01N.bmp in the working folder.
    const QString working = QDir::currentPath();
    QDir::setCurrent(qpath(std::filesystem::path(path).parent_path().parent_path().string()));
    listing.commands.OnFileSave();
    QDir::setCurrent(working);
    return saidSaved(listing.ui, said);
}

bool runSaveAs(CameraListing& listing, const std::string& path, std::string& said) {
    listing.ui.answerSaveFile(ChosenFile{qpath(path), 0});
    listing.commands.OnFileSaveAs();
    return saidSaved(listing.ui, said);
}

bool runSaveAll(SaveFormat format, CameraListing& listing, const std::string& path,
                std::string& said) {
    SaveAllRecord record;
    record.savePath = qpath(std::filesystem::path(path).parent_path().string());
    record.savePrefix = QStringLiteral("trip_");
    record.saveFormat = format;
    listing.ui.answerDialog<SaveAllRecord>(QStringLiteral("save all"), record);
    listing.commands.OnSaveAll();
    said = listing.ui.messages.join(QStringLiteral(" | ")).toStdString();
    return listing.ui.messages == QStringList{QStringLiteral("Total  images saved  :  1 ")};
}

const Command kCommands[] = {
    {"Save", "IMG", "P01N.bmp", runSave},
    {"SaveAsBmp", "folder", "photo.bmp", runSaveAs},
    {"SaveAsJpg", "folder", "photo.jpg", runSaveAs},
    {"SaveAsPng", "folder", "photo.png", runSaveAs},
    {"SaveAllBmp", "folder", "trip_01.bmp",
     [](CameraListing& l, const std::string& p, std::string& s) {
         return runSaveAll(SaveFormatBmp, l, p, s);
     }},
    {"SaveAllJpg", "folder", "trip_01.jpg",
     [](CameraListing& l, const std::string& p, std::string& s) {
         return runSaveAll(SaveFormatJpg, l, p, s);
     }},
};

class FileSaveReplaceRule : public ShellTest,
                            public ::testing::WithParamInterface<std::tuple<Command, ReplaceCase>> {
};

TEST_P(FileSaveReplaceRule, KeepsTheOldFileOnFailureAndItsModeOnSuccess) {
    const Command& command = std::get<0>(GetParam());
    CameraListing listing(ui);
    ASSERT_TRUE(listing.store.records[0].downloaded);
    ReplaceWriter writer;
    writer.folderName = command.folderName;
    const std::string fileName = command.fileName;
    writer.target = [fileName](const std::string& folder) { return folder + "/" + fileName; };
    writer.write = [&](const std::string& path, std::string& said, bool) {
        ui.messages.clear();
        return command.run(listing, path, said);
    };
    writer.isNew = [](const std::string& bytes) {
        return QImage::fromData(QByteArray::fromStdString(bytes)).size() == QSize(64, 48);
    };
    writer.saysWhy = false; // the user sees "Save Error ! "; the reason goes to the log
    test_support::checkReplaceRule(writer, std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Commands, FileSaveReplaceRule,
                         ::testing::Combine(::testing::ValuesIn(kCommands),
                                            ::testing::ValuesIn(test_support::kReplaceCases)),
                         test_support::WriterCaseTestName());

} // namespace
