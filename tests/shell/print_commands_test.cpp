// The print commands. Headless, over plain parts and a scripted Ui: Print answered OK into a
// PDF printer prints one page with the shown photo where the layout puts it (or the index's
// contact sheet), a cancelled print dialog prints nothing, direct print asks nothing, the
// preview paints the same page, Print Setup's page carries over to the next job, and Print
// Position stores the four settings or, cancelled, nothing. As root, the same layouts through
// a private cupsd's cups-pdf queue, and Print Setup's native dialog there. In the main window on
// the offscreen platform: the bars hidden around the print dialog and the preview and shown
// again however they end, the title after the index's preview, the settings in TARN.CFG at
// exit, and the commands enabled by their mask bits.
#include "button_bar.h"
#include "color_parameter_file.h"
#include "command_registry.h"
#include "mask_changes.h"
#include "print_commands.h"
#include "print_settings.h"
#include "shell_test_support.h"
#include "view_switch.h"

#include "../support/next_dialog.h"
#include "../support/pdf_page.h"
#include "../support/private_cups.h"
#include "qt_ui.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <unistd.h>
#include <vector>

namespace {

using test_support::boxOf;
using test_support::PaperBox;

// The photos and thumbnails are mid grey: darker than the paper, lighter than the labels.
constexpr std::uint8_t kGrey = 0x80;
// The raster's pixel and the PDF renderer's edge rounding.
constexpr double kTolerance = 0.025;

std::unique_ptr<CDibImage> greyPicture(int w, int h) {
    auto image = std::make_unique<CDibImage>(w, h, 24);
    auto* bits = static_cast<std::uint8_t*>(std::malloc(image->pixelBytes()));
    std::memset(bits, kGrey, image->pixelBytes());
    image->adoptBits(bits);
    return image;
}

PaperBox greyBox(const QImage& page, QRect area = QRect()) {
    return boxOf(page, 0x60, 0xA0, area);
}

// The one page of `pdf`, rasterised; null (with a failure) when it is not one page or cannot be
// read.
QImage onePage(const QString& pdf) {
    EXPECT_EQ(test_support::pdfPageCount(pdf), 1) << pdf.toStdString();
    return test_support::rasterisePdf(pdf);
}

// The grey photo on `page` lies at left, top with the size width x height, in inches from the
// paper's corner.
void expectPhotoAt(const QImage& page, double left, double top, double width, double height) {
    ASSERT_FALSE(page.isNull());
    const PaperBox box = greyBox(page);
    ASSERT_FALSE(box.empty()) << "nothing printed";
    EXPECT_NEAR(box.left, left, kTolerance);
    EXPECT_NEAR(box.top, top, kTolerance);
    EXPECT_NEAR(box.width(), width, kTolerance);
    EXPECT_NEAR(box.height(), height, kTolerance);
}

// The contact sheet of 8 thumbnails on `page`, printed with its printable area's corner at
// left, top (inches) and six columns: each thumbnail 74 / 60 inch (1.23 inch) from the next
// with its label, record 7 starting the second row, nothing below that row.
void expectContactSheetOfEight(const QImage& page, double left, double top) {
    ASSERT_FALSE(page.isNull());
    for (int i : {0, 5, 6, 7}) {
        const double cellLeft = left + int((i % 6) * 74 * 100 / 60) / 100.0;
        const double cellTop = top + int((i / 6) * 74 * 100 / 60) / 100.0;
        // The thumbnail's place with a few hundredths of slack, short of the next cells.
        const QRect cell(int(cellLeft * 100) - 3, int(cellTop * 100) - 3, 112, 86);
        const PaperBox thumbnail = greyBox(page, cell);
        ASSERT_FALSE(thumbnail.empty()) << "thumbnail " << i + 1;
        EXPECT_NEAR(thumbnail.left, cellLeft, kTolerance) << i + 1;
        EXPECT_NEAR(thumbnail.top, cellTop, kTolerance) << i + 1;
        EXPECT_NEAR(thumbnail.width(), 1.06, kTolerance) << i + 1;
        EXPECT_NEAR(thumbnail.height(), 0.80, kTolerance) << i + 1;
        EXPECT_FALSE(boxOf(page, 0x00, 0x30, cell).empty()) << "label " << i + 1;
    }
    EXPECT_TRUE(
        greyBox(page, QRect(0, int((top + 2 * 1.23) * 100), page.width(), page.height())).empty());
}

// The main window's side, recorded: every call in order, and whether the bars are hidden now.
class RecordingPrintWindow final : public PrintWindow {
public:
    void hideBarsForPrinting() override {
        calls.push_back("hide bars");
        barsHidden = true;
    }
    void RestoreBars() override {
        calls.push_back("restore bars");
        barsHidden = false;
    }
    void restoreTitle() override { calls.push_back("title"); }
    std::vector<std::string> calls;
    bool barsHidden = false;
};

class PrintCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        commands.registerHandlers(registry);
    }

    // A file listing of one w x h grey photo, shown in the photo view.
    void showPhoto(int w, int h) {
        store.fillFromFile(greyPicture(w, h), folder.filePath(QStringLiteral("photo.bmp")), false,
                           state);
        state.activeView = ViewPhoto;
    }
    // A camera listing of `count` grey 64 x 48 thumbnails, in the index view.
    void listIndex(std::uint32_t count) {
        store.beginIndexFill(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            store.fillIndexRecord(i, greyPicture(64, 48), 0);
        }
        store.endIndexFill();
        state.imageSource = SourceCamera;
        state.activeView = ViewIndex;
    }
    void run(int id) {
        ASSERT_TRUE(registry.contains(id)) << id;
        registry.handler(id)();
    }
    // The user at the print dialog: sees the bars hidden and the job limited to page 1, and
    // prints into `pdf` on A4 with half-inch margins at 300 dpi (or cancels).
    test_support::PrinterDialogUser printInto(const QString& pdf, bool ok,
                                              QPageSize::PageSizeId size = QPageSize::A4,
                                              QMarginsF margins = QMarginsF(0.5, 0.5, 0.5, 0.5)) {
        return [this, pdf, ok, size, margins](QPrinter& printer) {
            EXPECT_TRUE(window.barsHidden) << "the bars are shown under the print dialog";
            EXPECT_EQ(printer.fromPage(), 1);
            EXPECT_EQ(printer.toPage(), 1);
            if (ok) {
                test_support::printIntoPdf(printer, pdf, size, margins, 300);
            }
            return ok;
        };
    }
    QString pdfPath(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
    PhotoStore store;
    MainWindowState state;
    ColorParameter params{};
    test_support::ScriptedUi ui;
    RecordingPrintWindow window;
    PrintCommands commands{store, state, params, ui, window};
    CommandHandlers registry;
};

