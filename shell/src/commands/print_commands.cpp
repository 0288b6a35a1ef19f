// The print commands.
#include "print_commands.h"

#include "command_ids.h"
#include "dib_image.h"
#include "img_view.h"
#include "print_page.h"
#include "print_settings.h"
#include "scoped_message_filter.h"
#include "ui.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>

namespace {

// What Qt's page-setup dialog says of every printer that is not the print system's, though it
// sets up the page of a PDF printer as well as of any other.
constexpr char kNonNativePageSetup[] = "QPageSetupDialog: Cannot be used on non-native printers";

// A printer that writes a PDF file (the machine has no print system's printer) and has no
// file yet writes print.pdf in the working folder's IMG, made when missing, where the program
// keeps the pictures it saves: the print dialog and the preview offer that file, direct print
// writes it.
void defaultOutputIntoImg(QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty()) {
        return;
    }
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("IMG"));
    // A folder that cannot be made shows as the print dialog's or the job's failure.
    QDir().mkpath(folder);
    printer.setOutputFileName(QDir(folder).filePath(QStringLiteral("print.pdf")));
}

} // namespace

PrintCommands::PrintCommands(const PhotoStore& store, const MainWindowState& state,
                             ColorParameter& params, Ui& ui, PrintWindow& window)
    : store_(store), state_(state), params_(params), ui_(ui), window_(window) {}

PrintCommands::~PrintCommands() = default;

void PrintCommands::registerHandlers(CommandRegistry& registry) {
    registry.setCommandHandler(CmdPrint, [this] { OnFilePrint(false); });
    registry.setCommandHandler(CmdPrintDirect, [this] { OnFilePrint(true); });
    registry.setCommandHandler(CmdPrintPreview, [this] { OnFilePrintPreview(); });
    registry.setCommandHandler(CmdPrintSetup, [this] { OnFilePrintSetup(); });
    registry.setCommandHandler(CmdPrintPosition, [this] { OnPrintPosition(); });
}

QPrinter& PrintCommands::printer() {
    if (printer_ == nullptr) {
        // The printer's own resolution: the layouts are computed in its pixels.
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *printer_;
}

bool PrintCommands::PreparePrinting(bool direct) {
    window_.hideBarsForPrinting();
    QPrinter& job = printer();
    job.setFromTo(1, 1);
    defaultOutputIntoImg(job);
    if (direct) {
        return true;
    }
    if (!ui_.printDialog(job)) {
        window_.RestoreBars();
        return false;
    }
    return true;
}

bool PrintCommands::printActiveView(QPrinter& printer) const {
    if (state_.activeView == ViewPhoto) {
        if (const CDibImage* photo = shownPhotoOf(store_, state_); photo != nullptr) {
            return printPhotoPage(printer, printSettingsOf(params_), *photo);
        }
        // A photo view that shows no photo (a camera photo not in memory) paints nothing, and
        // so prints a blank page.
        QPainter painter;
        return painter.begin(&printer) && painter.end();
    }
    return printContactSheet(printer, store_);
}

bool PrintCommands::OnFilePrint(bool direct) {
    if (!PreparePrinting(direct)) {
        return false;
    }
    const bool printed = printActiveView(printer());
    if (!printed) {
        qWarning("lumetta: the printer could not be opened for printing");
    }
    window_.RestoreBars();
    return printed;
}

void PrintCommands::OnFilePrintPreview() {
    // The view whose page is previewed: the preview is modal, so it stays the active one.
    const bool indexView = state_.activeView != ViewPhoto;
    window_.hideBarsForPrinting();
    QPrinter& job = printer();
    job.setFromTo(1, 1);
    // The preview prints into the same file as Print, and its page setup is Print Setup's.
    defaultOutputIntoImg(job);
    const ScopedMessageFilter quiet(kNonNativePageSetup);
    ui_.printPreview(job, [this](QPrinter& shown) {
        if (!printActiveView(shown)) {
            qWarning("lumetta: the preview's printer could not be opened for painting");
        }
    });
    window_.RestoreBars();
    if (indexView) {
        window_.restoreTitle();
    }
}

void PrintCommands::OnFilePrintSetup() {
    const ScopedMessageFilter quiet(kNonNativePageSetup);
    (void)ui_.pageSetupDialog(printer());
}

void PrintCommands::OnPrintPosition() {
    const DialogResult<PrintSettings> chosen = ui_.printParameterDialog(printSettingsOf(params_));
    if (chosen.has_value()) {
        storePrintSettings(params_, *chosen);
    }
}
