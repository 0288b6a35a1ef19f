// The program on a Wayland desktop: it starts there as a native client, downloads the index and
// a photo from the camera, offers the photo to the other programs of the desktop through the
// compositor's clipboard, and shows its pickers and message boxes as windows of its own over the
// main window.
#include "wayland_test_support.h"

#include "clipboard_copy.h"
#include "command_ids.h"
#include "main_frame.h"
#include "splash_window.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

namespace {

TEST_F(WaylandTest, TheProgramStartsAsANativeClientWithItsSplashAndNoWarning) {
    MessageRecorder recorder;
    CMainFrame& window = startProgram(/*splash=*/true);
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_NE(window.windowHandle()->handle(), nullptr) << "no Wayland surface of its own";
    CSplashWnd* splash = CSplashWnd::current();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    EXPECT_EQ(splash->windowHandle()->transientParent(), window.windowHandle());
    // A key hides it here too.
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([] { return CSplashWnd::current() == nullptr; }));
    // The window placed itself on the screen at start (which the compositor does here), and
    // nothing in that or in the rest of the start made the platform complain.
    EXPECT_TRUE(recorder.messages().isEmpty()) << recorder.text();
}

TEST_F(WaylandTest, ThePhotoFromTheCameraReachesOtherClientsThroughTheClipboard) {
    attachCamera({QStringLiteral("--count"), QStringLiteral("3")});
    MessageRecorder recorder;
    CMainFrame& window = startProgram();
    window.runCommand(CmdLoadIndex);
    ASSERT_EQ(window.store().photoCount, 3u);
    for (std::uint32_t i = 0; i < window.store().photoCount; ++i) {
        EXPECT_TRUE(window.store().records[i].hasThumbnail) << "record " << i;
    }
    window.runCommand(CmdLoadImages);
    ASSERT_EQ(window.state().activeView, ViewPhoto);
    const CDibImage* photo = photoToCopy(window.store(), window.state());
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(window.isCommandEnabled(CmdCopy));
    window.runCommand(CmdCopy);
    // The downloads' progress window came and went, the copy went to the compositor: without a
    // word from the platform.
    EXPECT_TRUE(recorder.messages().isEmpty()) << recorder.text();

    const std::optional<QByteArray> types = pasted({QStringLiteral("--list-types")});
    ASSERT_TRUE(types.has_value());
    const QStringList offered = QString::fromUtf8(*types).split(QLatin1Char('\n'));
    EXPECT_TRUE(offered.contains(QStringLiteral("image/bmp"))) << types->toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("image/png"))) << types->toStdString();

    const std::optional<QByteArray> bmp = pasted(
        {QStringLiteral("--no-newline"), QStringLiteral("--type"), QStringLiteral("image/bmp")});
    ASSERT_TRUE(bmp.has_value());
    const QByteArray expected = bitmapFile(*photo);
    EXPECT_EQ(bmp->size(), expected.size());
    EXPECT_TRUE(*bmp == expected) << "the pasted bitmap is not the photo's";
    const std::optional<QByteArray> png = pasted(
        {QStringLiteral("--no-newline"), QStringLiteral("--type"), QStringLiteral("image/png")});
    ASSERT_TRUE(png.has_value());
    const QImage decoded = QImage::fromData(*png, "PNG");
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB888), uprightImage(*photo));
}

TEST_F(WaylandTest, PickerAndMessageBoxShowOverTheWindowAndClose) {
    CMainFrame& window = startProgram();
    QImage picture(64, 48, QImage::Format_RGB888);
    picture.fill(QColor(200, 40, 90));
    const QString good = environment->filePath(QStringLiteral("good.bmp"));
    ASSERT_TRUE(picture.save(good, "BMP"));
    const QString bad = environment->filePath(QStringLiteral("bad.bmp"));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    // Each dialog is a window of its own that the compositor shows, over the main window.
    const auto shownOverWindow = [&window](QWidget* dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        ASSERT_NE(dialog->windowHandle(), nullptr);
        EXPECT_EQ(dialog->windowHandle()->transientParent(), window.windowHandle());
    };
    const auto pick = [&](const QString& path) {
        dialogs.expect<QFileDialog>([&, path](QFileDialog* dialog) {
            shownOverWindow(dialog);
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own accept
        });
    };

    pick(good);
    window.runCommand(CmdOpen);
    ASSERT_TRUE(dialogs.done());
    ASSERT_EQ(window.state().imageSource, SourceFile);
    ASSERT_TRUE(window.store().current().photoInMemory);
    EXPECT_EQ(window.store().current().photo->width(), 64);

    pick(bad);
    QString said;
    dialogs.expect<QMessageBox>([&](QMessageBox* box) {
        shownOverWindow(box);
        said = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    window.runCommand(CmdOpen);
    ASSERT_TRUE(dialogs.done());
    EXPECT_TRUE(said.startsWith(QStringLiteral("Cannot open the picture !"))) << said.toStdString();
    // The picture shown before stays.
    EXPECT_EQ(window.state().imageSource, SourceFile);
    ASSERT_TRUE(window.store().current().photoInMemory);
    EXPECT_EQ(window.store().current().photo->width(), 64);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