// The commands with the program's own Ui, its real dialogs answered as a user would, in a
// working folder of their own.
class PrintDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(working.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(working.path()));
        store.fillFromFile(greyPicture(64, 48), working.filePath(QStringLiteral("photo.bmp")),
                           false, state);
        state.activeView = ViewPhoto;
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QTemporaryDir working;
    QString previous;
    PhotoStore store;
    MainWindowState state;
    ColorParameter params{};
    QWidget parent;
    QtUi ui{&parent};
    RecordingPrintWindow window;
    PrintCommands commands{store, state, params, ui, window};
};

// On a machine without a print system's printer the dialog offers a PDF file: IMG/print.pdf
// of the working folder (IMG made for it), which Print then writes; a file the user names
// instead is kept for the next job.
TEST_F(PrintDialogsTest, ThePrintDialogsFileIsPrintPdfInTheWorkingFoldersImg) {
    if (commands.printer().outputFormat() != QPrinter::PdfFormat) {
        GTEST_SKIP() << "this machine has a print system's printer";
    }
    const QString expected = QDir(working.path()).filePath(QStringLiteral("IMG/print.pdf"));
    bool seen = false;
    QString offered;
    test_support::onNextDialog<QPrintDialog>(seen, [&offered](QPrintDialog* dialog) {
        if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
            offered = file->text();
        }
        dialog->accept();
    });
    EXPECT_TRUE(commands.OnFilePrint(false));
    ASSERT_TRUE(seen);
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(test_support::pdfPageCount(expected), 1);

    const QString chosen = working.filePath(QStringLiteral("elsewhere.pdf"));
    commands.printer().setOutputFileName(chosen);
    seen = false;
    test_support::onNextDialog<QPrintDialog>(seen, [&offered](QPrintDialog* dialog) {
        if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
            offered = file->text();
        }
        dialog->reject();
    });
    EXPECT_FALSE(commands.OnFilePrint(false));
    ASSERT_TRUE(seen);
    EXPECT_EQ(offered, chosen);
}

