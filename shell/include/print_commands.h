// The print commands: Print (57607, Ctrl+P), the views' direct print (57608), Print Preview
// (57609), Print Setup (57606) and Print Position (32826), for both views. The photo view prints
// the photo it shows on the photo page, in the paper layout of the four print settings; the
// index view prints every record of the store on the contact sheet (print_page.h). Every job is
// one page.
//
// The area keeps one printer for the program's run, so the choices of Print Setup and of the
// print dialog carry over to the next job. A printer that writes PDF files (a machine without a
// print system's printer) writes IMG/print.pdf of the working folder unless the dialog names
// another file. Its dialogs reach the user through the Ui; the main window only hides and shows
// its bars (PrintWindow), so the commands run without a CMainFrame.
#ifndef LUMETTA_PRINT_COMMANDS_H
#define LUMETTA_PRINT_COMMANDS_H

#include "color_parameter.h"
#include "command_registry.h"
#include "main_window_state.h"
#include "photo_store.h"

#include <memory>

class QPrinter;
class Ui;

// What the print commands ask of the main window.
class PrintWindow {
public:
    virtual ~PrintWindow() = default;
    // Hides the left bar if it is shown and the current top bar if it is shown, and lays the
    // window out again: the print dialog and the preview get the room.
    virtual void hideBarsForPrinting() = 0;
    // RestoreBars: shows the current top bar and the left bar where they are hidden, and lays
    // the window out again.
    virtual void RestoreBars() = 0;
    // Sets the main window's title back to " LUMETTA ".
    virtual void restoreTitle() = 0;
};

class PrintCommands final {
public:
    // Every argument belongs to the caller and outlives this object. The print settings are read
    // from, and Print Position stores them into, `params` (and so TARN.CFG at exit).
    PrintCommands(const PhotoStore& store, const MainWindowState& state, ColorParameter& params,
                  Ui& ui, PrintWindow& window);
    ~PrintCommands();
    PrintCommands(const PrintCommands&) = delete;
    PrintCommands& operator=(const PrintCommands&) = delete;

    // Registers Print, direct print, Print Preview, Print Setup and Print Position.
    void registerHandlers(CommandRegistry& registry);

    // Print, or direct print (`direct`: on the printer as it is set, without the print
    // dialog): the bars hidden around the job, the page of the active view printed unless the
    // dialog was cancelled. False when nothing was printed.
    bool OnFilePrint(bool direct);
    // Print Preview: the bars hidden while the preview of the active view's page is up; after
    // the index view's preview the window's title is set back to " LUMETTA ".
    void OnFilePrintPreview();
    // Print Setup: the page-setup dialog on the printer.
    void OnFilePrintSetup();
    // Print Position: the "PRINT PARAMETER" dialog on the stored settings; OK stores the four
    // settings, Cancel leaves them.
    void OnPrintPosition();

    // The printer of the run, made on first use.
    QPrinter& printer();

private:
    // PreparePrinting: hides the bars, limits the job to page 1 and, unless `direct`, runs the
    // print dialog; when the user cancels it the bars are shown again. True to print.
    bool PreparePrinting(bool direct);
    // The active view's page on `printer`, as one job: the shown photo on the photo page in the
    // photo view, the contact sheet in the index view. False when the printer could not be
    // opened for painting.
    bool printActiveView(QPrinter& printer) const;

    const PhotoStore& store_;
    const MainWindowState& state_;
    ColorParameter& params_;
    Ui& ui_;
    PrintWindow& window_;
    std::unique_ptr<QPrinter> printer_;
};

#endif