// Print Setup on the PDF printer shows the page-setup dialog and says nothing on the terminal,
// every time.
TEST_F(PrintDialogsTest, PrintSetupSaysNothingOnTheTerminal) {
    MessageRecorder terminal;
    for (int i = 0; i < 2; ++i) {
        bool seen = false;
        test_support::onNextDialog<QPageSetupDialog>(
            seen, [](QPageSetupDialog* dialog) { dialog->accept(); });
        commands.OnFilePrintSetup();
        ASSERT_TRUE(seen);
    }
    // The offscreen platform's own line about window sizes is no line of a user's desktop.
    QStringList said = terminal.messages();
    said.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
    EXPECT_TRUE(said.isEmpty()) << terminal.text();
    // Once the dialog is gone, Qt's messages reach the terminal again.
    const QString warning =
        QStringLiteral("QPageSetupDialog: Cannot be used on non-native printers");
    qWarning("%s", qPrintable(warning));
    EXPECT_EQ(terminal.messages().count(warning), 1);
}

// The preview's own page setup says nothing on the terminal either.
TEST_F(PrintDialogsTest, ThePreviewsPageSetupSaysNothingOnTheTerminal) {
    MessageRecorder terminal;
    bool previewed = false;
    bool setUp = false;
    test_support::onNextDialog<QPrintPreviewDialog>(
        previewed, [&setUp](QPrintPreviewDialog* preview) {
            QAction* pageSetup = nullptr;
            for (QAction* action : preview->findChildren<QAction*>()) {
                if (action->text() == QStringLiteral("Page setup")) {
                    pageSetup = action;
                }
            }
            if (pageSetup != nullptr) {
                test_support::onNextDialog<QPageSetupDialog>(
                    setUp, [](QPageSetupDialog* dialog) { dialog->reject(); });
                pageSetup->trigger();
            }
            preview->reject();
        });
    commands.OnFilePrintPreview();
    ASSERT_TRUE(previewed);
    ASSERT_TRUE(setUp);
    EXPECT_EQ(terminal.messages().count(
                  QStringLiteral("QPageSetupDialog: Cannot be used on non-native printers")),
              0)
        << terminal.text();
}

// Print cases: the stored settings, the photo, and where on A4 paper with the printer's margins
// it must print, in inches from the paper's corner.
struct PrintCase {
    const char* what;
    PrintSettings stored;
    QMarginsF margins; // left, top, right, bottom
    double left, top, width, height;
};
void PrintTo(const PrintCase& c, std::ostream* os) {
    *os << c.what;
}

class PrintPhotoTest : public PrintCommandsTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintPhotoTest, PrintAnsweredOkPrintsTheShownPhotoOnOnePageWhereTheLayoutPutsIt) {
    const PrintCase& c = GetParam();
    storePrintSettings(params, c.stored);
    showPhoto(640, 480);
    const QString pdf = pdfPath("print.pdf");
    ui.answerPrintDialog(printInto(pdf, true, QPageSize::A4, c.margins));
    run(CmdPrint);

    EXPECT_EQ(window.calls, (std::vector<std::string>{"hide bars", "restore bars"}));
    expectPhotoAt(onePage(pdf), c.left, c.top, c.width, c.height);
}

// A4 (8.27 inches wide) at 300 dpi, half-inch margins: the left column is 36 printer pixels
// (0.12 inch) into the printable area, a 640 x 480 photo 3.2 x 2.4 inches.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintPhotoTest,
    ::testing::Values(
        //        what                  stored                         margins                     left  top   width height
        PrintCase{"no TARN.CFG",        PrintSettings{},               {0.5, 0.5, 0.5, 0.5},       0.62, 0.5,  3.2,  2.4},
        PrintCase{"A4 bottom right",    {0, 0, PaperA4, 7},            {0.5, 0.5, 0.5, 0.5},       4.44, 8.5,  3.2,  2.4},
        PrintCase{"Other, 1.5 and 2",   {1.5f, 2.0f, PaperOther, 0},   {1.0, 0.75, 0.25, 0.25},    3.0,  2.25, 3.2,  2.4},
        PrintCase{"damaged settings",   {std::numeric_limits<float>::quiet_NaN(), 0, 7, -1},
                                                                       {0.5, 0.5, 0.5, 0.5},       0.62, 0.5,  3.2,  2.4}));
// clang-format on

TEST_F(PrintCommandsTest, PrintInTheIndexViewPrintsTheContactSheet) {
    listIndex(8);
    const QString pdf = pdfPath("sheet.pdf");
    ui.answerPrintDialog(
        printInto(pdf, true, QPageSize::Letter, QMarginsF(0.25, 0.25, 0.25, 0.25)));
    run(CmdPrint);

    // 8 inches of printable width: six columns.
    expectContactSheetOfEight(onePage(pdf), 0.25, 0.25);
}

TEST_F(PrintCommandsTest, ACancelledPrintDialogPrintsNothingAndShowsTheBarsAgain) {
    showPhoto(640, 480);
    // The printer is set to print into a file, as a previous job left it.
    const QString pdf = pdfPath("cancelled.pdf");
    test_support::printIntoPdf(commands.printer(), pdf, QPageSize::A4, QMarginsF(), 300);
    ui.answerPrintDialog(printInto(pdf, false));
    EXPECT_FALSE(commands.OnFilePrint(false));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(window.calls, (std::vector<std::string>{"hide bars", "restore bars"}));
    EXPECT_FALSE(window.barsHidden);
}

TEST_F(PrintCommandsTest, DirectPrintPrintsOnThePrinterAsSetWithoutTheDialog) {
    showPhoto(640, 480);
    const QString pdf = pdfPath("direct.pdf");
    test_support::printIntoPdf(commands.printer(), pdf, QPageSize::A4,
                               QMarginsF(0.5, 0.5, 0.5, 0.5), 300);
    run(CmdPrintDirect);
    // The script prepared no answer: any dialog would have failed the test.
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(window.calls, (std::vector<std::string>{"hide bars", "restore bars"}));
    EXPECT_EQ(test_support::pdfPageCount(pdf), 1);
    const QImage page = test_support::rasterisePdf(pdf);
    ASSERT_FALSE(page.isNull());
    const PaperBox box = greyBox(page);
    EXPECT_NEAR(box.left, 0.62, kTolerance);
    EXPECT_NEAR(box.top, 0.5, kTolerance);
}

// The preview: the bars hidden while it is up, the active view's page painted on the printer
// it hands over, the bars shown again when it closes, and the title set back only after the
// index view's preview.
struct PreviewCase {
    const char* what;
    bool photoView;
    double width, height; // of the first grey box on the page
    std::vector<std::string> windowCalls;
};
void PrintTo(const PreviewCase& c, std::ostream* os) {
    *os << c.what;
}

class PreviewTest : public PrintCommandsTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewTest, PaintsTheActiveViewsPageAndRestoresTheBars) {
    const PreviewCase& c = GetParam();
    if (c.photoView) {
        showPhoto(640, 480);
    } else {
        listIndex(3);
    }
    const QString pdf = pdfPath("preview.pdf");
    int paints = 0;
    ui.answerPrintPreview([&](QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
        EXPECT_TRUE(window.barsHidden) << "the bars are shown under the preview";
        EXPECT_EQ(printer.fromPage(), 1);
        EXPECT_EQ(printer.toPage(), 1);
        // What the preview shows: the page painted on a printer of the preview's page.
        QPrinter shown(QPrinter::HighResolution);
        test_support::printIntoPdf(shown, pdf, QPageSize::A4, QMarginsF(0.5, 0.5, 0.5, 0.5), 300);
        paint(shown);
        ++paints;
    });
    run(CmdPrintPreview);

    EXPECT_EQ(paints, 1);
    EXPECT_EQ(window.calls, c.windowCalls);
    EXPECT_FALSE(window.barsHidden);
    EXPECT_EQ(test_support::pdfPageCount(pdf), 1);
    const QImage page = test_support::rasterisePdf(pdf);
    ASSERT_FALSE(page.isNull());
    const PaperBox first = greyBox(page, QRect(0, 0, int(0.5 * 100 + c.width * 100 + 10),
                                               int(0.5 * 100 + c.height * 100 + 10)));
    ASSERT_FALSE(first.empty());
    EXPECT_NEAR(first.width(), c.width, kTolerance);
    EXPECT_NEAR(first.height(), c.height, kTolerance);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewTest,
    ::testing::Values(
        PreviewCase{"photo view", true, 3.2, 2.4, {"hide bars", "restore bars"}},
        PreviewCase{"index view", false, 1.06, 0.80, {"hide bars", "restore bars", "title"}}));
// clang-format on

TEST_F(PrintCommandsTest, PrintSetupsPageCarriesOverToTheNextPrint) {
    ui.answerPageSetup([](QPrinter& printer) {
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                          QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
        return true;
    });
    run(CmdPrintSetup);
    EXPECT_TRUE(window.calls.empty()) << "Print Setup leaves the bars alone";

    showPhoto(640, 480);
    ui.answerPrintDialog([](QPrinter& printer) {
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
        return false;
    });
    run(CmdPrint);
    ASSERT_EQ(ui.calls.size(), 2u);
    EXPECT_EQ(ui.calls[0].kind, QStringLiteral("page setup"));
    EXPECT_EQ(ui.calls[1].kind, QStringLiteral("print"));
}

TEST_F(PrintCommandsTest, PrintPositionOkStoresTheFourSettings) {
    const PrintSettings before{0.0f, 0.0f, PaperA4, 3};
    storePrintSettings(params, before);
    const PrintSettings chosen{1.25f, 2.5f, PaperOther, 0};
    ui.answerPrintParameter(chosen);
    run(CmdPrintPosition);
    ASSERT_EQ(ui.calls.size(), 1u);
    EXPECT_EQ(ui.calls[0].kind, QStringLiteral("print parameter"));
    EXPECT_EQ(ui.calls[0].printSettings, before) << "the dialog opens on the stored settings";
    EXPECT_EQ(printSettingsOf(params), chosen);

    // The next print uses them: Other paper mode, 1.25 inches down and 2.5 across.
    showPhoto(640, 480);
    const QString pdf = pdfPath("position.pdf");
    ui.answerPrintDialog(printInto(pdf, true, QPageSize::A4, QMarginsF(0.5, 0.5, 0.5, 0.5)));
    run(CmdPrint);
    const QImage page = test_support::rasterisePdf(pdf);
    ASSERT_FALSE(page.isNull());
    const PaperBox box = greyBox(page);
    EXPECT_NEAR(box.left, 0.5 + 2.5, kTolerance);
    EXPECT_NEAR(box.top, 0.5 + 1.25, kTolerance);
}

TEST_F(PrintCommandsTest, PrintPositionCancelledChangesNothing) {
    storePrintSettings(params, PrintSettings{0.5f, 0.75f, PaperA6, 5});
    const ColorParameter before = params;
    ui.answerPrintParameter(std::nullopt);
    run(CmdPrintPosition);
    EXPECT_EQ(std::memcmp(&before, &params, sizeof params), 0);
    EXPECT_TRUE(window.calls.empty());
}

// ---- The main window on the offscreen platform.

// ---- Through the print system

// The print system's own printer: a private cupsd whose one queue, the default destination,
// is cups-pdf and writes each job as a PDF file. The commands print on it as on any printer of
// the desktop (QPrinter's native format), on the queue's paper inside its printable area.
// Root only (cups-pdf runs as root); skipped otherwise.
class CupsPrintTest : public PrintCommandsTest {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "the private print system's cups-pdf queue needs root";
        }
        PrintCommandsTest::SetUp();
        cups = std::make_unique<test_support::PrivateCups>();
        ASSERT_TRUE(cups->error().isEmpty()) << cups->error().toStdString();
        // Qt's printers list the queue as the default destination, as a desktop's would.
        QDeadlineTimer listed(10000);
        while (QPrinterInfo::defaultPrinterName() != cups->queue() && !listed.hasExpired()) {
            QThread::msleep(50);
        }
        ASSERT_EQ(QPrinterInfo::defaultPrinterName(), cups->queue());
    }

    // The user at the print dialog: the printer is the queue, as the print system set it up;
    // `paper` is chosen among the queue's papers. The page layout the queue gives is kept in
    // `layout`.
    test_support::PrinterDialogUser printOnTheQueue(QPageSize::PageSizeId paper = QPageSize::A4) {
        return [this, paper](QPrinter& printer) {
            EXPECT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
            EXPECT_EQ(printer.printerName(), cups->queue());
            EXPECT_TRUE(printer.setPageSize(QPageSize(paper)));
            layout = printer.pageLayout();
            return true;
        };
    }
    // The PDF file the queue wrote for its `jobs`-th job, rasterised; its paper is the queue's.
    QImage queuedPage(int jobs) {
        const QString pdf = cups->waitForPdf(jobs);
        if (pdf.isEmpty()) {
            ADD_FAILURE() << cups->error().toStdString();
            return QImage();
        }
        const QImage page = onePage(pdf);
        const QSizeF paper = layout.fullRect(QPageLayout::Inch).size();
        EXPECT_NEAR(page.width() / 100.0, paper.width(), 0.02) << pdf.toStdString();
        EXPECT_NEAR(page.height() / 100.0, paper.height(), 0.02) << pdf.toStdString();
        return page;
    }

    std::unique_ptr<test_support::PrivateCups> cups;
    QPageLayout layout;
};

TEST_F(CupsPrintTest, ThePhotoPrintsOnTheQueuesPaperWhereItsLayoutPutsIt) {
    showPhoto(640, 480);
    struct Case {
        const char* what;
        PrintSettings stored;
        QPageSize::PageSizeId paper;
    };
    const Case cases[] = {
        {"A4 top left", PrintSettings{}, QPageSize::A4},
        {"A4 bottom right", {0, 0, PaperA4, 7}, QPageSize::A4},
        {"A6 on A6 paper", {0, 0, PaperA6, 0}, QPageSize::A6},
        {"Other, 1.5 and 2", {1.5f, 2.0f, PaperOther, 0}, QPageSize::A4},
    };
    int jobs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storePrintSettings(params, c.stored);
        ui.answerPrintDialog(printOnTheQueue(c.paper));
        ASSERT_TRUE(commands.OnFilePrint(false));
        const QImage page = queuedPage(++jobs);
        // Where the photo belongs on the queue's paper (w x h inches, printable area from
        // left, top): 3.2 x 2.4 inches at 200 pixels per inch, 3.56 x 2.67 at 180.
        const QRectF paper = layout.fullRect(QPageLayout::Inch);
        const QMarginsF margins = layout.margins(QPageLayout::Inch);
        const double gap = (paper.width() - 2 * 3.2) / 3;
        switch (c.stored.printPaperMode) {
        case PaperA6:
            expectPhotoAt(page, (paper.width() - 640 / 180.0) / 2,
                          (paper.height() - 480 / 180.0) / 2, 640 / 180.0, 480 / 180.0);
            break;
        case PaperOther:
            expectPhotoAt(page, margins.left() + 2.0, margins.top() + 1.5, 3.2, 2.4);
            break;
        default:
            expectPhotoAt(page, c.stored.printPosition == 7 ? 2 * gap + 3.2 : gap,
                          margins.top() + (c.stored.printPosition == 7 ? 8.0 : 0.0), 3.2, 2.4);
            break;
        }
    }
}

TEST_F(CupsPrintTest, TheContactSheetPrintsOnTheQueuesPaper) {
    listIndex(8);
    ui.answerPrintDialog(printOnTheQueue());
    run(CmdPrint);
    const QImage page = queuedPage(1);
    const QMarginsF margins = layout.margins(QPageLayout::Inch);
    // The queue's printable width on A4 holds six columns.
    const double printable = layout.paintRect(QPageLayout::Inch).width();
    ASSERT_TRUE(printable >= 6 * 74 / 60.0 && printable < 7 * 74 / 60.0) << printable;
    expectContactSheetOfEight(page, margins.left(), margins.top());
}

// On the print system's printer Print Setup is Qt's page-setup dialog for native printers,
// which offers the queue's papers.
TEST_F(CupsPrintTest, PrintSetupIsTheNativeDialog) {
    QWidget parent;
    QtUi qtUi(&parent);
    PrintCommands native{store, state, params, qtUi, window};
    bool seen = false;
    QPrinter::OutputFormat format = QPrinter::PdfFormat;
    QString printerName;
    test_support::onNextDialog<QPageSetupDialog>(seen, [&](QPageSetupDialog* dialog) {
        format = dialog->printer()->outputFormat();
        printerName = dialog->printer()->printerName();
        dialog->accept();
    });
    native.OnFilePrintSetup();
    ASSERT_TRUE(seen);
    EXPECT_EQ(format, QPrinter::NativeFormat);
    EXPECT_EQ(printerName, cups->queue());
}

class PrintWindowTest : public ShellTest {
protected:
    // The left bar and the current top bar are shown, the other two top bars hidden.
    static void expectBarsShown(CMainFrame& frame) {
        EXPECT_FALSE(frame.leftBar()->isHidden());
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(frame.topBar(k)->isHidden(), k != frame.state().shownTopBar) << k;
        }
    }
    // What the user sees under a print dialog or the preview: no left bar, no top bar.
    static void expectBarsHidden(CMainFrame& frame) {
        EXPECT_TRUE(frame.leftBar()->isHidden());
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(frame.topBar(k)->isHidden()) << k;
        }
    }
    // The index of a camera listing with three thumbnails, its masks as Load Index sets them.
    static void listIndex(CMainFrame& frame) {
        PhotoStore& store = frame.store();
        store.beginIndexFill(3);
        for (std::uint32_t i = 0; i < 3; ++i) {
            store.fillIndexRecord(i, greyPicture(64, 48), 0);
        }
        store.endIndexFill();
        frame.state().imageSource = SourceCamera;
        onIndexReceived(frame.state(), store);
        frame.updateCommandStates();
    }
    // A photo opened from a file, in the photo view, with the masks of Open.
    void openPhoto(CMainFrame& frame) {
        frame.store().fillFromFile(greyPicture(640, 480), environment->filePath("opened.bmp"),
                                   false, frame.state());
        onFileOpened(frame.state());
        frame.viewSwitch()->showPhotoView();
        frame.updateCommandStates();
    }
};

TEST_F(PrintWindowTest, PrintAndPreviewFollowTheirMaskBitsAndSetupAndPositionAreAlwaysOn) {
    CMainFrame& frame = makeFrame();
    // At start FileBar holds Exit, Open, Preference and About only.
    EXPECT_FALSE(frame.commandAction(CmdPrint)->isEnabled());
    EXPECT_FALSE(frame.commandAction(CmdPrintPreview)->isEnabled());
    EXPECT_TRUE(frame.commandAction(CmdPrintSetup)->isEnabled());
    EXPECT_TRUE(frame.commandAction(CmdPrintPosition)->isEnabled());
    // Disabled, Print asks nothing (the script has no answer for it).
    frame.runCommand(CmdPrint);
    frame.runCommand(CmdPrintPreview);
    EXPECT_TRUE(ui.calls.empty());

    frame.state().enableMask[FileBar] |= FileBits::Print;
    frame.updateCommandStates();
    EXPECT_TRUE(frame.commandAction(CmdPrint)->isEnabled());
    EXPECT_FALSE(frame.commandAction(CmdPrintPreview)->isEnabled());
    frame.state().enableMask[FileBar] = FileBits::PrintPreview;
    frame.updateCommandStates();
    EXPECT_FALSE(frame.commandAction(CmdPrint)->isEnabled());
    EXPECT_TRUE(frame.commandAction(CmdPrintPreview)->isEnabled());
    // Ctrl+P is Print's key: enabled, it brings up the print dialog.
    frame.state().enableMask[FileBar] = FileBits::Print;
    frame.updateCommandStates();
    ui.answerPrintDialog([](QPrinter&) { return false; });
    QTest::keyClick(&frame, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(ui.scriptDone());
    ASSERT_EQ(ui.calls.size(), 1u);
    EXPECT_EQ(ui.calls[0].kind, QStringLiteral("print"));
}

TEST_F(PrintWindowTest, ACancelledPrintDialogShowsTheBarsAgain) {
    CMainFrame& frame = makeFrame();
    listIndex(frame);
    frame.showTopBar(TopBarSys);
    expectBarsShown(frame);
    ui.answerPrintDialog([&frame](QPrinter&) {
        expectBarsHidden(frame);
        return false;
    });
    frame.runCommand(CmdPrint);
    EXPECT_TRUE(ui.scriptDone());
    expectBarsShown(frame);
    EXPECT_EQ(frame.state().shownTopBar, TopBarSys);
}

TEST_F(PrintWindowTest, ThePrintedJobShowsTheBarsAgain) {
    CMainFrame& frame = makeFrame();
    openPhoto(frame);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("window.pdf"));
    ui.answerPrintDialog([&frame, pdf](QPrinter& printer) {
        expectBarsHidden(frame);
        test_support::printIntoPdf(printer, pdf, QPageSize::A4, QMarginsF(0.5, 0.5, 0.5, 0.5), 300);
        return true;
    });
    frame.runCommand(CmdPrint);
    expectBarsShown(frame);
    const QImage page = test_support::rasterisePdf(pdf);
    ASSERT_FALSE(page.isNull());
    const PaperBox box = greyBox(page);
    EXPECT_NEAR(box.left, 0.62, kTolerance);
    EXPECT_NEAR(box.width(), 3.2, kTolerance);
}

TEST_F(PrintWindowTest, APreviewClosedShowsTheBarsAgainAndTheIndexsSetsTheTitleBack) {
    CMainFrame& frame = makeFrame();
    const QString otherTitle = QStringLiteral("Untitled - LUMETTA");
    // The index view's preview, then the photo view's.
    for (const bool photoView : {false, true}) {
        if (photoView) {
            openPhoto(frame);
            ASSERT_EQ(frame.state().activeView, ViewPhoto);
        } else {
            listIndex(frame);
        }
        frame.setWindowTitle(otherTitle);
        ui.answerPrintPreview([&frame](QPrinter&, const std::function<void(QPrinter&)>&) {
            expectBarsHidden(frame);
        });
        frame.runCommand(CmdPrintPreview);
        EXPECT_TRUE(ui.scriptDone());
        expectBarsShown(frame);
        EXPECT_EQ(frame.windowTitle(), photoView ? otherTitle : QStringLiteral(" LUMETTA "))
            << (photoView ? "photo view" : "index view");
    }
}

TEST_F(PrintWindowTest, PrintPositionsSettingsReachTarnCfgAtExit) {
    CMainFrame& frame = makeFrame();
    const PrintSettings chosen{3.5f, 0.25f, PaperOther, 6};
    ui.answerPrintParameter(chosen);
    frame.runCommand(CmdPrintPosition);
    EXPECT_EQ(printSettingsOf(frame.parameters()), chosen);
    closeFrame();

    ColorParameter saved{};
    ASSERT_TRUE(loadColorParameters(environment->path(), saved));
    EXPECT_EQ(printSettingsOf(saved), chosen);
}

} // namespace
